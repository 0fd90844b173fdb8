// The reports and promotions not yet offered: each entry goes back to the menu it came from.
#include "state.h"

namespace ledger {

Next FederationReport(Ledger&) { return Next::kSectionMenu; }

Next AccountSummary(Ledger&) { return Next::kProgramMenu; }

Next Promotions(Ledger&) { return Next::kProgramMenu; }

Next PromotionForecast(Ledger&) { return Next::kProgramMenu; }

}  // namespace ledger
