// The international data file: international codes and birth dates, read at every load,
// written whole, and typed by hand for one player.
#include <optional>

#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

using sup::SetStep;

constexpr int kCodeLength = 8;
constexpr int kBirthDateLength = 8;

}  // namespace

std::string InternationalDataFileName(std::string_view code, char letter) {
  return std::string(code) + "." + std::string(1, letter) + "CO";
}

// Steps 112 to 116. The lines a short file holds are kept; the players after its end get
// "-" for both values, so that completing the file never loses a code already there. A file
// that is there but cannot be opened or read raises its error: it is never written anew.
bool LoadInternationalData(Intrate& intrate) {
  const common::Section& s = intrate.section;
  for (int i = 0; i <= kMaxPlayers; ++i)
    intrate.table.codes[i] = intrate.table.birth_dates[i] = kUnknown;
  intrate.table.codes[0].clear();
  intrate.table.birth_dates[0].clear();
  SetStep(112);
  std::optional<sup::File> file =
      sup::File::TryInput(InternationalDataFileName(intrate.code, s.letter), 3);
  if (!file) return false;
  SetStep(114);
  bool whole = true;
  try {
    for (int i = 1; i <= s.count; ++i) {
      if (file->AtEnd()) {
        whole = false;
        break;
      }
      std::string code = file->ReadField();
      std::string date = file->ReadField();
      // A last line cut short: the file ends before it, and its player is completed as
      // the players past the end are.
      if (file->EndedInsideLine()) {
        whole = false;
        break;
      }
      intrate.table.codes[i] = std::move(code);
      intrate.table.birth_dates[i] = std::move(date);
    }
  } catch (const sup::Error& error) {
    // A file that ends early is completed; one whose read fails is no short file.
    if (error.code() != sup::kInputPastEnd) throw;
    whole = false;
  }
  file->Close();
  return whole;
}

bool SaveInternationalData(Intrate& intrate) {
  if (intrate.report_flag == kReportWritten) return false;
  const common::Section& s = intrate.section;
  sup::File file(InternationalDataFileName(intrate.code, s.letter), sup::FileMode::kOutput, 3);
  for (int i = 1; i <= s.count; ++i)
    file.WriteText("\"" + intrate.table.codes[i] + "\",\"" + intrate.table.birth_dates[i] + "\"",
                   true);
  file.Close();
  return true;
}

// One player per run; an empty answer keeps the value shown. The file is written at the end
// even when nothing changed.
Next EnterInternationalData(Intrate& intrate) {
  // A hang-up writes the answers given, as the end of the entry does.
  sup::OnLeave leave([&intrate] { SaveInternationalData(intrate); });
  SetStep(7000);
  common::ShowTitleAndRule(15, "IMMISSIONE CODICE FIDE E DATA NASCITA");
  if (const std::optional<int> player =
          common::AskPlayer(intrate.in, intrate.section, kFindRules)) {
    const int p = *player;
    sup::MoveCursor(11, 15);
    sup::WriteItem("Cod.FIDE: ");
    common::WriteTextItem(intrate.table.codes[p]);
    sup::NextZone();
    sup::WriteItem("Data nasc.:");
    common::WriteTextItem(intrate.table.birth_dates[p]);
    common::WriteAt(13, 1, "CODICE FIDE  :   ");
    const std::string code = common::EditLine(intrate.in, kCodeLength);
    if (!code.empty()) intrate.table.codes[p] = code;
    common::WriteAt(13, 35, "DATA DI NASCITA  (AAAAmmGG): ");
    const std::string birth_date = common::EditLine(intrate.in, kBirthDateLength);
    if (!birth_date.empty()) intrate.table.birth_dates[p] = birth_date;
  }
  SetStep(7090);
  if (!SaveInternationalData(intrate)) intrate.menu_notice = kNotSavedNotice;
  return Next::kProgramMenu;
}

}  // namespace intrate
