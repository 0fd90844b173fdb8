// Start-up, the program menu, the hand-over to the other programs and the error trap.
#include "finals/finals.h"

#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace finals {

namespace {

using sup::SetStep;

// Steps 20 to 41: what needs no file.
void StartUp(Finals& finals) {
  SetStep(28);
  common::StartFrame(finals);
  SetStep(41);
  finals.variant = Variant::kStartUp;
}

// The tournament code and the configuration read, the screen as destination; then the program
// menu (steps 20 to 80).
Next StartSequence(Finals& finals) {
  SetStep(20);
  StartUp(finals);
  common::LoadTournamentAndConfig(finals.code, finals.config,
                                  {.code_step = 65, .clear_step = 75, .sections_only_step = 94});
  SetStep(80);
  finals.destination.Reset();
  return Next::kProgramMenu;
}

// Back to ROUNDS after a wait message (steps 5500 to 5510).
constexpr common::ReturnRules kBackToRounds{
    .step = 5500, .wait_row = 10, .wait_text = "Aspetta.", .hand_over_step = 5510};

// Steps 21000 to 21010. Expected missing files were handled where they occur.
Next ErrorTrap(Finals& finals, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.own_way_back = "ROUNDS";
  // The report starts again from its menu on the next destination.
  rules.after_printer_fault = finals.section_accepted ? Next::kSectionMenu : Next::kProgramMenu;
  // The last two places of the standings and the last record, where they exist.
  rules.line.after_step = [&finals] {
    std::string tail;
    // Without an accepted section the tail stays empty, so the error line never indexes records or
    // standings that may not belong to a section.
    if (finals.section_accepted) {
      const int n = finals.section.count;
      // Each place is checked against the standings' own count, which can differ from the
      // section's. With n = 40 and 40 places this adds the players of places 40 and 39; with n =
      // 1, place 0 fails the lower bound and only place 1 is added.
      for (int p : {n, n - 1})
        if (p >= 1 && p <= finals.standings.count && finals.standings.player[p] != 0)
          tail += static_cast<char>(finals.standings.player[p]);
      // Records count from 1, so n itself is the last one.
      if (n >= 1) tail += finals.section.records[n];
    }
    sup::NextZone();
    sup::FitItem(tail.size());
    sup::ConsoleWriteGlyphs(tail, false);
  };
  return common::HandleError(finals, error, rules);
}

Next Dispatch(Finals& finals, Next next) {
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(finals, false);
    // Differs from the entry above only in keeping the section letter, which lets the operator
    // reopen the section in memory without a new load.
    case Next::kProgramMenuKeep: return ProgramMenu(finals, true);
    case Next::kSectionMenu: return ShowSectionMenu(finals);
    case Next::kSectionMenuOne: return SectionMenuOne(finals);
    case Next::kSectionMenuTwo: return SectionMenuTwo(finals);
    case Next::kStandingsReport: return FinalStandingsReport(finals);
    case Next::kVariantMenu: return ChooseStandingsVariant(finals);
  }
  return Next::kProgramMenu;
}

// Only the text is here: the keys are acted on in ProgramMenu's loop, so a change to one needs the
// same change in the other.
const std::vector<std::string> kKeyLines = {
    "F  =  Programma tabulato FIDE", "S  =  Programma resoconto FSI",
    "L  =  Immissione e controllo ELO serie A B",
    "V  =  Per rivedere o ristampare turni e classifiche precedenti",
    "0  =  Per retrocedere a programma Turni e Iscrizioni"};

}  // namespace

void Output(Finals& finals, std::string_view line) {
  finals.destination.OutputLine(line, finals.in);
}

void ShowWait() { common::ShowWait(10, "Aspetta."); }

const char* VariantText(Variant variant) {
  switch (variant) {
    case Variant::kStartUp: return "ITAL-cfrclass";
    case Variant::kItalianComparison: return "ITAL-cfrclas";
    case Variant::kItalianPerformance: return "ITAL-perform";
    case Variant::kFide: return "FIDE-patta se forf.";
  }
  return "";
}

Next ProgramMenu(Finals& finals, bool keep_section) {
  SetStep(5470);
  // '=' equals no menu key, so the next section chosen is read from its file even if it is the one
  // already in memory.
  if (!keep_section) finals.section.letter = '=';
  SetStep(5475);
  sup::ClearScreen();
  sup::MoveCursor(3, 21);
  sup::SetColour(15, 0);
  sup::WriteItem("ULTIMO TURNO E ");
  sup::WriteItem("CLASSIFICA");
  sup::WriteItem(" FINALE", true);
  sup::SetColour(7, 0);
  SetStep(5477);
  sup::WriteItem(common::kRule78, true);
  common::ProgramMenuBody(finals.code, finals.config, kKeyLines);
  SetStep(5478);
  common::ShowCodeInPlay(20, finals.code, true);
  SetStep(5480);
  char key = 0;
  for (;;) {
    common::GetMenuKey(finals.in);
    key = finals.in.key[0];
    if (key == '0') common::ReturnTo("ROUNDS", kBackToRounds);
    if (key == 'L') common::HandOver("NATRATE");
    if (key == 'V') common::HandOver("REVIEW");
    if (key == 'S') common::HandOver("LEDGER");
    // F passes this range as well, though it is no section; it is taken out below, before a
    // section is loaded.
    if (key >= 'A' && key <= 'F') break;
  }
  SetStep(5485);
  sup::ClearScreen();
  common::Section& s = finals.section;
  // The section in memory is reused with its standings flag untouched. The section menu opens only
  // in the last planned round: with 5 planned, round 5 goes on, while round 4 returns to the
  // program menu, which forgets the letter.
  if (key == s.letter)
    return s.current_round != s.planned_rounds ? Next::kProgramMenu : Next::kSectionMenu;
  if (key == 'F') {
    SetStep(5488);
    common::HandOver("INTRATE");
  }
  SetStep(5490);
  // The letter is set before the load succeeds; on failure the return to the program menu puts it
  // back to '='.
  s.letter = key;
  if (!LoadSection(finals, key)) return Next::kProgramMenu;
  SetStep(5497);
  // Any standings held so far are those of the previous section, so they must count as not
  // computed.
  finals.standings_computed = false;
  return Next::kSectionMenu;
}

// The state lives here for the whole run, shared by the three routines passed on. RunProgram does
// not come back, hence no return value.
int FinalsMain() {
  Finals finals;
  common::RunProgram(finals, StartSequence, Dispatch, ErrorTrap);
}

}  // namespace finals
