# One CTest entry per check of a driver script, named PREFIX.CHECK: the driver names its checks
# (--list), so that a check added there is registered by itself. The driver is given ARGN, the
# artifacts folder and the check; exit code 77 says that the check cannot be made here.
function(morvane_add_driver_checks prefix driver timeout)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${driver})
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${driver} --list
        OUTPUT_VARIABLE checks
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY
    )
    foreach(check IN LISTS checks)
        add_test(NAME ${prefix}.${check}
            COMMAND ${Python3_EXECUTABLE} ${driver} ${ARGN}
                    --artifacts ${CMAKE_CURRENT_BINARY_DIR}/artifacts ${check})
        set_tests_properties(${prefix}.${check} PROPERTIES LABELS e2e TIMEOUT ${timeout}
                             SKIP_RETURN_CODE 77 ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
    endforeach()
endfunction()
