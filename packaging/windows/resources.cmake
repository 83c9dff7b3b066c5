# The resources of each Windows program: the icon Explorer shows (16 to 256 px), version
# information with the copyright line of LICENSE, and a manifest whose version is the
# program's. Release programs are linked stripped: their symbols are of no use to a user and
# make the download twice the size.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE MORVANE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set(MORVANE_FILE_ICON ${CMAKE_CURRENT_LIST_DIR}/morvane.ico)

function(morvane_windows_resources target description assembly)
    set(name ${target})
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${manifest} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${script} @ONLY)
    target_sources(${target} PRIVATE ${script})
    set_source_files_properties(${script} PROPERTIES
                                OBJECT_DEPENDS "${MORVANE_FILE_ICON};${manifest}")
    if(MSVC)
        # MSVC's linker merges the manifest in from the file itself.
        target_sources(${target} PRIVATE ${manifest})
    else()
        set_source_files_properties(${script} PROPERTIES COMPILE_DEFINITIONS MORVANE_EMBED_MANIFEST)
        target_link_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-s>)
    endif()
endfunction()
