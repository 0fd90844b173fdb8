/*
 * Runs InterimMain on the real backend, or exits with 1 without one.
 */
#include "interim/interim.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, interim::InterimMain, "INTERIM", sup::FolderUse::kChanges);
}
