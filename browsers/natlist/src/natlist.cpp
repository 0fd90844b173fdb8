// Start-up, the menu, the opening of the list, the hand-back to LAUNCHER and the error trap.
#include "natlist/natlist.h"

#include "common/menus.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natlist {

namespace {

using sup::SetStep;

constexpr const char* kStatus = "Zidazora Sistemi  Rel.   2011 ";
constexpr const char* kTitle = " PROGRAMMA PER CONSULTARE ARCHIVIO ELO ITALIA ";
constexpr int kTitleColumn = 15;
// Back to the start menu: every file closed and the screen cleared at step 5500.
constexpr common::ReturnRules kBackToLauncher{
    .step = 5500, .hand_over_step = 5510, .close_files = true, .clear_screen = true};
constexpr const char* kRowTemplate =
    "\\                          \\ ! \\     \\ \\\\ \\  \\ \\\\ \\\\ \\  \\   \\    \\  \\     \\";

Next StartUp(Natlist&) {
  SetStep(94);
  return Next::kMenu;
}

// Code, step and the record the lists read last, the error's text below; a key; then
// LAUNCHER. No error resumes the program.
Next ErrorTrap(Natlist& s, const sup::Error& error) {
  common::ErrorLineRules rules;
  rules.after_step = [&s] {
    sup::NextZone();
    sup::WriteItem(sup::NumberText(s.lists.record) + " ");
  };
  common::ShowErrorLine(error, rules);
  sup::CloseAllFiles();
  common::GetMenuKey(s.in);
  common::HandBackAfterError("LAUNCHER.EXE");
}

Next Dispatch(Natlist& s, Next next) {
  switch (next) {
    case Next::kMenu: return Menu(s);
    case Next::kSearch: return Search(s);
    case Next::kListEntry: return ListEntry(s);
    case Next::kListMenu: return ListMenu(s);
    case Next::kComplete:
    case Next::kWomen:
    case Next::kUnder:
    case Next::kOver: return RunList(s, next);
  }
  return Next::kMenu;
}

}  // namespace

void OpenNationalList(Natlist& s) {
  SetStep(9010);
  s.present =
      common::OpenRatingList(common::RatingList::kNational, common::kNationalListFile, kListFile);
  s.count = 0;
  if (!s.present) return;
  // A last part of at least half a record, a record without its line end, counts as one.
  const float records = static_cast<float>(sup::FileLength(kListFile)) /
                            static_cast<float>(common::kNationalRecordLength) +
                        0.5F;
  s.count = static_cast<long long>(records);
}

std::string ListRow(const std::string& birth) {
  const std::string record = sup::RecordText(kListFile);
  auto field = [](int f) { return sup::FieldText(kListFile, f); };
  return sup::FormatPicture(
      kRowTemplate, {record.substr(0, 28), field(common::kNationalSex), birth,
                     field(common::kNationalCategory), field(common::kNationalRating),
                     field(common::kNationalK), "", field(common::kNationalInternationalRating),
                     field(common::kNationalLastTournament), field(common::kNationalMemberCode)});
}

// Steps 5400-5510.
Next Menu(Natlist& s) {
  SetStep(5400);
  common::DrawFrame(kStatus, kTitle, kTitleColumn);
  OpenNationalList(s);
  SetStep(5420);
  static const common::MenuRow kRows[] = {
      {8, 20, "  L   =   Elenchi  iscritti FSI", 'L', true},
      {10, 20, "  C   =   Consulta Archivio FSI", 'C', true},
      {12, 20, "  U   =   Uscita dal programma", 'U', true},
      {18, 20, "  L'archivio contiene "},
  };
  common::DrawMenu(kRows);
  sup::WriteItem(sup::NumberText(s.count) + " ");
  sup::WriteItem(" iscritti.", true);
  // The list is only read here, never created: its absence is said, not hidden.
  if (!s.present) common::WriteAt(20, 20, "  MANCA ARCHIVIO DUDAVARA.TXT", true);
  for (;;) {
    switch (common::GetMenuKey(s.in)[0]) {
      case 'C': return Next::kSearch;
      case 'L': return Next::kListEntry;
      case 'U': common::ReturnTo("LAUNCHER.EXE", kBackToLauncher);
      default: break;
    }
  }
}

int NatlistMain() {
  Natlist s;
  common::RunProgram(s, StartUp, Dispatch, ErrorTrap);
}

}  // namespace natlist
