// The administrative data of the section on the screen, 18 players a page under a fixed
// heading.
#include "common/screens/menus.h"
#include "report.h"
#include "state.h"
#include "support/support.h"

namespace ledger {

using sup::SetStep;

// Steps 1200 to 1290. Every record of the section has its line, dummy records included: the
// listing shows what the file holds, record by record.
Next ListAdministrativeData(Ledger& ledger) {
  const common::Section& s = ledger.last_read.section;
  SetStep(1200);
  ledger.destination.Reset();
  sup::ResetScrollRegion();
  sup::ClearScreen();
  OutputLine(ledger, s.title);
  OutputLine(ledger, std::string(15, ' ') + "VISUALIZZAZIONE DATI IMMESSI TORNEO " +
                         ledger.config.names[ledger.chosen]);
  OutputBlankLine(ledger);
  OutputLine(ledger, "num.  indirizzo         cap  n.tessera  s.posto  dir.FSI   quota promoz.");
  sup::SetScrollRegion(7, 25);
  for (int j = 1; j <= s.count; ++j) {
    SetStep(1210);
    ReadAdminRecord(j);
    SetStep(1220);
    OutputPart(ledger,
               sup::FormatPicture(
                   kListingTemplate,
                   {j, AdminText(kAddress), AdminText(kPostcode), AdminText(kCardOrBirth),
                    AmountValue(AdminText(kOnSiteCardFee)), AmountValue(AdminText(kFederationFee)),
                    AmountValue(AdminText(kPromotionFee))}));
    OutputBlankLine(ledger);
  }
  SetStep(1280);
  OutputBlankLine(ledger);
  OutputLine(ledger, common::kRule78);
  PauseForKey(ledger);
  sup::ResetScrollRegion();
  return Next::kSectionMenu;
}

}  // namespace ledger
