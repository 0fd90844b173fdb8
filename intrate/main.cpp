/*
 * Runs IntrateMain on the real backend, or exits with 1 without one.
 */
#include "intrate/intrate.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, intrate::IntrateMain, "INTRATE", sup::FolderUse::kChanges);
}
