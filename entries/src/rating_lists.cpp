// Registration from the national and international rating lists (program menu key "I",
// section menu key "/").
#include <cctype>
#include <utility>

#include "common/files/rating_list.h"
#include "common/files/tournament.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace entries {

namespace {

using common::RatingList;

// The list stays open here between searches; the section files use number 1.
constexpr int kListFile = 4;

void ShowAt(int row, int column, std::string_view text) {
  sup::MoveCursor(row, column);
  sup::ConsoleWrite(text, false);
}

// 70 blanks from column 1 on each row; the cursor ends at the first one.
void ClearRows(int from, int to) {
  for (int row = from; row <= to; ++row) ShowAt(row, 1, std::string(70, ' '));
  sup::MoveCursor(from, 1);
}

// "ROSSI" as the international list writes it: "Rossi".
std::string MixedCase(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    text[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return text;
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

const char* ListFileName(RatingList list) {
  return list == RatingList::kNational ? common::kNationalListFile : common::kInternationalListFile;
}

void OpenList(Entries& entries, RatingList list) {
  RatingListsState& r = entries.rating_lists;
  r.list = list;
  r.present = common::OpenRatingList(list, ListFileName(list), kListFile);
}

void OpenNationalList(Entries& entries) { OpenList(entries, RatingList::kNational); }
void OpenInternationalList(Entries& entries) { OpenList(entries, RatingList::kInternational); }

// Today's lists write the titles in capitals, the women's cut to two letters ("WI" for WIM);
// each stands for the older files' lower-case code, which gives its category.
constexpr std::pair<std::string_view, std::string_view> kCurrentTitleCodes[] = {
    {"GM", "g"},  {"IM", "m"},  {"FM", "f"},  {"CM", "c"},
    {"WG", "wg"}, {"WI", "wm"}, {"WF", "wf"}, {"WC", "wc"},
};

// The category of an international title code: each test that holds replaces the result.
std::string CategoryOfTitle(std::string_view title) {
  for (const auto& [current, older] : kCurrentTitleCodes) {
    if (title == current) {
      title = older;
      break;
    }
  }
  std::string category = "--";
  auto has = [&](std::string_view code) { return title.find(code) != std::string_view::npos; };
  if (has("c")) category = "CM";
  if (has("f")) category = "FM";
  if (has("m")) category = "IM";
  if (has("wm")) category = "WM";
  if (has("g")) category = "GM";
  if (has("wg")) category = "WG";
  return category;
}

std::string Field(int field) { return common::CleanListText(sup::FieldText(kListFile, field)); }

void ListRecordFields(Entries& entries) {
  RatingListsState& r = entries.rating_lists;
  ListFields& f = r.fields;
  f.name = common::ListRecordName(r.list, kListFile);
  if (r.list == RatingList::kNational) {
    f.place = Field(common::kNationalPlace);
    f.category = Field(common::kNationalCategory);
    f.national_text = Field(common::kNationalRating);
    f.k_text = Field(common::kNationalK);
    f.international_text = Field(common::kNationalInternationalRating);
  } else {
    f.place = Field(common::kInternationalFederation);
    f.category = CategoryOfTitle(sup::FieldText(kListFile, common::kInternationalTitle));
    f.national_text = Field(common::kInternationalRating);
    f.k_text = "0 ";
    f.international_text = f.national_text;
  }
  f.display = f.name + f.place;
}

// A candidate's row at the cursor: its number on the page, the fields of its record.
void ShowCandidate(Entries& entries, int row) {
  ListRecordFields(entries);
  const ListFields& f = entries.rating_lists.fields;
  sup::ConsoleWrite(sup::NumberText(row) + " ", false);
  sup::TabTo(5);
  sup::ConsoleWriteGlyphs(f.display, false);
  sup::TabTo(42);
  sup::ConsoleWriteGlyphs(f.category, false);
  sup::TabTo(47);
  sup::ConsoleWriteGlyphs(f.national_text, false);
  sup::TabTo(55);
  sup::ConsoleWriteGlyphs(f.k_text, false);
  sup::TabTo(61);
  sup::ConsoleWriteGlyphs(f.international_text, true);
}

// Pages through the open list; returns the record number chosen, or 0.
long long ArchiveCandidateList(Entries& entries) {
  RatingListsState& r = entries.rating_lists;
  common::CandidatePage& page = r.page;
  const common::CandidateRules rules{
      .matches = [&r] { return r.search.Matches(common::ListRecordName(r.list, kListFile)); },
      .show = [&entries](int row) { ShowCandidate(entries, row); }};
  page = {};
  for (;;) {
    if (r.present) common::FillCandidatePage(kListFile, page, rules);
    const bool national = r.list == RatingList::kNational;
    if (!r.present) ShowAt(21, 1, std::string("MANCA ARCHIVIO ") + ListFileName(r.list));
    ShowAt(22, 1,
           std::string("  A=Avanti                 (1-9 per scelta)    ") +
               (national ? "  * = FIDE  " : "  * = Italia"));
    sup::MoveCursor(13, 1);
    for (;;) {
      const char key = common::GetMenuKey(entries.in)[0];
      if (key >= '1' && key <= '9') {
        if (key - '0' <= page.rows) return page.records[key - '0'];
        continue;
      }
      if (key == 'A') {
        ClearRows(12, 21);
        if (r.present) {
          common::NextCandidatePage(kListFile, page, rules);
        } else {
          page.rows = 0;
        }
        break;
      }
      if (key == sup::kEnter) {
        ClearRows(12, 23);
        return 0;
      }
      if (key == '*') {
        if (national) {
          r.search.first_word = MixedCase(r.search.first_word);
          OpenInternationalList(entries);
        } else {
          r.search.first_word = UpperCase(r.search.first_word);
          OpenNationalList(entries);
        }
        ClearRows(12, 21);
        page = {};
        break;
      }
    }
  }
}

// A rating or K taken as a number; what no field of four digits can hold counts as none.
int ListNumber(std::string_view text, int most) {
  const double value = sup::TextNumber(text);
  if (!(value >= 0 && value < most + 0.5)) return 0;
  return static_cast<int>(sup::RoundToInteger(value));
}

// Edits a number field of the form in place; an empty answer keeps `kept`.
int EditNumberField(Entries& entries, int column, int length, const std::string& kept, int most) {
  for (;;) {
    sup::MoveCursor(5, column);
    const std::string answer = common::EditLine(
        entries.in, length, sup::CompareText(kept, "0") < 0 ? "" : kept.substr(0, length));
    const double value = answer.empty() ? sup::TextNumber(kept) : common::TypedValue(answer);
    if (value >= 0 && value < most + 0.5) return static_cast<int>(sup::RoundToInteger(value));
    sup::Beep();  // too large for the field, negative, or with an exponent
  }
}

// "R" on the form: every field edited again in place; an empty answer keeps the value.
void RecheckFields(Entries& entries) {
  RatingListsState& r = entries.rating_lists;
  ListFields& f = r.fields;
  const bool national = r.list == RatingList::kNational;
  sup::MoveCursor(5, 1);
  const std::string name = common::EditLine(entries.in, national ? 26 : 25);
  // The head stays 30 characters whatever is kept or typed: name 25, place 3.
  if (!name.empty()) f.name = common::Fitted(name, 25);
  sup::MoveCursor(5, 35);
  const std::string place = common::EditLine(entries.in, national ? 2 : 3);
  if (!place.empty()) f.place = common::Fitted(place, 3);
  f.display = f.name + f.place;

  sup::MoveCursor(5, 44, true);
  for (;;) {
    const char key = common::GetMenuKey(entries.in)[0];
    if (key == sup::kEnter) break;
    if (key >= '0' && key <= '9')
      f.category = std::string(common::kCategoryCodes[key - '0']);
    else if (key == 'A')
      f.category = "GM";
    else
      continue;
    ShowAt(5, 42, f.category);
    sup::MoveCursor(5, 44, true);
  }

  r.national = EditNumberField(entries, 55, 4, f.national_text, 9999);
  r.k_factor = EditNumberField(entries, 65, 2, f.k_text, 99);
  sup::MoveCursor(5, 70);
  const std::string international = common::EditLine(
      entries.in, 4,
      sup::CompareText(f.international_text, "0") < 0 ? "" : f.international_text.substr(0, 4));
  if (!international.empty()) f.international_text = international;
}

// The form of the chosen record, accepted as it stands or checked field by field.
void Form(Entries& entries) {
  RatingListsState& r = entries.rating_lists;
  const ListFields& f = r.fields;
  sup::ClearScreen();
  ShowAt(1, 1, " Cognome,   nome   e   Citta'             categ.      elo it.  K  elo Fide");
  ShowAt(5, 1, f.name);
  ShowAt(5, 35, f.place);
  ShowAt(5, 42, f.category);
  ShowAt(5, 55, sup::NumberText(r.national) + " ");
  ShowAt(5, 65, f.k_text);
  ShowAt(5, 70, f.international_text);
  ShowAt(23, 1, "R = Ricontrolla          INVIO = Conferma");
  for (;;) {
    const char key = common::GetMenuKey(entries.in)[0];
    if (key == 'R')
      RecheckFields(entries);
    else if (key != sup::kEnter)
      continue;
    // Records beginning "ZZ" or "ZX" are the dummies of round 1.
    if (!common::IsDummy(f.name)) return;
    sup::Beep();
    ShowAt(21, 1, "I nomi che iniziano con ZZ o ZX sono riservati: R = Ricontrolla");
  }
}

// The section: the wanted letter, else the first rule that decides; '=' when none does.
char SectionOfRegistration(const RatingListsState& r, char letter_at_start) {
  if (r.wanted) return r.wanted;
  const std::string& international = r.fields.international_text;
  static constexpr std::pair<int, char> kRules[] = {{1999, 'A'}, {1699, 'B'}, {1499, 'C'}};
  for (auto [limit, letter] : kRules)
    if (r.national > limit || common::RatingTextAbove(international, limit)) return letter;
  const int rank = common::CategoryRank(r.fields.category);
  if (rank <= 1) return 'E';
  if (rank <= 3) return 'D';
  return letter_at_start;
}

// True when the operator confirms the letter (which he may change).
// Row 7: the player and the section he goes into ("?" while none is chosen).
void ShowRegistered(const Entries& entries, char letter) {
  ShowAt(7, 1, "Iscritto " + entries.rating_lists.fields.name + " alla serie ");
  ShowAt(7, 67, letter == '=' ? "?" : std::string(1, letter));
}

bool ConfirmSection(Entries& entries, char& letter) {
  sup::ClearScreen();
  ShowRegistered(entries, letter);
  ShowAt(23, 1, "La serie si puo' cambiare.  ESC per annullare.  INVIO per confermare.");
  // No rule placed the player and no section was current: the letter is asked for.
  const bool asked = letter == '=';
  if (asked) ShowAt(8, 1, "Nessuna regola sceglie la serie: battere la lettera (A-E).");
  for (;;) {
    const char key = common::GetMenuKey(entries.in)[0];
    if (key >= 'A' && key <= 'E') {
      letter = key;
      ShowAt(7, 67, std::string(1, letter));
      if (asked) ShowAt(8, 1, std::string(70, ' '));
    } else if (key == sup::kEscape) {
      ShowAt(7, 70, "NO !");
      return false;
    } else if (key == sup::kEnter && letter != '=') {
      return true;
    }
  }
}

Next LeaveRegistration(Entries& entries) {
  sup::CloseFile(kListFile);
  entries.section.letter = '=';
  return Next::kProgramMenu;
}

}  // namespace

Next RegisterFromLists(Entries& entries) {
  RatingListsState& r = entries.rating_lists;
  common::Section& s = entries.section;
  const char letter_at_start = s.letter;
  sup::ClearScreen();
  sup::MoveCursor(2, 7);
  sup::WriteItem("ISCRIZIONI DA ARCHIVIO GENERALE AI TORNEI :   A-B-C-D-E", true);
  sup::WriteItem(common::kRule78, true);
  sup::WriteItem("La ricerca dei dati utilizza per default l'archivio ELO FIDE.", true);
  sup::WriteItem("Se il giocatore non si trova in elo FIDE si cerca in ELO ITALIA (digitando * ).",
                 true);
  sup::ConsoleWrite("", true);
  sup::WriteItem("Digitare la lettera della serie voluta (A-E). Se si batte <INVIO> a vuoto", true);
  sup::WriteItem("la serie voluta si scegliera' dopo.", true);
  r.wanted = 0;
  for (const int row = sup::CursorRow();;) {
    sup::MoveCursor(row, 1);
    sup::WriteItem("Serie voluta: ");
    const char key = common::GetMenuKey(entries.in)[0];
    if (key == sup::kEnter) break;
    if (key >= 'A' && key <= 'E') {
      r.wanted = key;
      sup::ClearScreen();
      break;
    }
  }

  for (;;) {
    sup::MoveCursor(9, 1);
    sup::WriteItem(std::string("Iscrizioni da Archivio  SERIE ") +
                       (r.wanted ? std::string(1, r.wanted) : "auto"),
                   true);
    OpenNationalList(entries);
    sup::ConsoleWrite("", true);
    sup::WriteItem("Cognome          ");
    const std::string typed = common::EditLine(entries.in, 15);
    if (typed.empty()) return LeaveRegistration(entries);
    sup::ConsoleWrite("", true);
    r.search = common::SurnameSearchOf(typed, common::FirstWordLength(typed));
    r.search.first_word = MixedCase(r.search.first_word);
    OpenInternationalList(entries);
    const long long chosen = ArchiveCandidateList(entries);
    if (chosen == 0) continue;

    sup::ReadRecord(kListFile, chosen);
    ListRecordFields(entries);
    r.national = ListNumber(r.fields.national_text, 9999);
    r.k_factor = ListNumber(r.fields.k_text, 99);
    Form(entries);
    char letter = SectionOfRegistration(r, letter_at_start);
    if (!ConfirmSection(entries, letter)) continue;

    if (LoadSection(entries, letter) != common::SectionLoad::kLoaded) {
      sup::ConsoleWrite("", true);
      sup::WriteItem(std::string("PER LA SERIE  ") + letter + "  LE ISCRIZIONI SONO CHIUSE !");
      common::WaitAnyKey(entries.in);
      return LeaveRegistration(entries);
    }
    if (s.count >= common::kMaxRecords) {
      sup::ConsoleWrite("", true);
      sup::WriteItem(std::string("LA SERIE  ") + letter +
                     "  HA GIA' 254 ISCRITTI: ISCRIZIONE NON FATTA !");
      common::WaitAnyKey(entries.in);
      sup::ClearScreen();
      continue;
    }
    // A section that plans no rounds is asked them first, as its own menu asks them.
    if (AskPlannedRoundsWhileUnset(entries)) {
      sup::ClearScreen();
      ShowRegistered(entries, letter);
    }
    ShowAt(7, 70, "num." + sup::NumberText(s.count + 1) + " ");
    const int n = ++s.count;
    s.records[n] = common::RecordHead(r.fields.name, r.fields.place, r.fields.category);
    s.national[n] = r.national;
    s.k_factor[n] = r.k_factor;
    s.international[n] = r.fields.international_text;
    common::SaveSection(entries.code, s);
    ShowAt(23, 1, std::string(70, ' '));
  }
}

}  // namespace entries
