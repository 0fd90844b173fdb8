/*
 * Runs ROUNDS on the real backend, or exits with 1 without one.
 */
#include "rounds/rounds.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, rounds::RoundsMain, "ROUNDS", sup::FolderUse::kChanges);
}
