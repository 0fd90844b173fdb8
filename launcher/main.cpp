/*
 * Runs the launcher on the real backend; exits with 1 without one.
 */
#include "launcher/launcher.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, launcher::LauncherMain, "LAUNCHER", sup::FolderUse::kChanges);
}
