# The card's built-in faces, for either backend: Debian's fonts cut down at build time to
# exactly the characters the card can show, renamed, their cells made those of the Windows
# faces they stand in for, and embedded in the program; their licences lie beside them and
# are installed with it. The characters are those of card/card_characters.txt, which
# card_characters prints from the card's own texts and a test keeps to it: a build for
# Windows then runs no Windows program, which a machine may not be able to.
#
#   morvane_card_faces(TARGET)
#
# gives TARGET the sources that embed them and the table of runtime/backend/card_faces.h.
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
    # A Windows face of the card's layout, the Debian font that stands in for it (file,
    # family), the height of the Windows face's cell above the baseline in ems, the family
    # of the cut-down font, its file, and the function that returns its bytes.
    # - A stock Windows has no Arial Narrow, and 黑体 only with the Chinese supplemental
    #   fonts: the font mapper's stand-in for either is far wider or taller than the card's
    #   strips allow, so the Windows card draws these where the system lacks the face.
    # - 黑体's ASCII is half-width, a blank as wide as a digit, and the card's columns rely
    #   on it (月 stays put from October to January): hence the monospaced Noto.
    # - SimHei's and SimSun's cells are their em square, which Noto CJK's rises 0.88 em above
    #   the baseline; Arial's and Arial Narrow's rise 1854 of 2048 units, as Liberation's do.
    foreach(face
            "黑体|/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc|Noto Sans Mono CJK SC|0.88|Morvane Hei|hei.otf|HeiTiCardFace"
            "宋体|/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc|Noto Serif CJK SC|0.88|Morvane Song|song.otf|SongTiCardFace"
            "Arial|/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf|Liberation Sans|1854/2048|Morvane Sans|sans.ttf|ArialCardFace"
            "Arial Narrow|/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf|Liberation Sans Narrow|1854/2048|Morvane Sans Narrow|sans-narrow.ttf|ArialNarrowCardFace")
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
        "// Made by cmake/CardFaces.cmake from its table of the card's faces."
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
