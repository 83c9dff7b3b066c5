# The tool's output cannot be written: exit status 1 and one message that says so, never a
# silent success.
include(${CMAKE_CURRENT_LIST_DIR}/run_lunar_tool.cmake)

function(expect_write_failure case exit error)
    count_tool_messages("${error}" messages)
    string(FIND "${error}" "cannot write to standard output" said)
    if(NOT exit STREQUAL "1" OR NOT messages EQUAL 1 OR said EQUAL -1)
        message(FATAL_ERROR "${case}: exit ${exit}, standard error:\n${error}")
    endif()
endfunction()

execute_process(
    COMMAND ${EMULATOR} "${TOOL}" 2024-02-10
    OUTPUT_FILE /dev/full
    ERROR_VARIABLE error
    RESULT_VARIABLE exit)
expect_write_failure("a full disk" "${exit}" "${error}")

# A reader that has gone: the whole table is far more than a pipe holds, and the shell reports
# the tool's own exit status.
execute_process(
    COMMAND sh -c "{ \"$@\" 1901-02-19 2048-12-31; echo \"status $?\" >&2; } | true" sh
            ${EMULATOR} "${TOOL}"
    ERROR_VARIABLE error)
string(REGEX MATCH "status ([0-9]+)" status "${error}")
expect_write_failure("a closed pipe" "${CMAKE_MATCH_1}" "${error}")
