# Runs the tool once, through the emulator when there is one.
#   TOOL      the executable
#   EMULATOR  what runs it on a cross build (may be empty)
#   ARGS      its arguments, separated by "|"
#   SOURCE_DATE_EPOCH, when given, is passed on to it, even when empty
# Sets tool_out, tool_error and tool_exit in the caller. On Linux the user's own holidays.txt
# plays no part: the configuration folder named is one that does not exist.
function(run_lunar_tool)
    string(REPLACE "|" ";" arguments "${ARGS}")
    # set(ENV{...} "") would unset it: cmake -E env sets it, empty or not.
    set(environment)
    if(DEFINED SOURCE_DATE_EPOCH)
        set(environment ${CMAKE_COMMAND} -E env "SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}")
    endif()
    string(RANDOM LENGTH 16 unique)
    set(ENV{XDG_CONFIG_HOME} "${CMAKE_CURRENT_BINARY_DIR}/no-configuration-${unique}")
    execute_process(
        COMMAND ${environment} ${EMULATOR} "${TOOL}" ${arguments}
        OUTPUT_VARIABLE out
        ERROR_VARIABLE error
        RESULT_VARIABLE exit)
    set(tool_out "${out}" PARENT_SCOPE)
    set(tool_error "${error}" PARENT_SCOPE)
    set(tool_exit "${exit}" PARENT_SCOPE)
endfunction()

# The tool's own messages; an emulator may add notices of its own to standard error.
function(count_tool_messages error result)
    string(REGEX MATCHALL "(^|\n)morvane-lunar: [^\n]*\n" messages "${error}")
    list(LENGTH messages count)
    set(${result} ${count} PARENT_SCOPE)
endfunction()

function(expect_success)
    if(NOT tool_exit STREQUAL "0")
        message(FATAL_ERROR "exit status ${tool_exit} for '${ARGS}': ${tool_error}")
    endif()
    count_tool_messages("${tool_error}" messages)
    if(messages GREATER 0)
        message(FATAL_ERROR "a message on standard error for '${ARGS}': ${tool_error}")
    endif()
endfunction()
