// The search of the international list by the beginning of a surname, a piece of a later
// name and a federation, 20 rows a page, in the list's own order.
#include "common/files/rating_list.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace intlist {

namespace {

using sup::SetStep;

constexpr int kPageRows = 20;

struct Query {
  std::string surname;  // first letter upper case, the later ones lower case
  std::string letters;  // up to two characters of a later piece, as typed
  size_t first_word = 0;
  std::string nation;
};

struct ListPage {
  int rows = 0;
  bool full = false;
};

// The key the names are compared with: "de" and "DE" both find "De Santis".
std::string SurnameKey(std::string_view word) {
  std::string key(word);
  for (size_t i = 0; i < key.size(); ++i) {
    char& c = key[i];
    if (i == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return key;
}

// Steps 13300-13325, on the record in hand.
void MatchTest(std::string_view record, const Query& q, ListPage& page) {
  if (record.size() < static_cast<size_t>(common::kInternationalRecordLength)) return;
  const std::string_view name = record.substr(8, 32);
  if (name.substr(0, q.surname.size()) != q.surname) return;
  if (record.substr(42, 3).substr(0, q.nation.size()) != q.nation) return;
  if (!q.letters.empty() &&
      (q.first_word >= name.size() || name.find(q.letters, q.first_word) == std::string::npos))
    return;
  ++page.rows;
  auto field = [&](size_t at, size_t width) { return std::string(record.substr(at, width)); };
  sup::ConsoleWriteGlyphs(
      sup::FormatPicture(kRowTemplate,
                         {field(0, 8), field(8, 32), field(40, 2), field(42, 3), field(45, 4),
                          field(49, 3), field(52, 8), field(60, 2), field(62, 2)}),
      true);
  if (page.rows >= kPageRows) page.full = true;
}

// Step 13250: rows 3 to 22 emptied; the heading and the prompt stay.
void ClearPage() {
  for (int row = 3; row <= 22; ++row) common::WriteAt(row, 1, std::string(72, ' '));
  sup::MoveCursor(3, 1);
}

// The players matching the search, page by page (steps 12920-13110).
void CandidateList(Intlist& intlist, bool present, const Query& q) {
  SetStep(12920);
  sup::ClearScreen();
  sup::MoveCursor(1, 1);
  sup::ConsoleWrite("Codice   Cognome,   nome                tit Naz. Elo F  games  birth  FL. K",
                    true);
  SetStep(13010);
  ListPage page;
  long long record = 0;
  std::string_view in_hand;
  sup::MoveCursor(3, 1);
  for (;;) {
    SetStep(13020);
    while (present && !sup::AtEndOfFile(kListFile)) {
      sup::ReadRecord(kListFile, ++record);
      in_hand = sup::RecordView(kListFile);
      MatchTest(in_hand, q, page);
      if (page.full) {
        page.full = false;
        break;
      }
    }
    SetStep(13075);
    common::WriteAt(24, 1, "  A=Avanti                                 <invio>  per  cambiare   ");
    sup::MoveCursor(3, 1);
    SetStep(13079);
    for (;;) {
      const std::string key = common::GetMenuKey(intlist.in);
      const char c = key.size() == 1 ? key[0] : '\0';
      if (c >= '1' && c <= '9') {
        if (c - '0' <= page.rows) return;
        continue;
      }
      if (c == sup::kEnter || c == sup::kEscape) return;
      if (c == 'A') break;
    }
    page.rows = 0;
    ClearPage();
    // The record that filled the page heads the next one.
    if (present) MatchTest(in_hand, q, page);
  }
}

}  // namespace

// Steps 9300-9335: one search; the next one follows until ESC at the surname.
Next Search(Intlist& intlist) {
  SetStep(9300);
  sup::ClearScreen();
  common::WriteAt(2, 7, "CONSULTAZIONE ARCHIVIO ELO  FIDE  (ESC per uscire)", true);
  SetStep(9305);
  sup::ConsoleWrite(common::kRule78, true);
  // A missing list stays missing: the search then finds nothing.
  const bool present = common::OpenRatingList(common::RatingList::kInternational,
                                              common::kInternationalListFile, kListFile);
  SetStep(9308);
  sup::ConsoleWrite("Si tenga presente che meno lettere si scrivono, piu' nomi si vedono.", true);
  sup::ConsoleWrite("La sigla della nazione e' opzionale, e MAIUSCOLA.", true);
  SetStep(9310);
  common::EndLine();
  sup::ConsoleWrite("Cognome :     ", false);
  const std::optional<std::string> surname = common::EditOrEscape(intlist.in, 8, {}, kEdit);
  if (!surname) {
    sup::CloseFile(kListFile);
    return Next::kProgramMenu;
  }
  SetStep(9312);
  const std::string text = surname->empty() ? "A" : *surname;
  SetStep(9315);
  common::EndLine();
  Query q;
  q.first_word = static_cast<size_t>(common::FirstWordLength(text));
  q.surname = SurnameKey(text.substr(0, q.first_word));
  const size_t blank = text.find(' ');
  if (blank != std::string::npos) q.letters = text.substr(blank + 1, 2);
  SetStep(9317);
  common::EndLine();
  sup::ConsoleWrite("NAZIONE: ", false);
  q.nation = common::EditLine(intlist.in, 3, {}, kEdit);
  SetStep(9318);
  CandidateList(intlist, present, q);
  SetStep(9335);
  return Next::kSearch;
}

}  // namespace intlist
