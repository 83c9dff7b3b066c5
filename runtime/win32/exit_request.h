#pragma once

namespace morvane {

// The registered window message by which another start of the program (morvane.exe --exit)
// asks a running one to end: posted to every top-level window of the process, it is answered
// by the window whose layout has an onExitRequest, the card through its hidden owner.
inline constexpr wchar_t kExitRequestMessageName[] = L"Morvane.ExitRequest";

}  // namespace morvane
