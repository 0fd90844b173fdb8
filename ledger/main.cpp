/*
 * Hands LedgerMain to the support runner on a real backend.
 */
#include "ledger/ledger.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  // Without a backend, LedgerMain never starts.
  if (!backend) return 1;
  return sup::RunMain(*backend, ledger::LedgerMain, "LEDGER", sup::FolderUse::kChanges);
}
