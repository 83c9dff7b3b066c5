# The tool refuses its arguments: a non-zero exit, nothing on standard output, and one message
# on standard error that names NAMED.
include(${CMAKE_CURRENT_LIST_DIR}/run_lunar_tool.cmake)

run_lunar_tool()
if(tool_exit STREQUAL "0")
    message(FATAL_ERROR "'${ARGS}' was accepted")
endif()
if(NOT tool_out STREQUAL "")
    message(FATAL_ERROR "standard output for '${ARGS}':\n${tool_out}")
endif()
count_tool_messages("${tool_error}" messages)
string(FIND "${tool_error}" "${NAMED}" named_at)
if(NOT messages EQUAL 1 OR named_at EQUAL -1)
    message(FATAL_ERROR "expected one message naming ${NAMED} for '${ARGS}', got:\n${tool_error}")
endif()
