# The colour save's fuzz target leaves no scratch folder behind, whether its time limit ends the
# run or a kill does. It runs with a temporary folder of its own; the folder it makes there is
# removed by a process that outlives it and holds the run's output open until it is done, so
# that the run's end here comes after the removal. The inputs it finds go to a corpus folder of
# the check's, never to the committed one, which it only reads.
#   FUZZER  the colour_save_fuzzer executable
#   CORPUS  its committed corpus folder

execute_process(COMMAND mktemp -d OUTPUT_VARIABLE scratch OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

function(expect_nothing_left_by name)
    execute_process(COMMAND env TMPDIR=${scratch} ${ARGN}
                    OUTPUT_VARIABLE out ERROR_VARIABLE error RESULT_VARIABLE exit TIMEOUT 60)
    file(GLOB left "${scratch}/*")
    if(left)
        file(REMOVE_RECURSE "${scratch}" "${found}")
        message(FATAL_ERROR "${name} (exit ${exit}) left ${left}\n${error}")
    endif()
endfunction()

expect_nothing_left_by("the time limit" ${FUZZER} -max_total_time=1 ${found} ${CORPUS})
# Killed once its folder is there.
set(kill_when_made [=[
"$0" -runs=100000000 "$1" "$2" &
until ls -A "$TMPDIR" | grep -q .
do sleep 0.1
done
kill -KILL $!
wait
]=])
expect_nothing_left_by("a kill" sh -c "${kill_when_made}" ${FUZZER} ${found} ${CORPUS})
file(REMOVE_RECURSE "${scratch}" "${found}")
