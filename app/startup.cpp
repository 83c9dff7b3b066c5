#include "app/startup.h"

#include <cmath>
#include <string>

#include "app/about_contact.h"
#include "app/program_icon.h"
#include "card/card_layout.h"

namespace morvane {
namespace {

constexpr int kTopMargin = 15;
constexpr int kRightMargin = 15;
constexpr int kMenuOperation = 1;  // the left button released over the icon

}  // namespace

int StartProgram(int& argc, char** argv) {
    InitialiseRuntime(argc, argv);
    if (LoadWindow(CardLayout()) == nullptr) {
        FatalError("载入启动窗口失败");
    }
    RunMessageLoop();
    return 0;
}

void SetUpCard(Window& card) {
    card.SetTrayIcon(ProgramIcon(), "日历");
    card.SetTop(kTopMargin);
    const double left = static_cast<double>(ScreenWidth()) - card.Width() - kRightMargin;
    card.SetLeft(static_cast<int>(std::trunc(left)));
    card.StayOnDesktop();
}

void ShowCardMenu(Window& card, int operation) {
    if (operation == kMenuOperation) {
        card.PopUpMenu();
    }
}

void RemoveTrayIcon(Window& card) {
    card.RemoveTrayIcon();
}

void ShowAbout(Window&) {
    ShowMessageBox(std::string("没啥说的，只是一个简单的Morvane！！") + kAboutContact, "关于");
}

void ExitProgram(Window& card) {
    card.RemoveTrayIcon();
    EndProcess(0);
}

}  // namespace morvane
