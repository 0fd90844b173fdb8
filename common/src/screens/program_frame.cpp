/*
 * Carries a program from its start to its end: default names and date, the tournament code, the
 * section configuration, and the return to another program. Failures travel as sup::Error with a
 * step number that says where they arose. OutcomeOf sorts a caught error, and the caller then acts
 * on it with LeaveWithoutConfig, MoveReports or EndAfterError. The configuration is found by the
 * tournament code, so the code has to be loaded first.
 */
#include "common/screens/program_frame.h"

#include <vector>

#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

void StartFrame(TournamentFrame& frame) {
  frame.date_text = MakeDateText(sup::CurrentDate());
  for (int i = 1; i <= kSections; ++i)
    frame.config.names[i] = std::string(kDefaultSectionNames[i - 1]);
}

void RequireTournamentCode(std::string& code, int step) {
  sup::SetStep(step);
  bool valid = false;
  try {
    valid = LoadTournamentCode(&code);
  } catch (const sup::Error& error) {
    throw error.AtStep(step);
  }
  // Set again after loading, so that the error raised below carries this step.
  sup::SetStep(step);
  if (!valid) sup::Raise(sup::kFileNotFound);  // a code no file name may carry: no tournament
}

void RequireSectionConfig(std::string_view code, Config& config, int sections_only_step) {
  // An error within the five sections at step 92; a file that cannot be opened at step 90.
  const ConfigFound found = LoadSectionConfig(code, config, ConfigTail::kReadAsFar, 92);
  // Rethrown as its own type, which lets IsConfigMissing tell it from other errors with the same
  // number. Finding the sections only is not an error; it just moves the step.
  if (found == ConfigFound::kMissing) throw ConfigMissing(sup::LatestError().AtStep(90));
  if (found == ConfigFound::kSectionsOnly) sup::SetStep(sections_only_step);
}

void LoadTournamentAndConfig(std::string& code, Config& config, const StartSteps& steps) {
  RequireTournamentCode(code, steps.code_step);
  // The screen is cleared only once the code is good, so a failure there leaves the screen as it
  // was. A step of 0 skips the clearing.
  if (steps.clear_step != 0) {
    sup::SetStep(steps.clear_step);
    sup::ClearScreen();
  }
  RequireSectionConfig(code, config, steps.sections_only_step);
}

bool IsConfigMissing(const sup::Error& error) {
  // The type decides, not the error number, so pass the error by reference as caught; a copy made
  // as plain sup::Error would no longer be recognised.
  return dynamic_cast<const ConfigMissing*>(&error) != nullptr;
}

void LeaveWithoutConfig(InputState& in, std::string_view code, std::string_view own_way_back) {
  const std::string& starter = sup::StartedBy();
  // The program that started this one takes precedence; own_way_back serves when there is none.
  const std::string_view back = starter.empty() ? own_way_back : std::string_view(starter);
  const std::string lines[] = {
      "MANCA IL FILE " + sup::ScreenName(ConfigFileName(code)) + ", LA CONFIGURAZIONE DEL TORNEO",
      "",
      "Le 5 serie del torneo non sono ancora state confermate. Il file si crea nel",
      "programma ISCRIZIONI: Z = Configurazione delle 5 serie, poi C = Conferma.",
      "Questo programma torna indietro senza aver cambiato nulla.",
      ""};
  sup::ResetScrollRegion();
  sup::ClearScreen();
  int row = 10;
  for (const std::string& line : lines) {
    // The first line, on row 10, is bright and the others normal. The six lines end on row 15,
    // which puts the pause on row 16.
    sup::SetColour(row == 10 ? 15 : 7, 0);
    sup::MoveCursor(row++, 3);
    sup::ConsoleWrite(line, false);
  }
  sup::MoveCursor(row, 3);
  PauseForKey(in);
  sup::ClearScreen();
  HandBackAfterError(back, sup::Starter::kNone);
}

void HandOver(std::string_view program) {
  sup::RunProgram(program);
  sup::EndProgram(1);
}

void ReturnTo(std::string_view program, const ReturnRules& rules) {
  // Tidying runs either before or after the second step is set, which decides the step a failure
  // in it falls under: with steps 500 and 510, it is 510 when tidy_at_hand_over is set and 500
  // otherwise.
  const auto tidy = [&rules] {
    if (rules.close_files) sup::CloseAllFiles();
    if (rules.clear_screen) sup::ClearScreen();
  };
  sup::SetStep(rules.step);
  if (rules.wait_row != 0) ShowWait(rules.wait_row, rules.wait_text);
  if (!rules.tidy_at_hand_over) tidy();
  if (rules.hand_over_step != 0) sup::SetStep(rules.hand_over_step);
  if (rules.tidy_at_hand_over) tidy();
  HandOver(program);
}

void HandBackAfterError(std::string_view program, sup::Starter starter) {
  try {
    // An error is already being handled, so a second one from the start is swallowed and the
    // program ends with the prompt.
    sup::RunProgram(program, starter);
  } catch (const sup::Error&) {
  }
  sup::EndWithPrompt();
}

bool IsPrinterFault(const sup::Error& error) {
  const int code = error.code();
  // An error raised while printing counts whatever its number; the three device codes count even
  // without that flag.
  return error.printing() || code == sup::kDeviceTimeout || code == sup::kDeviceFault ||
         code == sup::kOutOfPaper;
}

void ShowRefusedPage(InputState& in, const sup::Error& error) {
  const std::vector<std::string> lines = sup::TakeRefusedPage();
  // With no page held back, the screen is left untouched.
  if (lines.empty()) return;
  sup::ResetScrollRegion();
  sup::SetColour(7, 0);
  sup::ClearScreen();
  sup::ConsoleWrite("STAMPA NON RIUSCITA: LA PAGINA SEGUE A VIDEO", true);
  sup::ConsoleWriteGlyphs(error.text(), true);
  sup::ConsoleWrite("", true);
  for (const std::string& line : lines) {
    // Pausing below row 23 lets the reader finish a screenful before it is cleared.
    if (sup::CursorRow() > 23) {
      PauseForKey(in);
      sup::ClearScreen();
    }
    // Report lines carry names read from files: a control byte shows as its glyph.
    sup::ConsoleWriteGlyphs(line, true);
  }
  PauseForKey(in);
}

void ShowErrorLine(const sup::Error& error, const ErrorLineRules& rules) {
  const std::string code = sup::NumberText(error.code()) + " ";
  const std::string step = sup::NumberText(error.line()) + " ";
  if (rules.engine_words) {
    sup::ClearScreen();
    sup::WriteItem("ERRORE MOTORE N'" + code + "IN LINEA N'" + step);
  } else {
    sup::WriteItem(code);
    sup::NextZone();
    sup::WriteItem(step);
  }
  // Runs before the line is ended, so what it writes can stand beside the numbers.
  if (rules.after_step) rules.after_step();
  sup::ConsoleWrite("", true);
  // The text may name a file, whose name shows byte for byte.
  if (!error.text().empty()) sup::ConsoleWriteGlyphs(error.text(), true);
}

std::string PrintStoppedNotice(const sup::Error& error) {
  return "Stampa interrotta: errore " + sup::NumberText(error.code()) + " - destinazione VIDEO";
}

TrapOutcome OutcomeOf(const sup::Error& error, bool resumes,
                      std::optional<TrapOutcome> bad_file_number) {
  // The order matters. A missing configuration is reported even when the program does not resume,
  // and the caller's choice for a bad file number comes before the printer test. Out of paper
  // gives kPrinterFault only if resumes is true, otherwise kEnd.
  if (IsConfigMissing(error)) return TrapOutcome::kConfigMissing;
  if (!resumes) return TrapOutcome::kEnd;
  if (bad_file_number && error.code() == sup::kBadFileNumber) return *bad_file_number;
  return IsPrinterFault(error) ? TrapOutcome::kPrinterFault : TrapOutcome::kEnd;
}

bool MoveReports(InputState& in, PrintDestination& destination, std::string_view code,
                 const sup::Error& error, AfterPrinterFault after) {
  // The refused page is shown before the destination changes, so its lines can be read first.
  // False comes back only when selecting the next destination fails.
  ShowRefusedPage(in, error);
  switch (after) {
    case AfterPrinterFault::kNextDestination: try { destination.Select(code);
      } catch (const sup::Error&) {
        return false;  // the print file cannot be opened either
      }
      return true;
    // Closes all files first, then falls through to the same reset as kScreen.
    case AfterPrinterFault::kScreenAnew: sup::CloseAllFiles(); [[fallthrough]];
    case AfterPrinterFault::kScreen: destination.Reset(); return true;
  }
  return true;
}

void EndAfterError(const sup::Error& error, const ErrorLineRules& rules) {
  ShowErrorLine(error, rules);
  sup::EndWithPrompt();
}

}  // namespace common
