# The Windows download: morvane-<version>-win32.zip (win64 from the 64-bit build) holding
# morvane.exe, morvane-lunar.exe and a short note, at the top of the archive. set.ini is not in
# it: the program makes it beside itself on the first save.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/说明.txt DESTINATION .)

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
