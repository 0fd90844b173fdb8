// Start-up, the program menu, the section load, the hand-over to ROUNDS and the error trap.
#include "review/review.h"

#include "common/files/section_file.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace review {

namespace {

using sup::SetStep;

// Steps 10 to 97. A missing configuration leaves no section names and no planned rounds: the
// sections can still be looked at.
Next StartUp(Review& review) {
  SetStep(20);
  common::StartFrame(review);
  common::RequireTournamentCode(review.code, 57);
  SetStep(90);
  // An error within the five sections at step 92; a file that cannot be opened at step 90.
  const common::ConfigFound found =
      common::LoadSectionConfig(review.code, review.config, common::ConfigTail::kReadAsFar, 92);
  if (found == common::ConfigFound::kMissing) {
    review.config = common::Config{};
  }
  SetStep(80);
  review.destination.Reset();
  return Next::kProgramMenu;
}

// Back to ROUNDS, the files closed and the screen cleared (steps 5500 to 5510).
constexpr common::ReturnRules kBackToRounds{.step = 5500,
                                            .wait_row = 12,
                                            .wait_text = "Aspetta. ",
                                            .hand_over_step = 5510,
                                            .close_files = true,
                                            .clear_screen = true,
                                            .tidy_at_hand_over = true};

// Steps 3400 to 3437. A section without records or rounds is taken with nothing of the section
// before it left in memory.
void LoadSection(Review& review, char letter) {
  common::Section& s = review.section;
  ReadSection(review, letter, s);
  const bool swiss = common::SystemOf(s.title) == common::PairingSystem::kLimSwiss;
  review.system_name = swiss ? "Svizzero " : "Italosvizz. FSI";
  review.no_round = s.count == 0 || s.current_round == 0;
  review.model = RoundModel{};
  review.info.fill("");
}

Next ProgramMenu(Review& review) {
  SetStep(5470);
  review.section.letter = '=';
  review.model.round = 0;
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
  sup::WriteItem(sup::ScreenName(review.code));
  SetStep(5481);
  sup::SetColour(7, 0);
  sup::WriteItem(" - Per uscire dal Programma   batti 0 (ZERO)", true);
  char key = 0;
  for (;;) {
    SetStep(5482);
    key = common::GetMenuKey(review.in)[0];
    if (key == '0') common::ReturnTo("ROUNDS", kBackToRounds);
    SetStep(5483);
    if (key >= 'A' && key <= 'E') break;
  }
  SetStep(5484);
  sup::ClearScreen();
  LoadSection(review, key);
  MoveRound(review, 1);
  return Next::kSectionMenu;
}

// The error screen; back to the section menu when a section is open (steps 21000 to 21020).
Next ErrorTrap(Review& review, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.resumes = review.section.letter != '=';
  rules.after_printer_fault = Next::kSectionMenu;
  rules.line.engine_words = true;
  return common::HandleError(review, error, rules);
}

Next Dispatch(Review& review, Next next) {
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(review);
    case Next::kSectionMenu: return SectionMenu(review);
    case Next::kStandings: return RoundStandings(review);
    case Next::kRoundResults: return RoundResults(review);
    case Next::kIrregularPairings: return CheckIrregularPairings(review);
    case Next::kCrossTable: return CrossTable(review);
    case Next::kPlayerSheets: return PlayerSheets(review);
    case Next::kResultCards: return ResultCards(review);
  }
  return Next::kProgramMenu;
}

}  // namespace

void ReadSection(const Review& review, char letter, common::Section& s) {
  // Any section, paired or not, with its pairing list kept. The file is opened and its header
  // read at step 100; the tables overflow, or the file ends, in the pairing list at step 3425
  // and in the records at 3430.
  constexpr common::SectionLoadRules kAnyRound{.open_step = 100,
                                               .header_step = 100,
                                               .count_step = 3425,
                                               .pairing_step = 3425,
                                               .records_step = 3430};
  common::LoadSectionFile(review.code, review.config, letter, s, kAnyRound);
}

int ReviewMain() {
  Review review;
  common::RunProgram(review, StartUp, Dispatch, ErrorTrap);
}

}  // namespace review
