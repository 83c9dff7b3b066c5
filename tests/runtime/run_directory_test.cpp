#include "runtime/files/run_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

// The test program is the running executable: its own name ends the path, and the run
// directory is all of the path before it.
TEST(ExecutablePath, IsTheRunningProgramInsideTheRunDirectory) {
    const std::string path = ExecutablePath();
    const std::string directory = RunDirectory();
#ifdef _WIN32
    const std::string name = "\\runtime_tests.exe";
#else
    const std::string name = "/runtime_tests";
#endif
    EXPECT_EQ(path, directory + name);
}

}  // namespace
}  // namespace morvane
