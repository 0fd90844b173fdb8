// The rankings of the sorted list: absolute, women, under and over an age, for Italy only or
// for every federation, shown 17 rows a page and written at the same time to a text file.
#include "common/files/rating_list.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace intlist {

namespace {

using sup::SetStep;

constexpr const char* kToggleTexts[] = {"Ital.", "tutti"};
constexpr const char* kAbsoluteColumns =
    "         Cognome, nome                      naz. rating games  bird   FL. K";
constexpr const char* kOtherColumns =
    "        Cognome, nome         stato  rating games   bird   FL. K";

enum class Kind { kAbsolute, kWomen, kUnder, kOver };

struct Ranking {
  Kind kind;
  std::string heading;
  std::string file_name;
  int open_step;
  double year_bound = 0;  // under and over: the current year less the limit
};

// The ranking's heading over a cleared screen (steps 30540-30545).
void ShowListHeading(const Ranking& r) {
  sup::ClearScreen();
  common::WriteAt(1, 20, r.heading, true);
  sup::ConsoleWrite(common::kRule78, true);
}

// Steps 30500-30530: true to go on, false when ESC abandons the ranking.
bool ListPagePrompt(Intlist& intlist, const Ranking& r) {
  sup::MoveCursor(23, 1);
  sup::ConsoleWrite(common::kRule78, true);
  sup::MoveCursor(24, 1);
  sup::ConsoleWrite("    A = AVANTI              ESC = ESCI", false);
  for (;;) {
    const std::string key = common::GetMenuKey(intlist.in);
    if (key == "A") {
      ShowListHeading(r);
      return true;
    }
    if (key[0] == sup::kEscape && key.size() == 1) return false;
  }
}

// Steps 4100-4110: a key pauses; ESC as the next key abandons, any other goes on. The poll
// never waits: it runs once for every record of the list.
bool PauseOrAbort(Intlist& intlist) {
  if (sup::ReadKey().empty()) return true;
  const std::string key = common::GetMenuKey(intlist.in);
  if (key.size() == 1 && key[0] == sup::kEscape) return false;
  return true;
}

bool Passes(const Ranking& r, std::string_view record) {
  switch (r.kind) {
    case Kind::kAbsolute: return true;
    case Kind::kWomen: return record[60] == 'w';
    case Kind::kUnder:
    case Kind::kOver: {
      const double year = sup::TextNumber(record.substr(56, 4));
      if (year == 0) return false;
      return r.kind == Kind::kUnder ? year >= r.year_bound : year <= r.year_bound;
    }
  }
  return false;
}

std::string Row(long long record_number, std::string_view record) {
  const std::string number = sup::NumberText(record_number);
  std::string position = std::string(36, ' ') + number;
  position = position.substr(position.size() - 6) + "  ";
  auto field = [&](size_t at, size_t width) { return std::string(record.substr(at, width)); };
  return sup::FormatPicture(
      kRowTemplate, {position, field(8, 32), field(40, 2), field(42, 3), field(45, 4), field(49, 3),
                     field(52, 8), field(60, 2), field(62, 2)});
}

// The ranking run: the heading, the text file, every record of the sorted copy.
void RunRanking(Intlist& intlist, const Ranking& r) {
  ShowListHeading(r);
  SetStep(r.open_step + 1);
  sup::File ranking(r.file_name, sup::FileMode::kOutput, 3);
  ranking.WriteText(r.heading, true);
  ranking.WriteText("", true);
  ranking.WriteText(r.kind == Kind::kAbsolute ? kAbsoluteColumns : kOtherColumns, true);
  SetStep(r.open_step + 2);
  // A sorted copy that is not the sort of the list on disk is stale: it ranks nobody.
  long long records = 0;
  if (intlist.sorted && common::OpenRatingList(common::RatingList::kInternational,
                                               common::kSortedInternationalListFile, kListFile)) {
    const long long length = sup::FileLength(kListFile);
    records =
        (length + common::kInternationalRecordLength - 1) / common::kInternationalRecordLength;
  }
  const bool all = intlist.rankings.all_federations;
  for (long long n = 1; n <= records; ++n) {
    sup::ReadRecord(kListFile, n);
    const std::string_view record = sup::RecordView(kListFile);
    if (Passes(r, record) && (all || record.substr(42, 3) == "ITA")) {
      const std::string row = Row(n, record);
      sup::ConsoleWriteGlyphs(row, true);
      ranking.WriteText(row, true);
    }
    // Left at a prompt, the file keeps the rows written so far.
    if (sup::CursorRow() >= 20) {
      if (!ListPagePrompt(intlist, r)) return ranking.Close();
    } else if (r.kind != Kind::kAbsolute && !PauseOrAbort(intlist)) {
      return ranking.Close();
    }
  }
  ranking.Close();
  sup::CloseFile(kListFile);
  common::GetMenuKey(intlist.in);
}

// Steps 30290-30292 and 30390-30392: the limit, kept for the next time.
void AskLimit(Intlist& intlist, std::string& limit, const char* prompt) {
  sup::ClearScreen();
  common::WriteAt(5, 5, prompt);
  // The limit becomes part of a file name: digits only.
  common::EditRules rules = kEdit;
  rules.digits_only = true;
  limit = common::EditLine(intlist.in, 2, limit, rules);
}

}  // namespace

// Step 30000, and the toggle step 29900.
Next Rankings(Intlist& intlist) {
  SetStep(30000);
  RankingsState& k = intlist.rankings;
  const std::string toggle = kToggleTexts[k.all_federations];
  sup::ClearScreen();
  common::WriteAt(2, 20, "LETTURA CLASSIFICHE", true);
  common::EndLine();
  common::WriteAt(
      4, 1, "Ogni volta che si legge una classifica, si produce automaticamente un file con", true);
  common::WriteAt(5, 1, "suffisso .TXT uguale al tipo e alla lunghezza della classifica letta.",
                  true);
  common::DrawMenu({
      {10, 20, "ASSOLUTA  . . . . . . . . 1", '1', true},
      {12, 20, "FEMMINILE . . . . . . . . 2", '2', true},
      {14, 20, "UNDER ??  . . . . . . . . 3", '3', true},
      {16, 20, "OVER  ??  . . . . . . . . 4", '4', true},
      {18, 20, "Tutti o solo Italia   . . 5  " + toggle, '5', true},
      {20, 20, "TORNA     . . . . . . . . 0", '0', true},
  });
  const double year = sup::TextNumber(intlist.year_text);
  for (;;) {
    const std::string key = common::GetMenuKey(intlist.in);
    if (key.size() != 1) continue;
    switch (key[0]) {
      case '0': return Next::kProgramMenu;
      case '1':
        RunRanking(intlist,
                   {Kind::kAbsolute, "CLASSIFICA ASSOLUTA ELO FIDE " + toggle, "ASS.TXT", 30100});
        return Next::kRankings;
      case '2':
        RunRanking(intlist,
                   {Kind::kWomen, "CLASSIFICA FEMMINILE ELO FIDE " + toggle, "FEM.TXT", 30200});
        return Next::kRankings;
      case '3':
        SetStep(30290);
        AskLimit(intlist, k.under_limit, "Immettere il limite UNDER desiderato: ");
        RunRanking(intlist,
                   {Kind::kUnder, "CLASSIFICA UNDER " + k.under_limit + " ELO FIDE " + toggle,
                    "U" + k.under_limit + ".TXT", 30300, year - sup::TextNumber(k.under_limit)});
        return Next::kRankings;
      case '4':
        SetStep(30390);
        AskLimit(intlist, k.over_limit, "Immettere il limite OVER  desiderato: ");
        RunRanking(intlist,
                   {Kind::kOver, "CLASSIFICA OVER " + k.over_limit + " ELO FIDE " + toggle,
                    "O" + k.over_limit + ".TXT", 30400, year - sup::TextNumber(k.over_limit)});
        return Next::kRankings;
      case '5':
        SetStep(29900);
        k.all_federations = !k.all_federations;
        return Next::kRankings;
      default: break;
    }
  }
}

}  // namespace intlist
