# The real program without an X display, unset or dead: one line on standard error that says
# which, exit status 1, and no abort; and nothing made in the home folder, not even the config
# folder for the lock that a card without XDG_RUNTIME_DIR would keep there.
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
# A display name that would steer the terminal is shown escaped.
string(ASCII 27 escape)
set(steering_display "DISPLAY=:${number}${escape}[2J")
set(steering_message "morvane: cannot connect to the X display \":${number}\\x1B[2J\"\n")

execute_process(COMMAND mktemp -d OUTPUT_VARIABLE home OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

foreach(case unset dead steering)
    execute_process(
        # env runs the program in its own place, so that a signal's end is seen as one.
        COMMAND env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME
                ${${case}_display} HOME=${home} ${PROGRAM}
        OUTPUT_VARIABLE out
        ERROR_VARIABLE error
        RESULT_VARIABLE exit
        TIMEOUT 30)
    if(NOT exit STREQUAL "1" OR NOT out STREQUAL "" OR NOT error STREQUAL "${${case}_message}")
        file(REMOVE_RECURSE "${home}")
        message(FATAL_ERROR "display ${case}: exit ${exit}\nstdout: ${out}\nstderr: ${error}")
    endif()
    file(GLOB made "${home}/*" "${home}/.*")
    if(made)
        file(REMOVE_RECURSE "${home}")
        message(FATAL_ERROR "display ${case}: the start made ${made}")
    endif()
endforeach()
file(REMOVE_RECURSE "${home}")
