# Without arguments the tool gives the same line as for today's date written out.
include(${CMAKE_CURRENT_LIST_DIR}/run_lunar_tool.cmake)

# Tried twice in case midnight falls between the two runs.
foreach(attempt 1 2)
    string(TIMESTAMP today "%Y-%m-%d")
    set(ARGS "")
    run_lunar_tool()
    expect_success()
    set(without_date "${tool_out}")

    set(ARGS "${today}")
    run_lunar_tool()
    expect_success()
    string(TIMESTAMP still_today "%Y-%m-%d")
    if(today STREQUAL still_today)
        break()
    endif()
endforeach()

if(NOT without_date STREQUAL tool_out)
    message(FATAL_ERROR "today gives:\n${without_date}\n${today} gives:\n${tool_out}")
endif()
