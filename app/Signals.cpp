/*
 * Turns SIGINT and SIGTERM into one atomic flag that ordinary code polls and clears.
 */
#include "app/Signals.h"

#include <atomic>
#include <csignal>

namespace app {

namespace {

std::atomic<bool> quitFlag{false};
// A handler can interrupt code at any point, so a store that took a lock could deadlock.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnQuitSignal(int) {
  quitFlag.store(true);
}

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() {
  return quitFlag.load();
}
void ResetQuitSignal() {
  quitFlag.store(false);
}

}  // namespace app
