// The administrative data of each player, typed or corrected field by field, the player chosen
// by name or number; each form written to the file as soon as it is complete.
#include <string>
#include <utility>
#include <vector>

#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace ledger {

namespace {

using sup::SetStep;

struct FormField {
  int row;
  const char* prompt;  // 27 characters
  int field;
  int length;
  bool amount;  // read as a number where it is listed or summed
};

constexpr FormField kForm[] = {
    {10, "Indirizzo                 :", kAddress, 22, false},
    {11, "C.A.P.                    :", kPostcode, 5, false},
    {12, "TESSERA FSI (opp.DataNasc):", kCardOrBirth, 7, false},
    {13, "IMP.TESSERA sul posto     :", kOnSiteCardFee, 6, true},
    {14, "DIRITTI FSI               :", kFederationFee, 5, true},
    {15, "QUOTE PROMOZIONI          :", kPromotionFee, 5, true},
};

// Step 7100: "Nome (o num.) " until a player or an empty answer. A miss beeps and asks again
// on the same row; the player's name and province replace the answer.
const common::FindRules kFindRules{.beep_when_not_found = true,
                                   .edit = kEditRules,
                                   .ask_again = true,
                                   .echo_characters = 28,
                                   .ask_at_column_one = true};

// One field of the form: the answer, or the value shown when the answer is empty. An amount
// written with an exponent is refused with a beep and asked again.
std::string AnswerField(Ledger& ledger, const FormField& form, const std::string& shown) {
  sup::MoveCursor(form.row, 55);
  std::string answer = common::EditUntilAccepted(
      ledger.in, form.length, {}, kEditRules,
      [&form](std::string_view typed) { return !form.amount || common::WithoutExponent(typed); });
  if (!answer.empty()) return answer;
  // A field never written keeps a blank rather than its zero bytes.
  const bool unwritten = shown.empty() || static_cast<unsigned char>(shown[0]) < ' ';
  return unwritten ? std::string(" ") : shown;
}

// The fee typed last is offered only to a player without a fee of his own: his record still
// holds a new record's "5.00", or nothing, and his form was not passed in this run. A fee typed
// for him stays his, shown and kept by Enter.
bool TakesCarriedFee(const Ledger& ledger, int player) {
  if (ledger.carried_fee.empty()) return false;
  if (ledger.fee_given[ledger.last_read.section.letter - 'A'][player]) return false;
  std::string fee = AdminText(kFederationFee);
  // Never written, or damaged: no fee of his.
  if (!fee.empty() && static_cast<unsigned char>(fee[0]) < ' ') return true;
  while (!fee.empty() && fee.back() == ' ') fee.pop_back();
  return fee.empty() || fee == kNewRecordFee;
}

// Step 1000: the heading of the entry screen.
void ShowEntryHeading(const Ledger& ledger) {
  ShowSectionHeading(ledger);
  common::WriteAt(2, 15, "IMMISSIONE DATI DEI CONCORRENTI");
  sup::MoveCursor(8, 1);
}

}  // namespace

// Steps 1000 to 1090, player after player until an empty answer.
Next EnterAdministrativeData(Ledger& ledger) {
  for (;;) {
    SetStep(1000);
    ShowEntryHeading(ledger);
    SetStep(1005);
    const std::optional<int> found =
        common::AskPlayer(ledger.in, ledger.last_read.section, kFindRules);
    if (!found) return Next::kSectionMenu;
    const int player = *found;
    SetStep(1010);
    sup::MoveCursor(10, 1);
    ReadAdminRecord(player);
    if (TakesCarriedFee(ledger, player)) PutAdminField(kFederationFee, ledger.carried_fee);
    // A hang-up writes the fields answered over the record as it was: the field being typed
    // is dropped, and so is a fee offered in a field not reached.
    std::vector<std::pair<int, std::string>> answered;
    sup::OnLeave leave([&answered, player] {
      if (answered.empty()) return;
      ReadAdminRecord(player);
      for (const auto& [field, text] : answered) PutAdminField(field, text);
      SaveAdminRecord(player);
    });
    for (const FormField& form : kForm) {
      SetStep(1020);
      const std::string shown = AdminText(form.field);
      sup::MoveCursor(form.row, 1);
      sup::WriteItem(form.prompt);
      sup::ConsoleWriteGlyphs(shown, false);
      answered.emplace_back(form.field, AnswerField(ledger, form, shown));
      PutAdminField(form.field, answered.back().second);
      common::EndLine();
      if (form.field == kFederationFee) {
        ledger.carried_fee = AdminText(kFederationFee);
        ledger.fee_given[ledger.last_read.section.letter - 'A'].set(player);
      }
    }
    SetStep(1090);
    SaveAdminRecord(player);
    OpenAdminFile(ledger);
  }
}

}  // namespace ledger
