/*
 * Runs IntlistMain on the real backend, or exits with 1 without one.
 */
#include "intlist/intlist.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, intlist::IntlistMain, "INTLIST", sup::FolderUse::kChanges);
}
