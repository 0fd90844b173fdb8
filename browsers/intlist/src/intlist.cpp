// Start-up, the menu, the hand-back to LAUNCHER and the error trap.
#include "intlist/intlist.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/files/rating_list.h"
#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace intlist {

namespace {

using sup::SetStep;

constexpr const char* kStatus = "Zidazora Sistemi  Rel.     2013 ";
constexpr const char* kTitle = " PROGRAMMA PER CONSULTARE ARCHIVIO ELO  FIDE ";
constexpr int kTitleColumn = 12;
// The title row from the title's column to the one before the frame's right border.
constexpr size_t kTitleRoom = sup::kColumns - kTitleColumn;
constexpr std::string_view kCutMark = "...";
// Back to the start menu: every file closed and the screen cleared at step 5500.
constexpr common::ReturnRules kBackToLauncher{
    .step = 5500, .hand_over_step = 5510, .close_files = true, .clear_screen = true};

// The year, the working folder and the sorted list ready before the menu (steps 10-94).
Next StartUp(Intlist& intlist) {
  SetStep(52);
  const std::string date = sup::CurrentDate();  // "MM-DD-YYYY"
  intlist.year_text = "20" + date.substr(date.size() - 2);
  SetStep(85);
  sup::RunCommand("ECHO %CD% > CARTELLA");
  sup::File folder(kFolderFile, sup::FileMode::kInput, 5);
  intlist.folder = folder.ReadField();
  folder.Close();
  if (const char* failure = SortInternationalList(intlist)) {
    sup::ClearScreen();
    sup::WriteItem(std::string(failure) + ": classifiche non disponibili", true);
    common::GetMenuKey(intlist.in);
  }
  SetStep(94);
  return Next::kProgramMenu;
}

// The length in records of the sorted copy, or of the list itself when the copy is not its
// sort (an older list's, or one left without the list): the count is always the list's. A
// missing file is not created.
float RecordCount(const Intlist& intlist) {
  SetStep(5410);
  const char* counted =
      intlist.sorted ? common::kSortedInternationalListFile : common::kInternationalListFile;
  if (!common::OpenRatingList(common::RatingList::kInternational, counted, 4)) return 0;
  const float count = static_cast<float>(sup::FileLength(4)) /
                      static_cast<float>(common::kInternationalRecordLength);
  sup::CloseFile(4);
  return count;
}

// The title text with the working folder as the screen shows its name; a folder too long for
// the row keeps its end, the part that tells one folder from another, after a mark that it was
// cut. The room counts the characters shown, so a cut never splits one.
std::string TitleText(const std::string& path) {
  const std::string title = kTitle;
  const std::string folder = sup::ScreenName(path);
  const size_t room = kTitleRoom - title.size();
  if (folder.size() <= room) return title + folder;
  return title + std::string(kCutMark) + folder.substr(folder.size() - (room - kCutMark.size()));
}

Next ErrorTrap(Intlist& intlist, const sup::Error& error) {
  common::ShowErrorLine(error);
  sup::CloseAllFiles();
  common::GetMenuKey(intlist.in);
  common::HandBackAfterError("LAUNCHER.EXE");
}

Next Dispatch(Intlist& intlist, Next next) {
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(intlist);
    case Next::kConversion: return Conversion(intlist);
    case Next::kSearch: return Search(intlist);
    case Next::kRankings: return Rankings(intlist);
  }
  return Next::kProgramMenu;
}

}  // namespace

const char* SortInternationalList(Intlist& intlist) {
  SetStep(950);
  intlist.sorted = sup::RunCommand("SORT  /R /+46 WRLST3.TXT /O SORTFIDE");
  if (intlist.sorted || sup::FileMissing(common::kInternationalListFile)) return nullptr;
  // The sort reads the whole list before it writes the copy: a list that opens for reading is
  // a copy that could not be written.
  sup::CloseFile(kListFile);  // an open number would refuse the open for a reason of its own
  try {
    if (std::optional<sup::File> list =
            sup::File::TryInput(common::kInternationalListFile, kListFile))
      list->Close();
  } catch (const sup::Error&) {
    return kListUnreadable;
  }
  return kSortFailed;
}

// The program menu: search, rankings, the conversion of a new list, exit (steps 5400-5510).
Next ProgramMenu(Intlist& intlist) {
  SetStep(5402);
  common::DrawFrame(kStatus, TitleText(intlist.folder), kTitleColumn);
  const float count = RecordCount(intlist);
  SetStep(5420);
  const std::string rule = std::string(common::kRule78).substr(0, 66);
  common::DrawMenu({
      {7, 10, "  C   =   Consulta Archivio ", 'C', true},
      {9, 10, "  L   =   LETTURA CLASSIFICHE (over under femm ecc.)", 'L', true},
      {11, 10, "  U   =   Uscita dal programma", 'U', true},
      {15, 8, rule, 0, true},
      {17, 8, "sft 5 (%) = Legge *FRL*.TXT (FIDE)  e crea WRLST3.TXT per DAZIV", '%', true},
      {18, 8, rule, 0, true},
      {21, 12, "L'Archivio contiene num. " + sup::NumberText(count) + " giocatori", 0, true},
  });
  SetStep(5476);
  for (;;) {
    const std::string key = sup::WaitKeys(1);
    switch (key[0]) {
      case '%': return Next::kConversion;
      case 'C':
      case 'c': return Next::kSearch;
      case 'L':
      case 'l': return Next::kRankings;
      case 'U':
      case 'u':
      case sup::kEscape: common::ReturnTo("LAUNCHER.EXE", kBackToLauncher);
      default: break;
    }
  }
}

int IntlistMain() {
  Intlist intlist;
  common::RunProgram(intlist, StartUp, Dispatch, ErrorTrap);
}

}  // namespace intlist
