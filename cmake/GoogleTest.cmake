# GoogleTest comes from Debian: the packaged library natively, and the packaged sources
# (/usr/src/googletest) built with the cross compiler for Windows, where no binary exists.
if(CMAKE_CROSSCOMPILING)
    set(MORVANE_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(${MORVANE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest_main)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# One CTest entry per test case natively; under the Windows emulator each executable is one
# entry, because discovering cases would start Wine once more for every executable.
# ENVIRONMENT name=value is set for the tests (not for the discovery run): one variable,
# since test discovery passes a list on as separate properties. A time limit turns a test
# stuck in a nested event loop into a quick failure.
function(morvane_add_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "ENVIRONMENT" "")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "morvane_add_gtest(${target}): unexpected ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
    set(properties TIMEOUT 120)
    if(ARG_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES ${properties})
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30 PROPERTIES ${properties})
    endif()
endfunction()
