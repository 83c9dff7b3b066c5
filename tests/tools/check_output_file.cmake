# The tool's output, over one run or several, is byte for byte the file EXPECTED_FILE.
#   RUNS       the runs, separated by "^"; each run's arguments separated by "|"
include(${CMAKE_CURRENT_LIST_DIR}/run_lunar_tool.cmake)

set(all_out "")
string(REPLACE "^" ";" runs "${RUNS}")
foreach(ARGS IN LISTS runs)
    run_lunar_tool()
    expect_success()
    string(APPEND all_out "${tool_out}")
endforeach()
file(READ "${EXPECTED_FILE}" expected)
if(NOT all_out STREQUAL expected)
    string(RANDOM LENGTH 12 suffix)
    set(actual_file "${CMAKE_CURRENT_BINARY_DIR}/actual-${suffix}")
    file(WRITE "${actual_file}" "${all_out}")
    message(FATAL_ERROR "output of ${RUNS} differs from ${EXPECTED_FILE}; it is in ${actual_file}")
endif()
