/*
 * Checks how a program path is written into a desktop entry. DesktopEntryExec gives the quoted
 * Exec value, or nullopt for a path it refuses; EntryStarting puts the path into the text of a
 * whole entry.
 */
#include "app/desktop_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace morvane {
namespace {

struct ExecCase {
    std::string program;
    std::string exec;  // as it stands in the file
};

TEST(DesktopEntryExec, QuotesThePathAndEscapesWhatAQuotedArgumentAndTheKeyFileTreatAsSpecial) {
    // Two layers of escaping add up. Inside the quotes, a backslash goes before $, `, " and \, and
    // then the key file doubles every backslash. So $ becomes \\$, and a single backslash becomes
    // four.
    const ExecCase cases[] = {
        {"/usr/bin/morvane", R"("/usr/bin/morvane")"},
        {"/home/li lei/bin/morvane", R"("/home/li lei/bin/morvane")"},
        {"/opt/$(reboot)/morvane", R"("/opt/\\$(reboot)/morvane")"},
        {"/opt/`reboot`/morvane", R"("/opt/\\`reboot\\`/morvane")"},
        {"/opt/\"x\"/morvane", R"("/opt/\\"x\\"/morvane")"},
        {"/opt/back\\slash/morvane", R"("/opt/back\\\\slash/morvane")"},
        {"/opt/a;b&c|d'e<f>g~h*i?j#k(l)/morvane", R"("/opt/a;b&c|d'e<f>g~h*i?j#k(l)/morvane")"},
        {"/home/李雷/日历/morvane", R"("/home/李雷/日历/morvane")"},
    };
    for (const auto& [program, exec] : cases) {
        EXPECT_EQ(DesktopEntryExec(program), exec) << "path: " << program;
    }
}

TEST(DesktopEntryExec, RefusesAPathThatNoLauncherWouldReadBackTheSame) {
    // Control characters, the percent sign that starts a field code in Exec, and bytes that are
    // not valid UTF-8. Among the last, c0 af is a two-byte form of "/", ed a0 80 is U+D800, f4 90
    // 80 80 is U+110000, and e6 97 lacks its third byte.
    const std::string refused[] = {
        "/opt/new\nline/morvane",
        "/opt/tab\t/morvane",
        "/opt/del\x7f/morvane",
        "/opt/100%/morvane",
        "/opt/latin1-\xe9t\xe9/morvane",
        "/opt/overlong-\xc0\xaf/morvane",
        "/opt/surrogate-\xed\xa0\x80/morvane",
        "/opt/past-the-last-code-point-\xf4\x90\x80\x80/morvane",
        "/opt/cut-short-\xe6\x97",
    };
    for (const std::string& program : refused) {
        EXPECT_EQ(DesktopEntryExec(program), std::nullopt) << "path: " << program;
    }
}

TEST(EntryStarting, RunsAndNamesTheProgramInPlaceOfTheEntrysOwnExec) {
    const std::string entry =
        "[Desktop Entry]\n"
        "TryExec=morvane\n"
        "Exec=morvane\n"
        "Name=Morvane\n"
        "Icon=morvane";
    // TryExec is not quoted, so its backslash is doubled once, while the one in Exec becomes four.
    // The last line gains the line break it lacked.
    EXPECT_EQ(EntryStarting(entry, "/opt/my\\apps/morvane"),
              "[Desktop Entry]\n"
              "TryExec=/opt/my\\\\apps/morvane\n"
              "Exec=\"/opt/my\\\\\\\\apps/morvane\"\n"
              "Name=Morvane\n"
              "Icon=morvane\n");
    // A refused path gives no entry at all, not one without its Exec.
    EXPECT_EQ(EntryStarting(entry, "/opt/100%/morvane"), std::nullopt);
}

}  // namespace
}  // namespace morvane
