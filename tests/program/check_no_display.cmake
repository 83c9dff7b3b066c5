# The real program without an X display, unset or dead: one line on standard error that says
# which, exit status 1, and no abort.
#   PROGRAM  the morvane executable

# A display number that no server on this machine has.
set(number 79)
while(EXISTS "/tmp/.X11-unix/X${number}" OR EXISTS "/tmp/.X${number}-lock")
    math(EXPR number "${number} + 1")
endwhile()

set(unset_display -u DISPLAY)
set(dead_display "DISPLAY=:${number}")
set(unset_message "morvane: no X display: DISPLAY is not set\n")
set(dead_message "morvane: cannot connect to the X display \":${number}\"\n")

foreach(case unset dead)
    execute_process(
        # env runs the program in its own place, so that a signal's end is seen as one.
        COMMAND env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY ${${case}_display} ${PROGRAM}
        OUTPUT_VARIABLE out
        ERROR_VARIABLE error
        RESULT_VARIABLE exit
        TIMEOUT 30)
    if(NOT exit STREQUAL "1" OR NOT out STREQUAL "" OR NOT error STREQUAL "${${case}_message}")
        message(FATAL_ERROR "display ${case}: exit ${exit}\nstdout: ${out}\nstderr: ${error}")
    endif()
endforeach()
