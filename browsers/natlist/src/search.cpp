// The search by surname and its page-by-page list of candidates.
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natlist {

namespace {

using sup::SetStep;

// Rows 13 to 21 make nine rows, one for each of the kCandidatesPerPage candidates; the two must
// change together.
constexpr int kFirstRow = 13;
constexpr int kLastRow = 21;

// Rows 13 to 21 blanked over their first 72 columns, the cursor back on the first.
void ClearCandidateRows() {
  SetStep(13250);
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    sup::MoveCursor(row, 1);
    sup::ConsoleWrite(std::string(72, ' '), false);
  }
  sup::MoveCursor(kFirstRow, 1);
}

// Steps 12920-13110: pages through the whole list until a digit or Enter ends it.
void CandidateList(Natlist& natlist) {
  SetStep(12920);
  sup::ClearScreen();
  sup::MoveCursor(10, 1);
  sup::ConsoleWrite("Cognome, nome       Prov.sex nasc  ctg elo  K   Fide    Ult.T.   ID ", true);
  common::CandidatePage& page = natlist.search.page;
  // The reset puts the record number back to 0, so that each new search reads from the start of
  // the list.
  page = {};
  const common::SurnameSearch& search = natlist.search.search;
  const common::CandidateRules rules{
      .matches =
          [&search] { return search.Matches(sup::FieldText(kListFile, common::kNationalName)); },
      .show =
          [](int) {
            // The blank after the six birth characters fills the seven columns, 32 to 38, that
            // ListRow gives them.
            const std::string birth = sup::FieldText(kListFile, common::kNationalBirth) + " ";
            sup::ConsoleWriteGlyphs(ListRow(birth), true);
          }};
  sup::MoveCursor(kFirstRow, 1);
  for (;;) {
    SetStep(12940);
    // Without a list the page keeps 0 rows, and the key loop below still runs.
    if (natlist.present) common::FillCandidatePage(kListFile, page, rules);
    SetStep(13000);
    sup::MoveCursor(23, 1);
    sup::ConsoleWrite("  A=Avanti                      <invio> per cambiare         ", false);
    sup::MoveCursor(kFirstRow, 1);
    for (;;) {
      const std::string key = common::GetMenuKey(natlist.in);
      // A digit beyond the rows shown is ignored: with 4 candidates, "5" waits for another key.
      if (sup::TextNumber(key) > page.rows) continue;
      // The digit only ends the list; the candidate it points to is not passed back.
      if (key[0] >= '1' && key[0] <= '9') return;
      if (key[0] == 'A') {
        ClearCandidateRows();
        if (natlist.present) {
          // The rows are blanked first, because this call may already show the record that filled
          // the last page; the fill at the loop's top then adds the rest.
          common::NextCandidatePage(kListFile, page, rules);
        } else {
          page.rows = 0;
        }
        break;
      }
      if (key[0] == sup::kEnter) {
        ClearCandidateRows();
        return;
      }
    }
  }
}

}  // namespace

// A search by the first letters of the surname (steps 9300-9335).
Next Search(Natlist& natlist) {
  SetStep(9300);
  sup::ClearScreen();
  common::WriteAt(2, 7, "CONSULTAZIONE ARCHIVIO ELO ITALIA (ELOFSI)", true);
  common::WriteAt(3, 1, common::kRule78, true);
  // Reopened for each search; this also sets step 9010, hence the new step after it.
  OpenNationalList(natlist);
  SetStep(9310);
  common::WriteAt(4, 1, "Battere alcune lettere iniziali del cognome.", true);
  common::WriteAt(5, 1, "Si tenga presente che meno lettere si scrivono, piu' nomi si vedono.",
                  true);
  common::WriteAt(6, 1,
                  "Nel dubbio che il cognome sia composto, scrivere i due pezzi separati da spazio",
                  true);
  common::WriteAt(7, 1, "per esempio: DAZIV esce anche scrivendo BR ASK", true);
  common::WriteAt(9, 1, "Cognome :     ", false);
  SetStep(9320);
  const std::string typed =
      common::EditLine(natlist.in, 8, {}, common::EditRules{.upper_case = true, .any_byte = true});
  // An empty answer is the way back to the program menu.
  if (typed.empty()) return Next::kProgramMenu;
  SetStep(9330);
  // "BR ASK" has a first word of 2 letters, "BR"; the second piece comes from "ASK".
  natlist.search.search = common::SurnameSearchOf(typed, common::FirstWordLength(typed));
  CandidateList(natlist);
  return Next::kSearch;
}

}  // namespace natlist
