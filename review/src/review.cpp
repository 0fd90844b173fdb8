// Start-up, the program menu, the section load, the hand-over to ROUNDS and the error trap.
#include "review/review.h"

#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace review {

namespace {

using sup::SetStep;

// Steps 10 to 97. A missing configuration leaves no section names and no planned rounds: the
// sections can still be looked at.
Next StartUp(Review& v) {
  SetStep(20);
  common::StartFrame(v.date_text, v.config);
  common::RequireTournamentCode(v.code, 57);
  SetStep(90);
  common::ConfigFound found = common::ConfigFound::kMissing;
  try {
    found = common::LoadSectionConfig(v.code, v.config, common::ConfigTail::kReadAsFar);
  } catch (const sup::Error& error) {
    throw error.AtStep(92);  // within the five sections
  }
  if (found == common::ConfigFound::kMissing) {
    v.config = common::Config{};
  }
  SetStep(80);
  v.destination.Reset();
  return Next::kProgramMenu;
}

// Steps 5500 to 5510.
constexpr common::ReturnRules kBackToRounds{.step = 5500,
                                            .wait_row = 12,
                                            .wait_text = "Aspetta. ",
                                            .hand_over_step = 5510,
                                            .close_files = true,
                                            .clear_screen = true,
                                            .tidy_at_hand_over = true};

// Steps 3400 to 3437. A section without records or rounds is taken with nothing of the section
// before it left in memory.
void LoadSection(Review& v, char letter) {
  common::Section& s = v.section;
  ReadSection(v, letter, s);
  const bool swiss = common::SystemOf(s.title) == common::PairingSystem::kLimSwiss;
  v.system_name = swiss ? "Svizzero " : "Italosvizz. FSI";
  v.no_round = s.count == 0 || s.current_round == 0;
  v.model = RoundModel{};
  v.info.fill("");
}

Next ProgramMenu(Review& v) {
  SetStep(5470);
  v.section.letter = '=';
  v.model.round = 0;
  SetStep(5475);
  sup::ClearScreen();
  sup::MoveCursor(5, 20);
  sup::SetColour(15, 0);
  sup::WriteItem("PROGRAMMA  VISUALIZZAZIONE  TORNEO", true);
  SetStep(5476);
  sup::SetColour(7, 0);
  common::WriteAt(6, 1, kRule80);
  common::WriteAt(8, 30, "QUI SERIE - = -", true);
  SetStep(5477);
  common::WriteAt(12, 22, "(A B C D E) chiama SERIE", true);
  common::WriteAt(13, 1, kRule80);
  SetStep(5480);
  common::WriteAt(18, 6, "Sigla TORNEO:  ");
  sup::SetColour(15, 0);
  sup::WriteItem(v.code);
  SetStep(5481);
  sup::SetColour(7, 0);
  sup::WriteItem(" - Per uscire dal Programma   batti 0 (ZERO)", true);
  char key = 0;
  for (;;) {
    SetStep(5482);
    key = common::GetMenuKey(v.in)[0];
    if (key == '0') common::ReturnTo("ROUNDS", kBackToRounds);
    SetStep(5483);
    if (key >= 'A' && key <= 'E') break;
  }
  SetStep(5484);
  sup::ClearScreen();
  LoadSection(v, key);
  MoveRound(v, 1);
  return Next::kSectionMenu;
}

// Steps 21000 to 21020.
Next ErrorTrap(Review& v, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.resumes = v.section.letter != '=';
  rules.after_printer_fault = Next::kSectionMenu;
  rules.line.engine_words = true;
  return common::HandleError(v.in, v.destination, v.code, error, rules);
}

Next Dispatch(Review& v, Next next) {
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(v);
    case Next::kSectionMenu: return SectionMenu(v);
    case Next::kStandings: return RoundStandings(v);
    case Next::kRoundResults: return RoundResults(v);
    case Next::kIrregularPairings: return CheckIrregularPairings(v);
    case Next::kCrossTable: return CrossTable(v);
    case Next::kPlayerSheets: return PlayerSheets(v);
    case Next::kResultCards: return ResultCards(v);
  }
  return Next::kProgramMenu;
}

}  // namespace

void ReadSection(const Review& v, char letter, common::Section& s) {
  common::LoadRules rules;
  rules.refuse_paired = false;
  rules.keep_pairing = true;
  rules.drop_last_filler = false;
  rules.refuse_disabled = false;
  rules.read_ratings = false;
  // The header is read at step 100; the tables overflow, or the file ends, in the pairing
  // list at step 3425 and in the records at 3430.
  rules.header_step = 100;
  rules.count_step = 3425;
  rules.pairing_step = 3425;
  rules.records_step = 3430;
  try {
    common::LoadSection(v.code, v.config, letter, s, rules);
  } catch (const sup::Error& error) {
    if (common::IsSectionFileMissing(error)) throw error.AtStep(100);
    throw;
  }
}

int ReviewMain() {
  Review v;
  common::RunProgram(v, StartUp, Dispatch, ErrorTrap);
}

}  // namespace review
