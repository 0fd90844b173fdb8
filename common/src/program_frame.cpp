/*
 * Common start and exit steps of the programs: default settings, loading the tournament code and
 * its section configuration, and passing control to another program. The code must be loaded first
 * because the configuration is looked up by it. Load failures leave as sup::Error with a step
 * number chosen here.
 */
#include "common/program_frame.h"

#include "support/support.h"

namespace common {

void StartFrame(std::string& date_text, Config& config) {
  date_text = MakeDateText(sup::CurrentDate());
  for (int i = 1; i <= kSections; ++i) config.names[i] = std::string(kDefaultSectionNames[i - 1]);
}

void RequireTournamentCode(std::string& code, int step) {
  sup::SetStep(step);
  bool valid = false;
  try {
    valid = LoadTournamentCode(&code);
  } catch (const sup::Error& error) {
    // Keeps the error code but reports the caller's step, whatever step the load had reached.
    throw sup::Error(error.code(), step);
  }
  sup::SetStep(step);
  if (!valid) sup::Raise(sup::kFileNotFound);  // a code no file name may carry: no tournament
}

void RequireSectionConfig(std::string_view code, Config& config, int sections_only_step) {
  ConfigFound found = ConfigFound::kMissing;
  try {
    found = LoadSectionConfig(code, config, ConfigTail::kReadAsFar);
  } catch (const sup::Error& error) {
    throw sup::Error(error.code(), 92);  // within the five sections
  }
  if (found == ConfigFound::kMissing) throw sup::Error(sup::ErrorCode(), 90);
  // A file with sections only is accepted; just the step changes, so later errors report under it.
  if (found == ConfigFound::kSectionsOnly) sup::SetStep(sections_only_step);
}

void LoadTournamentAndConfig(std::string& code, Config& config) {
  RequireTournamentCode(code, 55);
  RequireSectionConfig(code, config, 97);
}

void HandOver(std::string_view program) {
  sup::RunProgram(program);
  sup::EndProgram(1);
}

void ReturnToLauncher() {
  sup::SetStep(5500);
  sup::CloseAllFiles();
  sup::ClearScreen();
  sup::SetStep(5510);
  HandOver("LAUNCHER.EXE");
}

void HandBackAfterError(std::string_view program) {
  try {
    // A failed start is swallowed so that control still reaches the closing prompt.
    sup::RunProgram(program);
  } catch (const sup::Error&) {
  }
  sup::EndWithPrompt();
}

bool IsPrinterFault(const sup::Error& error) {
  const int code = error.code();
  return code == sup::kDeviceTimeout || code == sup::kDeviceFault || code == sup::kOutOfPaper;
}

}  // namespace common
