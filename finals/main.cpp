/*
 * Runs FINALS on the real backend, returning 1 if none is made.
 */
#include "finals/finals.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, finals::FinalsMain, "FINALS", sup::FolderUse::kChanges);
}
