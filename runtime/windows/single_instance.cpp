#include "runtime/files/single_instance.h"

#include <windows.h>

#include <string>

#include "runtime/windows/wide.h"

namespace morvane {

InstanceClaim ClaimSingleInstance(std::string_view name, const std::string&) {
    // Local\: one claim for each logon session, as each has its own desktop. The handle stays
    // open for the life of the process; the system closes it when the process ends, and the
    // mutex goes with its last handle.
    const std::wstring mutexName = L"Local\\" + WideFromUtf8(name);
    SetLastError(ERROR_SUCCESS);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    const DWORD error = GetLastError();
    if (mutex == nullptr) {
        // The name is taken by an object that this process may not open: another instance of
        // the user's, started with other rights.
        return error == ERROR_ACCESS_DENIED ? InstanceClaim::kHeldElsewhere
                                            : InstanceClaim::kNoLock;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return InstanceClaim::kHeldElsewhere;
    }
    return InstanceClaim::kClaimed;
}

}  // namespace morvane
