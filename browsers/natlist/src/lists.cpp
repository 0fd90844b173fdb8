// The complete, women, under and over lists, shown page by page in file order, and the text
// files of the last three.
#include "common/print/list_pages.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natlist {

namespace {

using sup::SetStep;

constexpr const char* kColumnLine =
    " Cognome, nome         Prov.sex nasc  ctg  elo  K    Fide   Ult.T   cod. ";

// What one list is: its heading, its test and its text file.
struct ListRun {
  Next list;
  std::string heading;
  std::string file_name;  // empty: the list goes to the screen only
  std::string limit;      // under and over lists
  const char* count_tail = " TROVATI        S = Stampa file TXT";
};

// The four-digit birth year of the record in hand: the two-digit year of its birth date,
// in the current century unless it lies after the current year.
std::string BirthYear(const ListsState& l, const std::string& birth) {
  const std::string yy = sup::RightPart(birth, 2);
  return (sup::CompareText(yy, l.year2) > 0 ? "19" : "20") + yy;
}

// Whether the record in hand belongs to the list; `birth` is then the text of its row's
// columns 32-38.
bool Listed(const ListsState& l, const ListRun& run, std::string* birth) {
  const std::string date = sup::FieldText(kListFile, common::kNationalBirth);
  *birth = date + " ";
  switch (run.list) {
    case Next::kWomen: return sup::FieldText(kListFile, common::kNationalSex) == "F";
    case Next::kUnder:
    case Next::kOver: {
      const std::string year = BirthYear(l, date);
      *birth = year + "   ";
      if (sup::CompareText(date, "0") < 0) return false;
      const double bound = sup::TextNumber(l.year4) - sup::TextNumber(run.limit);
      const double born = sup::TextNumber(year);
      return run.list == Next::kUnder ? born >= bound : born <= bound;
    }
    default: return true;
  }
}

// Steps 30290-30292 and 30390-30392: the limit edited in place of the one kept. Only digits
// are taken, since the limit becomes part of the text file's name.
void EditLimit(Natlist& natlist, const char* prompt, std::string& kept) {
  sup::ClearScreen();
  common::WriteAt(5, 5, prompt, false);
  kept = common::EditLine(
      natlist.in, 2, kept,
      common::EditRules{.upper_case = true, .any_byte = true, .digits_only = true});
}

ListRun MakeRun(Natlist& natlist, Next list) {
  ListRun run{};
  run.list = list;
  switch (list) {
    case Next::kComplete:
      SetStep(30100);
      run.heading = "ELENCO  COMPLETO";
      break;
    case Next::kWomen:
      SetStep(30200);
      run.heading = "ELENCO SOLO DONNE";
      run.file_name = "FSIFEM.TXT";
      break;
    case Next::kUnder:
      SetStep(30290);
      EditLimit(natlist, "Immettere il limite UNDER desiderato: ", natlist.lists.under_limit);
      run.limit = natlist.lists.under_limit;
      run.heading = "ELENCO  UNDER " + run.limit + " ELO FSI ";
      run.file_name = "FSIU" + run.limit + ".TXT";
      break;
    default:
      SetStep(30390);
      EditLimit(natlist, "Immettere il limite OVER  desiderato: ", natlist.lists.over_limit);
      run.limit = natlist.lists.over_limit;
      run.heading = "ELENCO  OVER  " + run.limit + " ELO FSI ";
      run.file_name = "FSIO" + run.limit + ".TXT";
      run.count_tail = " TROVATI          S = Stampa file TXT";
      break;
  }
  return run;
}

// The list on the screen, 17 rows a page; false when the operator left it at a page prompt.
bool ScreenRun(Natlist& natlist, const ListRun& run, long long* found) {
  common::ShowListHeading(run.heading);
  OpenNationalList(natlist);
  natlist.lists.record = 0;
  *found = 0;
  std::string birth;
  for (long long r = 1; r <= natlist.count; ++r) {
    sup::ReadRecord(kListFile, ++natlist.lists.record);
    if (!Listed(natlist.lists, run, &birth)) continue;
    ++*found;
    sup::ConsoleWriteGlyphs(ListRow(birth), true);
    if (sup::CursorRow() >= common::kListPageEndRow &&
        !common::ListPagePrompt(natlist.in, run.heading, kTextFile))
      return false;
  }
  return true;
}

// The same rows into the list's text file under the heading and the column line; nothing is
// shown.
void FileRun(Natlist& natlist, const ListRun& run) {
  const int step = run.list == Next::kWomen ? 30201 : run.list == Next::kUnder ? 30300 : 30400;
  SetStep(step);
  sup::File text(run.file_name, sup::FileMode::kOutput, kTextFile);
  text.WriteText(run.heading, true);
  text.WriteText("", true);
  text.WriteText(kColumnLine, true);
  OpenNationalList(natlist);
  natlist.lists.record = 0;
  std::string birth;
  for (long long r = 1; r <= natlist.count; ++r) {
    sup::ReadRecord(kListFile, ++natlist.lists.record);
    if (Listed(natlist.lists, run, &birth)) text.WriteText(ListRow(birth), true);
  }
  // A file that cannot be put in place is the file run's error, not the list's.
  SetStep(step);
  text.Close();
}

}  // namespace

// Step 29800: the year texts of today, kept until "L" is pressed again.
Next ListEntry(Natlist& natlist) {
  SetStep(120);
  sup::ClearScreen();
  sup::MoveCursor(5, 1);
  const std::string date = sup::CurrentDate();
  natlist.lists.year2 = sup::RightPart(date, 2);
  natlist.lists.year4 = sup::RightPart(date, 4);
  return Next::kListMenu;
}

// The list menu: the complete list, women only, under or over an age (step 30000).
Next ListMenu(Natlist& natlist) {
  SetStep(30000);
  sup::ClearScreen();
  static const common::MenuRow kRows[] = {
      {2, 20, "ELENCO  ISCRITTI FSI", 0, true},
      {10, 20, "ELENCO COMPLETO . . . . . 1", '1', true},
      {12, 20, "ELENCO SOLO DONNE . . . . 2", '2', true},
      {14, 20, "ELENCO UNDER ?? . . . . . 3", '3', true},
      {16, 20, "ELENCO OVER ??  . . . . . 4", '4', true},
      {20, 20, "TORNA     . . . . . . . . 0", '0', true},
  };
  common::DrawMenu(kRows);
  for (;;) {
    switch (common::GetMenuKey(natlist.in)[0]) {
      case '0': return Next::kProgramMenu;
      case '1': return Next::kComplete;
      case '2': return Next::kWomen;
      case '3': return Next::kUnder;
      case '4': return Next::kOver;
      default: break;
    }
  }
}

// Steps 30100-30480: the list on the screen, then its count and, on "S", its text file.
Next RunList(Natlist& natlist, Next list) {
  const ListRun run = MakeRun(natlist, list);
  long long found = 0;
  if (!ScreenRun(natlist, run, &found)) return Next::kListMenu;
  if (run.file_name.empty()) {
    common::GetMenuKey(natlist.in);
    return Next::kListMenu;
  }
  common::EndLine();
  sup::ConsoleWrite(sup::NumberText(found) + " " + run.count_tail, true);
  if (common::GetMenuKey(natlist.in)[0] == 'S') FileRun(natlist, run);
  return Next::kListMenu;
}

}  // namespace natlist
