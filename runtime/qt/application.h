#pragma once

namespace morvane {

// Ends RunMessageLoop once the current event is handled; outside the loop it does nothing,
// so that no later dialog or menu finds the loop already told to quit.
void EndMessageLoop();

}  // namespace morvane
