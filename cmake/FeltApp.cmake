# The app's front end: the 2D platform layer on Qt Quick, the screens and their widgets, the art,
# the felt executable and their tests. Included by the top-level CMakeLists.txt once Qt 6 is found.

set(CMAKE_AUTOMOC ON)
option(FELT_BUILD_ARTGEN "Build felt-artgen, the generator of the art and sounds" ON)

# The platform layer: scene objects, sprites, camera, clock, input, resources, audio, widgets.
file(GLOB FELT_PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp)
file(GLOB FELT_PLATFORM_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.h)
add_library(felt_platform STATIC ${FELT_PLATFORM_SOURCES} ${FELT_PLATFORM_HEADERS})
target_include_directories(felt_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_features(felt_platform PUBLIC cxx_std_20)
set(FELT_PACKAGE_ID "org.felt.patience" CACHE STRING "The app's package identifier")
target_compile_definitions(felt_platform PRIVATE FELT_PACKAGE_ID="${FELT_PACKAGE_ID}")
find_package(Qt6 REQUIRED COMPONENTS DBus Network)
target_link_libraries(felt_platform PUBLIC
    Qt6::Core Qt6::Gui Qt6::Quick Qt6::QuickControls2 Qt6::Multimedia Qt6::DBus Qt6::Network)

# The front end written on the platform: preferences, widgets, scene navigation, card sets.
file(GLOB FELT_FRONTEND_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/settings/*.cpp
    ${PROJECT_SOURCE_DIR}/widgets/*.cpp
    ${PROJECT_SOURCE_DIR}/screens/*.cpp
    ${PROJECT_SOURCE_DIR}/table/*.cpp)
file(GLOB FELT_FRONTEND_HEADERS CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/settings/*.h
    ${PROJECT_SOURCE_DIR}/widgets/*.h
    ${PROJECT_SOURCE_DIR}/screens/*.h
    ${PROJECT_SOURCE_DIR}/table/*.h)
add_library(felt_frontend STATIC ${FELT_FRONTEND_SOURCES} ${FELT_FRONTEND_HEADERS})
target_link_libraries(felt_frontend PUBLIC felt_platform felt_engine)

# Art, sounds, games and QML, compiled in under :/felt/.
file(GLOB_RECURSE FELT_ASSET_FILES CONFIGURE_DEPENDS
    RELATIVE ${PROJECT_SOURCE_DIR}/resources
    ${PROJECT_SOURCE_DIR}/resources/cardsets/*
    ${PROJECT_SOURCE_DIR}/resources/sprites/*
    ${PROJECT_SOURCE_DIR}/resources/sfx/*
    ${PROJECT_SOURCE_DIR}/resources/music/*
    ${PROJECT_SOURCE_DIR}/resources/games/*)
set(FELT_ASSET_PATHS "")
foreach(f ${FELT_ASSET_FILES})
    list(APPEND FELT_ASSET_PATHS ${PROJECT_SOURCE_DIR}/resources/${f})
endforeach()
file(GLOB FELT_QML_FILES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/screens/qml/*.qml
    ${PROJECT_SOURCE_DIR}/widgets/qml/*.qml)
set(FELT_QML_ALIASES "")
foreach(f ${FELT_QML_FILES})
    get_filename_component(n ${f} NAME)
    set_source_files_properties(${f} PROPERTIES QT_RESOURCE_ALIAS qml/${n})
endforeach()

# Each executable compiles the resources in itself: nothing references them by name, so from an
# archive the linker would drop them.
function(felt_add_assets target)
    qt_add_resources(${target} "${target}_art" PREFIX /felt BASE ${PROJECT_SOURCE_DIR}/resources
        BIG_RESOURCES FILES ${FELT_ASSET_PATHS})
    qt_add_resources(${target} "${target}_qml" PREFIX /felt FILES ${FELT_QML_FILES})
endfunction()

file(GLOB FELT_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h)
list(REMOVE_ITEM FELT_APP_SOURCES ${PROJECT_SOURCE_DIR}/app/main.cpp)
add_library(felt_app STATIC ${FELT_APP_SOURCES})
target_link_libraries(felt_app PUBLIC felt_frontend)

add_executable(felt ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(felt PRIVATE felt_app)
felt_add_assets(felt)

if(FELT_BUILD_ARTGEN AND EXISTS ${PROJECT_SOURCE_DIR}/tools/artgen/CMakeLists.txt)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/artgen ${CMAKE_BINARY_DIR}/tools/artgen)
endif()
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/startup ${CMAKE_BINARY_DIR}/tools/startup)

# Tests: GoogleTest binaries with a Qt application, run offscreen on the manual clock.
find_package(GTest QUIET)
if(GTest_FOUND)
    add_library(felt_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/platform/support/QtTestMain.cpp
        ${PROJECT_SOURCE_DIR}/tests/platform/support/Fixture.h)
    target_link_libraries(felt_test_main PUBLIC felt_app GTest::gtest)
    target_include_directories(felt_test_main PUBLIC ${PROJECT_SOURCE_DIR}/tests/platform/support)

    function(felt_frontend_test name dir)
        file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE felt_test_main)
        felt_add_assets(${name})
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            LABELS "frontend;${dir}"
            TIMEOUT 120
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FELT_AUDIO=off;QT_QUICK_BACKEND=software")
    endfunction()

    foreach(dir platform settings widgets screens table app)
        if(EXISTS ${PROJECT_SOURCE_DIR}/tests/${dir})
            felt_frontend_test(felt_${dir}_tests ${dir})
        endif()
    endforeach()
    # Help and argument errors are answered before any GUI exists: with a platform plugin that
    # cannot load, a GUI application would abort instead.
    add_test(NAME felt_help_without_display COMMAND felt --help)
    add_test(NAME felt_bad_argument_without_display COMMAND felt --size 0x480)
    set_tests_properties(felt_help_without_display PROPERTIES PASS_REGULAR_EXPRESSION "--screenshot")
    set_tests_properties(felt_bad_argument_without_display PROPERTIES
        PASS_REGULAR_EXPRESSION "--size wants")
    add_test(NAME felt_without_display COMMAND felt)
    set_tests_properties(felt_without_display PROPERTIES PASS_REGULAR_EXPRESSION "felt: no display")
    set_tests_properties(felt_help_without_display felt_bad_argument_without_display PROPERTIES
        LABELS "frontend;app" ENVIRONMENT "QT_QPA_PLATFORM=none;DISPLAY=;WAYLAND_DISPLAY=")
    set_tests_properties(felt_without_display PROPERTIES
        LABELS "frontend;app" ENVIRONMENT "QT_QPA_PLATFORM=;DISPLAY=;WAYLAND_DISPLAY=")
    add_test(NAME felt_screenshot_keeps_player_store
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/app/keeps_player_store.sh $<TARGET_FILE:felt>)
    set_tests_properties(felt_screenshot_keeps_player_store PROPERTIES LABELS "frontend;app"
        ENVIRONMENT "FELT_AUDIO=off;QT_QUICK_BACKEND=software")
endif()
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/table ${CMAKE_BINARY_DIR}/tests-table)

# The engine, felt-cli and their tests come after this file and use no Qt.
set(CMAKE_AUTOMOC OFF)
