# The tool succeeds and writes exactly EXPECTED, or, given EXPECTED_REGEX, output matching it.
include(${CMAKE_CURRENT_LIST_DIR}/run_lunar_tool.cmake)

run_lunar_tool()
expect_success()
if(DEFINED EXPECTED_REGEX)
    if(NOT tool_out MATCHES "${EXPECTED_REGEX}")
        message(FATAL_ERROR "output of '${ARGS}' does not match ${EXPECTED_REGEX}:\n${tool_out}")
    endif()
elseif(NOT tool_out STREQUAL EXPECTED)
    message(FATAL_ERROR "output of '${ARGS}':\n${tool_out}\nexpected:\n${EXPECTED}")
endif()
