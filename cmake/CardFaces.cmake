# The card's built-in faces, for either backend: Debian's fonts cut down at build time to
# exactly the characters the card can show, renamed, their cells made those of the Windows
# faces they stand in for, and embedded in the program; their licences lie beside them and
# are installed with it. The characters are those of card/card_characters.txt, which
# card_characters prints from the card's own texts and a test keeps to it: a build for
# Windows then runs no Windows program, which a machine may not be able to.
#
#   morvane_card_faces(TARGET)
#
# gives TARGET the sources that embed them and the table of runtime/backend/card_faces.h, made
# from runtime/backend/card_faces.txt.
find_program(MORVANE_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${MORVANE_DEBIAN_PYTHON} -c "import fontTools"
                RESULT_VARIABLE fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(fonttools_missing)
    message(FATAL_ERROR "The card's fonts need fonttools: apt-get install python3-fonttools")
endif()

function(morvane_card_faces target)
    set(faces_dir ${CMAKE_CURRENT_BINARY_DIR}/card_faces)
    set(face_arguments)
    set(face_files)
    set(face_sources)
    set(face_functions)
    set(face_table)
    set(faces_table ${PROJECT_SOURCE_DIR}/runtime/backend/card_faces.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${faces_table})
    file(STRINGS ${faces_table} faces ENCODING UTF-8 REGEX "^[^#]")
    foreach(face IN LISTS faces)
        string(REPLACE "|" ";" fields "${face}")
        list(GET fields 0 windows_face)
        list(GET fields 2 family)
        list(GET fields 3 ascent)
        list(GET fields 4 new_family)
        list(GET fields 5 output)
        list(GET fields 6 function)
        list(SUBLIST fields 0 6 arguments)
        morvane_embed_file(${faces_dir}/${output} ${faces_dir}/${output}.cpp ${function})
        list(APPEND face_arguments --face ${arguments})
        list(APPEND face_files ${faces_dir}/${output})
        list(APPEND face_sources ${faces_dir}/${output}.cpp)
        string(APPEND face_functions "std::span<const unsigned char> ${function}();\n")
        # 1854/2048 in C++ would divide integers.
        string(REPLACE "/" ".0 / " ascent "${ascent}")
        string(APPEND face_table
               "    CardFace{\"${windows_face}\", \"${family}\", \"${new_family}\", ${ascent}, ${function}},\n")
    endforeach()
    string(JOIN "\n" table
        "// Made by cmake/CardFaces.cmake from runtime/backend/card_faces.txt."
        "#pragma once"
        ""
        "namespace morvane {"
        ""
        "${face_functions}"
        "inline constexpr std::array kCardFaces = {"
        "${face_table}};"
        ""
        "}  // namespace morvane"
        "")
    file(CONFIGURE OUTPUT ${faces_dir}/card_face_table.h CONTENT "${table}" @ONLY)

    set(characters ${PROJECT_SOURCE_DIR}/card/card_characters.txt)
    set(make_faces ${PROJECT_SOURCE_DIR}/runtime/backend/make_card_faces.py)
    add_custom_command(
        OUTPUT ${face_files} ${faces_dir}/LICENSES.txt
        COMMAND ${MORVANE_DEBIAN_PYTHON} ${make_faces} --characters ${characters}
                --output-dir ${faces_dir} ${face_arguments}
        DEPENDS ${make_faces} ${characters}
        COMMENT "Cutting the card's fonts down to the characters it shows"
        VERBATIM
    )
    if(WIN32)
        # For the Windows downloads' LICENSE.txt, after the program's own licence.
        set_property(GLOBAL PROPERTY MORVANE_CARD_FACE_LICENCES ${faces_dir}/LICENSES.txt)
    else()
        install(FILES ${faces_dir}/LICENSES.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvane
                RENAME card-fonts.txt)
    endif()
    target_sources(${target} PRIVATE ${face_sources})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
