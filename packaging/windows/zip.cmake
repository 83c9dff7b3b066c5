# The Windows download: morvane-<version>-win32.zip (win64 from the 64-bit build) holding
# morvane.exe, morvane-lunar.exe, a short note and the licence, at the top of the archive.
# set.ini is not in it: the program makes it beside itself on the first save.
#
# The two texts are for Notepad: CRLF line ends, which Notepad before Windows 10 1809 needs,
# and the note, which is Chinese, in UTF-8 with a byte-order mark, without which an older
# Notepad reads it in the system's code page.
string(ASCII 239 187 191 utf8_mark)
file(READ ${CMAKE_CURRENT_LIST_DIR}/说明.txt.in note)
string(CONFIGURE "${note}" note @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zip/说明.txt CONTENT "${utf8_mark}${note}"
     NEWLINE_STYLE CRLF)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zip/LICENSE.txt CONTENT "${licence}" NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/说明.txt.in ${PROJECT_SOURCE_DIR}/LICENSE)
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
