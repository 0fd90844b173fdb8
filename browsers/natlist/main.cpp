/*
 * Runs NatlistMain on the real backend, or returns 1 without one.
 */
#include "natlist/natlist.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, natlist::NatlistMain, "NATLIST", sup::FolderUse::kReadsOnly);
}
