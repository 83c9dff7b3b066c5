# The Windows download: morvane-<version>-win32.zip (win64 from the 64-bit build) holding
# morvane.exe, morvane-lunar.exe, a short note and LICENSE.txt, the program's licence and then
# those of the card's built-in fonts, at the top of the archive. set.ini is not in it: the
# program makes it beside itself on the first save.
#
# The two texts are for Notepad: CRLF line ends, which Notepad before Windows 10 1809 needs,
# and the note, which is Chinese, in UTF-8 with a byte-order mark, without which an older
# Notepad reads it in the system's code page.
string(ASCII 239 187 191 utf8_mark)
file(READ ${CMAKE_CURRENT_LIST_DIR}/说明.txt.in note)
string(CONFIGURE "${note}" note @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zip/说明.txt CONTENT "${utf8_mark}${note}"
     NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/说明.txt.in)

# The fonts' licences are written when the fonts are cut, at build time.
get_property(font_licences GLOBAL PROPERTY MORVANE_CARD_FACE_LICENCES)
set(licence_script ${CMAKE_CURRENT_LIST_DIR}/licence.cmake)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/zip/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${CMAKE_BINARY_DIR}/zip/LICENSE.txt
            "-DINPUTS=${PROJECT_SOURCE_DIR}/LICENSE;${font_licences}" -P ${licence_script}
    DEPENDS ${licence_script} ${PROJECT_SOURCE_DIR}/LICENSE ${font_licences}
    VERBATIM
)
add_custom_target(morvane_zip_licence ALL DEPENDS ${CMAKE_BINARY_DIR}/zip/LICENSE.txt)
add_dependencies(morvane_zip_licence morvane_ui_win32)
install(FILES ${CMAKE_BINARY_DIR}/zip/说明.txt ${CMAKE_BINARY_DIR}/zip/LICENSE.txt DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(MORVANE_WINDOWS_FLAVOUR win64)
else()
    set(MORVANE_WINDOWS_FLAVOUR win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME morvane-${PROJECT_VERSION}-${MORVANE_WINDOWS_FLAVOUR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
