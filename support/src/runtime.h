// The state of the support layer for the program that runs: one per process, reset at start.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/backend.h"
#include "support/screen.h"

namespace sup {

struct Runtime {
  Backend* backend = nullptr;
  std::string program;
  Screen screen;
  KeyQueue keys;
  int step = 0;
  bool handler_installed = false;
  int error_code = 0;
  int error_line = 0;
  std::string error_message;  // empty: the code's own
  std::string error_text;     // the same in Italian
  uint32_t random_state = 327680;
  // Printer page.
  std::vector<std::string> page;  // lines written so far; the last one is the current line
  bool page_touched = false;
  std::vector<std::string> refused_page;  // neither the printer nor the spool took it
  double last_printer_output = 0;
  // Pacing of the backend.
  double last_present = -1;
  double last_poll = -1;
};

Runtime& RT();

namespace detail {
void ResetRuntime(Backend* backend, std::string_view program);
// Shows the screen now, or when it was last shown long enough ago.
void PresentNow();
void MaybePresent();
// Sends the printer page once it has been idle for 10 seconds.
void CheckPrinterIdle();
// A page as the printer takes it: each line in UTF-8, ended by a line feed.
std::string PageText(const std::vector<std::string>& lines);
// Keeps a page the printer refused in the spool file, a form feed after it. The spool is
// written as an append file is: never through a link that leads out of the folder, and a
// page it cannot keep raises the file's error.
void SpoolPage(const std::string& page_text);
// The box of an error without a handler; true when the operator goes on.
bool UnhandledErrorBox(int code, int line, const std::string& message);
// Everything closed and the page sent: the common end of every way out.
void CloseDown();
}  // namespace detail

}  // namespace sup
