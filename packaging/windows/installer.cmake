# The Windows installer, made with NSIS from the programs and the zip's two texts:
# morvane-<version>-setup.exe from the 32-bit build, morvane-<version>-win64-setup.exe from the
# 64-bit one. Debian's nsis package makes it; elsewhere it is made where NSIS is found.
if(CMAKE_CROSSCOMPILING)
    find_program(MORVANE_MAKENSIS makensis REQUIRED)
else()
    find_program(MORVANE_MAKENSIS makensis)
endif()

if(MORVANE_MAKENSIS)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(target amd64-unicode)
        set(MORVANE_INSTALLER ${CMAKE_BINARY_DIR}/morvane-${PROJECT_VERSION}-win64-setup.exe)
    else()
        set(target x86-unicode)
        set(MORVANE_INSTALLER ${CMAKE_BINARY_DIR}/morvane-${PROJECT_VERSION}-setup.exe)
    endif()
    set(script ${CMAKE_CURRENT_LIST_DIR}/installer.nsi)
    # What makensis is given, beside the version and where the installer goes; the test makes
    # an older version's installer from the same.
    set(MORVANE_INSTALLER_ARGUMENTS
        -DTARGET=${target} -DPROGRAM=$<TARGET_FILE:morvane> -DLUNAR=$<TARGET_FILE:morvane-lunar>
        -DLICENCE=${CMAKE_BINARY_DIR}/zip/LICENSE.txt -DNOTE=${CMAKE_BINARY_DIR}/zip/说明.txt
        -DICON=${MORVANE_FILE_ICON} -DHOMEPAGE=${MORVANE_HOMEPAGE} "-DCOPYRIGHT=${MORVANE_COPYRIGHT}"
        ${script})
    add_custom_command(
        OUTPUT ${MORVANE_INSTALLER}
        COMMAND ${MORVANE_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
                -DOUTFILE=${MORVANE_INSTALLER} ${MORVANE_INSTALLER_ARGUMENTS}
        DEPENDS morvane morvane-lunar ${script} ${MORVANE_FILE_ICON}
                ${CMAKE_BINARY_DIR}/zip/LICENSE.txt ${CMAKE_BINARY_DIR}/zip/说明.txt
        COMMENT "Making the installer with NSIS"
        VERBATIM
    )
    add_custom_target(morvane_installer ALL DEPENDS ${MORVANE_INSTALLER})
endif()
