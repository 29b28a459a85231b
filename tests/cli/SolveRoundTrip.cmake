# Solves a deal with felt-cli solve, feeds the printed line (then "won") to felt-cli play on the
# same deal and checks that the last answer is true:
#   CLI, GAME, SEED, WORK as in RunCli.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CLI}" solve ${GAME} --seed ${SEED} --budget 300000
                OUTPUT_VARIABLE solved RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "solve exited with ${status}")
endif()
string(REGEX MATCH "^won\n[0-9]+\n" head "${solved}")
if(head STREQUAL "")
    message(FATAL_ERROR "solve did not win: ${solved}")
endif()
string(LENGTH "${head}" skip)
string(SUBSTRING "${solved}" ${skip} -1 line)
file(WRITE "${WORK}/line" "${line}won\n")
execute_process(COMMAND "${CLI}" play ${GAME} --seed ${SEED} INPUT_FILE "${WORK}/line"
                OUTPUT_VARIABLE answers RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT answers MATCHES "true\n$" OR answers MATCHES "false|error")
    message(FATAL_ERROR "play answered:\n${answers}")
endif()
