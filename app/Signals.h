// Ctrl-C and SIGTERM in the game process: the handler only sets a flag; the frame loop reads it
// and quits the way a phone does (record and key-value store written). Process-wide, set up once.
#pragma once

namespace app {

// Installs the SIGINT/SIGTERM handlers (idempotent).
void InstallQuitSignals();
// True once a quit signal arrived.
bool QuitSignalled();
// For tests: clears the flag.
void ResetQuitSignal();

}  // namespace app
