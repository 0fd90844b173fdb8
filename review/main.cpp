/*
 * Runs ReviewMain on the real backend, or exits with 1 without one.
 */
#include "review/review.h"
#include "support/backend.h"

int main() {
  auto backend = sup::MakeRealBackend();
  if (!backend) return 1;
  return sup::RunMain(*backend, review::ReviewMain, "REVIEW", sup::FolderUse::kChanges);
}
