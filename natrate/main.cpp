/*
 * Runs NatrateMain on the real backend, or exits with 1 without one.
 */
#include "natrate/natrate.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, natrate::NatrateMain, "NATRATE", sup::FolderUse::kChanges);
}
