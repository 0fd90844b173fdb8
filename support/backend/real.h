// What the window and the terminal backends share: the clock, starting programs, the printer.
#pragma once
#include <string>
#include <vector>

#include "support/backend.h"
#include "support/system.h"

namespace sup {

class RealBackend : public Backend {
 public:
  double PollInterval() override { return 0.004; }
  std::tm LocalTime() override;
  double Seconds() override;
  // execv of the program from the folder this program was started from; Stop() first.
  bool StartProgram(const std::string& name, const std::string& starter) override;
  [[noreturn]] void End(int exit_code) override;
  // The page to the default printer through `lp`, as UTF-8; a page `lp` refuses is appended
  // to the spool file in the working directory. A page the spool cannot keep raises its file
  // error (70 when the spool is a link out of the folder).
  void SendPage(const std::vector<std::string>& lines) override;
};

// The folder of the running executable.
std::string ExecutableFolder();

// Backends, made by MakeRealBackend. Each returns nullptr when it cannot run here; the window
// gives SDL's reason in `why` when SDL was tried and failed.
std::unique_ptr<Backend> MakeSdlBackend(std::string* why = nullptr);
std::unique_ptr<Backend> MakeTerminalBackend();

}  // namespace sup
