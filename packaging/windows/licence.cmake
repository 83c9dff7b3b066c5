# Writes OUTPUT from the texts INPUTS, one after the other with a blank line between, with
# CRLF line ends for Notepad.
#
#   cmake -DOUTPUT=LICENSE.txt "-DINPUTS=LICENSE;LICENSES.txt" -P licence.cmake
set(text "")
foreach(input IN LISTS INPUTS)
    file(READ ${input} part)
    string(STRIP "${part}" part)
    if(text)
        string(APPEND text "\n\n")
    endif()
    string(APPEND text "${part}")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}\n" NEWLINE_STYLE CRLF)
