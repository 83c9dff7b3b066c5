# cmake -DPROGRAM=card_characters -DLISTING=card/card_characters.txt -P check_characters_listing.cmake
# The listing that the build cuts the card's fonts by must be what the card's texts hold now.
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE printed RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${code}")
endif()
file(READ ${LISTING} listed)
if(NOT printed STREQUAL listed)
    message(FATAL_ERROR "${LISTING} is not what the card can write now; make it anew with\n"
                        "    ${PROGRAM} > ${LISTING}")
endif()
