#include "common/program_frame.h"

#include "support/support.h"

namespace common {

void StartFrame(std::string& date_text, Config& config) {
  date_text = MakeDateText(sup::CurrentDate());
  for (int i = 1; i <= kSections; ++i) config.names[i] = std::string(kDefaultSectionNames[i - 1]);
}

void HandOver(std::string_view program) {
  sup::RunProgram(program);
  sup::EndProgram(1);
}

void HandBackAfterError(std::string_view program) {
  try {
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
