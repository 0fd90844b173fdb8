#include "support/system.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "files_impl.h"
#include "runtime.h"
#include "statement.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/text.h"

namespace sup {

// --- Printer ----------------------------------------------------------------------------

namespace {

// Ends the current line. The 61st line starts a new page: the full one is sent first, so
// there is always a current line to write into.
void NewPrinterLine() {
  Runtime& rt = RT();
  if (static_cast<int>(rt.page.size()) >= kPageLines) PrintPage();
  rt.page.emplace_back();
}

}  // namespace

namespace detail {

// Each byte as its character, except byte 13, which the reports end some lines with: on paper
// that is a carriage return.
std::string PageText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    size_t start = 0;
    for (size_t cr; (cr = line.find('\r', start)) != std::string::npos; start = cr + 1)
      text += Cp437ToUtf8(std::string_view(line).substr(start, cr - start)) + "\r";
    text += Cp437ToUtf8(std::string_view(line).substr(start)) + "\n";
  }
  return text;
}

void SpoolPage(const std::string& page_text) { AppendToFile(kSpoolFile, page_text + "\f\n"); }

}  // namespace detail

void PrinterWrite(std::string_view text, bool end_line) {
  Runtime& rt = RT();
  if (rt.page.empty()) rt.page.emplace_back();
  for (char ch : text) {
    if (static_cast<int>(rt.page.back().size()) >= kPageColumns) NewPrinterLine();
    rt.page.back() += ch;
    rt.page_touched = true;
  }
  rt.page_touched = true;
  if (end_line) NewPrinterLine();
  rt.last_printer_output = rt.backend->Seconds();
}

void PrintPage() {
  Runtime& rt = RT();
  const bool touched = rt.page_touched;
  std::vector<std::string> lines = std::move(rt.page);
  // The page is gone from the printer's side before it is sent: a page that raises an error
  // is not sent a second time at the end.
  rt.page.clear();
  rt.page_touched = false;
  if (!touched) return;
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  try {
    rt.backend->SendPage(lines);
  } catch (const Error& error) {
    // Neither the printer nor the spool took the page: the program shows it instead.
    rt.refused_page = std::move(lines);
    throw error.WhilePrinting();
  }
}

std::vector<std::string> TakeRefusedPage() { return std::exchange(RT().refused_page, {}); }

// --- Programs ---------------------------------------------------------------------------

namespace {

constexpr const char* kStarterMark = "FESTIVAL_STARTED_BY";
// The starter the environment marked for this process, once taken from it.
std::string adopted_starter;

}  // namespace

namespace detail {

bool IsSuiteProgram(std::string_view name) {
  return std::find(kSuitePrograms.begin(), kSuitePrograms.end(), name) != kSuitePrograms.end();
}

std::string ProcessMark(const char* name, std::string_view value) {
  return std::string(name) + "=" + std::to_string(getpid()) + " " + std::string(value);
}

std::optional<std::string> TakeProcessMark(const char* name) {
  const char* mark = std::getenv(name);
  if (mark == nullptr) return std::nullopt;
  char* end = nullptr;
  const long pid = std::strtol(mark, &end, 10);
  std::string value(*end == ' ' ? end + 1 : end);
  unsetenv(name);
  // A mark without a pid reads 0, which is never this process's.
  if (pid != getpid()) return std::nullopt;
  return value;
}

std::string StarterMark(const std::string& starter) {
  return starter.empty() ? std::string() : ProcessMark(kStarterMark, starter);
}

const std::string& AdoptedStarter() {
  // Only a name of the suite is taken, by the reset of the runtime, as for every run.
  if (std::optional<std::string> name = TakeProcessMark(kStarterMark)) adopted_starter = *name;
  return adopted_starter;
}

}  // namespace detail

void RunProgram(std::string_view name, Starter starter) {
  std::string program(name);
  if (program.size() > 4) {
    std::string tail = program.substr(program.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (tail == ".EXE") program.resize(program.size() - 4);
  }
  for (char& c : program) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  bool plain = !program.empty();
  for (char c : program) plain = plain && std::isalnum(static_cast<unsigned char>(c));
  const std::string told = starter == Starter::kThisProgram ? RT().program : "";
  detail::CloseDown();
  if (!plain || !RT().backend->StartProgram(program, told)) detail::Refuse(kFileNotFound);
}

void EndProgram(int exit_code) {
  detail::CloseDown();
  Runtime& rt = RT();
  rt.backend->Stop();
  rt.backend->End(exit_code);
  std::abort();  // End never returns
}

void EndWithPrompt() {
  Screen& s = RT().screen;
  if (s.column() > 1 || s.wrap_pending()) s.LineEnd();
  ConsoleWrite("Press any key to continue", false);
  WaitKeys(1);
  EndProgram(0);
}

void RestartProgram() { RunProgram(RT().program); }

const std::string& StartedBy() { return RT().started_by; }

// --- Clock and random numbers -----------------------------------------------------------

std::string CurrentDate() {
  std::tm t = RT().backend->LocalTime();
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
  return text;
}

std::string CurrentTime() {
  std::tm t = RT().backend->LocalTime();
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

float NextRandom() {
  Runtime& rt = RT();
  uint64_t next = (static_cast<uint64_t>(rt.random_state) * 16598013u + 12820163u) & 0xFFFFFFu;
  rt.random_state = static_cast<uint32_t>(next);
  return static_cast<float>(next) / 16777216.0f;
}

}  // namespace sup
