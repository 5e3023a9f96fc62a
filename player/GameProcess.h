// Puts everything that lives for the process back to how a fresh process
// starts, so several play sessions can run in one test binary.
#pragma once

namespace GameProcess {
void resetForTests();
}
