/*
 * Runs ENTRIES on the real backend, or exits with 1 without one.
 */
#include "entries/entries.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, entries::EntriesMain, "ENTRIES", sup::FolderUse::kChanges);
}
