# The app's front end: one library per folder, the art, the felt executable and their tests.
# Included by the top-level CMakeLists.txt once Qt 6 is found.
#
# The folders are layers, each using only those before it. Every layer library gets an include
# root of its own that holds just its folder, and sees the lower folders through the libraries it
# links, so an include of a higher folder does not build. A layer whose folder does not exist is
# skipped; a new folder with a CMakeLists.txt that calls felt_add_layer joins at its place here.
set(FELT_LAYERS platform settings widgets table screens promotion app)
# Where the QML modules' qmldir and type files go, the import path of qmllint.
set(QT_QML_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml)

option(FELT_BUILD_ARTGEN "Build felt-artgen, the generator of the art and sounds" ON)
set(FELT_PACKAGE_ID "org.felt.patience" CACHE STRING "The app's package identifier")
find_package(Qt6 REQUIRED COMPONENTS DBus Network)

# felt_add_layer(<folder> [EXCLUDE file...]): the library felt_<folder> of the folder's sources,
# linked to the layer below it.
function(felt_add_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
    set(dir ${PROJECT_SOURCE_DIR}/${folder})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    foreach(f IN LISTS arg_EXCLUDE)
        list(REMOVE_ITEM sources ${dir}/${f})
    endforeach()
    set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${dir} ${root}/${folder} SYMBOLIC)
    add_library(felt_${folder} STATIC ${sources})
    target_include_directories(felt_${folder} PUBLIC ${root})
    set_target_properties(felt_${folder} PROPERTIES AUTOMOC ON)
    get_property(below GLOBAL PROPERTY FELT_TOP_LAYER)
    if(below)
        target_link_libraries(felt_${folder} PUBLIC ${below})
    endif()
    set_property(GLOBAL PROPERTY FELT_TOP_LAYER felt_${folder})
endfunction()

foreach(layer IN LISTS FELT_LAYERS)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${layer}/CMakeLists.txt)
        add_subdirectory(${PROJECT_SOURCE_DIR}/${layer} ${CMAKE_BINARY_DIR}/layers/${layer})
    elseif(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${layer})
        felt_add_layer(${layer})
    endif()
endforeach()
get_property(FELT_TOP_LAYER GLOBAL PROPERTY FELT_TOP_LAYER)

# Art, sounds, games and QML, compiled once into the top layer under :/felt/. Qt links the
# compiled resource objects into every executable that links that library, so the linker cannot
# drop them although nothing refers to them by name.
file(GLOB_RECURSE FELT_ASSET_FILES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/resources/cardsets/*
    ${PROJECT_SOURCE_DIR}/resources/sprites/*
    ${PROJECT_SOURCE_DIR}/resources/sfx/*
    ${PROJECT_SOURCE_DIR}/resources/music/*
    ${PROJECT_SOURCE_DIR}/resources/games/*
    ${PROJECT_SOURCE_DIR}/resources/banks/*)
qt_add_resources(${FELT_TOP_LAYER} felt_art PREFIX /felt BASE ${PROJECT_SOURCE_DIR}/resources
    BIG_RESOURCES FILES ${FELT_ASSET_FILES})
# The QML of every layer (<folder>/qml/*.qml) is one module, Felt, in one folder of the
# resources, so its files find each other by name and `import Felt` finds them all. A file that
# starts with `pragma Singleton` is a singleton type.
set(FELT_QML_FILES "")
foreach(layer IN LISTS FELT_LAYERS)
    file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/qml/*.qml)
    list(APPEND FELT_QML_FILES ${files})
endforeach()
foreach(f ${FELT_QML_FILES})
    get_filename_component(n ${f} NAME)
    set_source_files_properties(${f} PROPERTIES QT_RESOURCE_ALIAS ${n})
    file(STRINGS ${f} singleton REGEX "^pragma Singleton")
    if(singleton)
        set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
endforeach()
add_library(felt_qml STATIC)
set_target_properties(felt_qml PROPERTIES AUTOMOC ON)
target_link_libraries(felt_qml PUBLIC ${FELT_TOP_LAYER})
qt_add_qml_module(felt_qml URI Felt VERSION 1.0 RESOURCE_PREFIX /qt-project.org/imports NO_PLUGIN
    QML_FILES ${FELT_QML_FILES})
target_link_libraries(felt PRIVATE felt_qml)

if(FELT_BUILD_ARTGEN AND EXISTS ${PROJECT_SOURCE_DIR}/tools/artgen/CMakeLists.txt)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/artgen ${CMAKE_BINARY_DIR}/tools/artgen)
endif()
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/startup ${CMAKE_BINARY_DIR}/tools/startup)

# Tests: GoogleTest binaries with a Qt application, run offscreen on the manual clock, each case
# a test of its own.
find_package(GTest QUIET)
if(GTest_FOUND)
    include(GoogleTest)
    add_library(felt_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/platform/support/QtTestMain.cpp
        ${PROJECT_SOURCE_DIR}/tests/platform/support/Fixture.h)
    target_link_libraries(felt_test_main PUBLIC felt_qml GTest::gtest Qt6::Test)
    target_include_directories(felt_test_main PUBLIC ${PROJECT_SOURCE_DIR}/tests/platform/support)

    function(felt_frontend_test name dir)
        file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE felt_test_main)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        # One label without a ';': discovery would split a list into more properties. `ctest -L`
        # takes a pattern, so "-L table" and "-L frontend" both find these. The test main sets
        # the offscreen platform, the software renderer and no audio itself.
        gtest_discover_tests(${name} TEST_PREFIX "${dir}." DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS "frontend-${dir}" TIMEOUT 120)
    endfunction()

    foreach(dir IN LISTS FELT_LAYERS)
        if(EXISTS ${PROJECT_SOURCE_DIR}/tests/${dir})
            felt_frontend_test(felt_${dir}_tests ${dir})
        endif()
    endforeach()
    # A game of the tests' own whose bank is empty, as no shipped bank is.
    if(TARGET felt_screens_tests)
        set(data ${PROJECT_SOURCE_DIR}/tests/screens/data)
        qt_add_resources(felt_screens_tests felt_test_banks PREFIX /felt BASE ${data}
            FILES ${data}/games/emptybank.txt ${data}/banks/emptybank.txt)
    endif()
    # felt and felt-cli must read a seed alike; the app's tests deal through both.
    if(TARGET felt_app_tests AND TARGET felt-cli)
        target_compile_definitions(felt_app_tests PRIVATE FELT_CLI="$<TARGET_FILE:felt-cli>")
        add_dependencies(felt_app_tests felt-cli)
    endif()
    # The kill test runs felt itself as a separate process.
    if(TARGET felt_app_tests)
        target_compile_definitions(felt_app_tests PRIVATE FELT_BINARY="$<TARGET_FILE:felt>")
        add_dependencies(felt_app_tests felt)
    endif()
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
