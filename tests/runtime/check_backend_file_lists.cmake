# Each backend names its files three times: on disk, in its CMakeLists.txt and in the list of
# what each implements that opens its application.cpp. The three must agree, so that a reader
# who goes by the list finds every file, and a file that the build leaves out shows.
#   SOURCE_DIR  the project's sources

set(failures)
foreach(backend IN ITEMS qt win32)
    set(folder ${SOURCE_DIR}/runtime/${backend})
    file(GLOB on_disk RELATIVE ${folder} ${folder}/*.cpp)
    file(READ ${folder}/CMakeLists.txt build)
    string(REGEX MATCHALL "[a-z0-9_]+\\.cpp" built "${build}")
    file(READ ${folder}/application.cpp opening)
    string(REGEX MATCHALL "\n//   [a-z0-9_]+\\.cpp " listed "${opening}")
    list(TRANSFORM listed REPLACE "[\n/ ]" "")
    foreach(names IN ITEMS on_disk built listed)
        list(SORT ${names})
        list(JOIN ${names} " " ${names})
    endforeach()
    if(NOT built STREQUAL on_disk OR NOT listed STREQUAL on_disk)
        string(APPEND failures "runtime/${backend}:\n  on disk: ${on_disk}\n  built: ${built}\n"
                               "  listed in application.cpp: ${listed}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "A backend's files disagree:\n${failures}")
endif()
