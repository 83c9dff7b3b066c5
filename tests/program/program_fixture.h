#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/ui.h"
#include "tests/program/ui_test_support.h"

namespace morvane {

// The program's windows on the real backend, each test with a set.ini of its own and its
// clock pinned; every test leaves no window behind.
class ProgramTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Writes set.ini from UTF-8 text, as GBK, the way it lies on disk.
    void WriteSetIni(const std::string& utf8) const;
    // set.ini as UTF-8 text, or nothing when there is no file.
    std::optional<std::string> ReadSetIni() const;
    void MakeSetIniReadOnly() const;
    // Removes set.ini, read-only or not.
    void DeleteSetIni() const;
    void PinClock(double dateTime) const;
};

}  // namespace morvane
