// LEDGER: the administrative closing of a tournament: each player's administrative data, the
// report for the federation, the account summary and payment statement, the promotions.
#pragma once

namespace ledger {
int LedgerMain();
}
