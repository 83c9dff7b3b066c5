#include <windows.h>

#include "runtime/time/datetime.h"

namespace morvane {

double SystemLocalDateTime() {
    SYSTEMTIME local;
    GetLocalTime(&local);
    return OleDateFromCivil(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute,
                            local.wSecond);
}

}  // namespace morvane
