# Runs felt-cli once and checks what it did:
#   CLI        the felt-cli executable
#   ARGS       its arguments, a list
#   INPUT      file fed to its standard input (an empty input when not given)
#   GOLDEN     file its standard output must equal byte for byte
#   STATUS     the exit status it must give (0 when not given)
#   STDOUT     regular expression its standard output must match
#   STDOUT_EMPTY  standard output must be empty
#   STDERR_GOLDEN file its standard error must equal byte for byte
#   STDERR     regular expression its standard error must match; without it, STDERR_GOLDEN
#              and ANY_STDERR, standard error must be empty
#   WORK       folder for the captured output
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED STATUS)
    set(STATUS 0)
endif()
file(MAKE_DIRECTORY "${WORK}")
if(NOT INPUT)
    set(INPUT "${WORK}/empty-input")
    file(WRITE "${INPUT}" "")
endif()

execute_process(
    COMMAND "${CLI}" ${ARGS}
    INPUT_FILE "${INPUT}"
    OUTPUT_FILE "${WORK}/stdout"
    ERROR_FILE "${WORK}/stderr"
    RESULT_VARIABLE status)

set(failures "")
file(READ "${WORK}/stderr" stderr)
file(READ "${WORK}/stdout" stdout)

if(NOT status STREQUAL STATUS)
    string(APPEND failures "exit status ${status}, expected ${STATUS}\n")
endif()

function(compare_with_golden golden captured what)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${golden}" "${captured}"
                    RESULT_VARIABLE different)
    if(NOT different)
        return()
    endif()
    set(report "${what} differs from ${golden}:\n")
    find_program(DIFF diff)
    if(DIFF)
        execute_process(COMMAND "${DIFF}" -u "${golden}" "${captured}"
                        OUTPUT_VARIABLE differences)
        string(APPEND report "${differences}")
    else()
        file(READ "${captured}" text)
        string(APPEND report "${text}")
    endif()
    set(failures "${failures}${report}" PARENT_SCOPE)
endfunction()

if(GOLDEN)
    compare_with_golden("${GOLDEN}" "${WORK}/stdout" "standard output")
endif()
if(DEFINED STDOUT AND NOT stdout MATCHES "${STDOUT}")
    string(APPEND failures "standard output does not match '${STDOUT}':\n${stdout}\n")
endif()

if(STDOUT_EMPTY AND NOT stdout STREQUAL "")
    string(APPEND failures "standard output should be empty:\n${stdout}\n")
endif()

if(STDERR_GOLDEN)
    compare_with_golden("${STDERR_GOLDEN}" "${WORK}/stderr" "standard error")
elseif(DEFINED STDERR)
    if(NOT stderr MATCHES "${STDERR}")
        string(APPEND failures "standard error does not match '${STDERR}':\n${stderr}\n")
    endif()
elseif(NOT ANY_STDERR AND NOT stderr STREQUAL "")
    string(APPEND failures "standard error should be empty:\n${stderr}\n")
endif()

if(failures)
    string(REPLACE ";" " " command "${ARGS}")
    message(FATAL_ERROR "felt-cli ${command}\n${failures}")
endif()
