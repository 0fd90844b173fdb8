// The recorder of a whole festival's road: every screen that waits for a key (the rows changed
// since the screen before, and the beeps since the wait before), each stretch's last screen
// whole with its colours, every printed page and every file of the folder at the end, compared
// byte for byte with a record under tests/e2e/golden/.
//
// GOLDEN_RECORD=write writes the record anew from the run, to be read by eye before it is
// committed; otherwise a difference names its step, its screen or file and its first line.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness/program_run.h"
#include "suite_programs.h"
#include "support/screen.h"

namespace e2e {

// A byte as the record shows it: printable ASCII as itself, a CR as "\r", anything else (code
// page 437's graphics included) as "\xNN", so that the record is plain text.
inline std::string Shown(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// The scratch folder's name changes with every run: it shows as its pattern.
inline std::string Masked(const std::string& text) {
  static const std::regex kScratch("run-[A-Za-z0-9]{6}/");
  return std::regex_replace(text, kScratch, "run-XXXXXX/");
}

// A file's bytes as record lines, one at each LF.
inline std::string FileLinesShown(const std::string& bytes) {
  std::string out;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const bool whole = end != std::string::npos;
    if (!whole) end = bytes.size();
    out += "|" + Shown(bytes.substr(start, end - start)) + (whole ? "\n" : "\\ no LF\n");
    start = end + 1;
  }
  return out;
}

// A screen row's label in the record, "01|" to "25|".
inline std::string RowLabel(int row) { return (row < 10 ? "0" : "") + std::to_string(row) + "|"; }

// The fixture of a recorded road, told the name of its record in tests/e2e/golden/.
class GoldenRecorder : public SuitePrograms {
 protected:
  explicit GoldenRecorder(std::string record_name)
      : record_path_(std::string(GOLDEN_DIR) + "/" + std::move(record_name)) {}

  void SetUp() override {
    SuitePrograms::SetUp();
    run.Clock(2026, 12, 15, 9, 30, 0);
    seen_.assign(sup::kRows + 1, std::string());
    run.OnKeyWait([this] { Watch(); });
  }

  // A screen awaiting a key: the rows that differ from the screen before it.
  void Watch() {
    std::string rows;
    for (int row = 1; row <= sup::kRows; ++row) {
      const std::string text = Masked(sup::TheScreen().RowText(row));
      if (text == seen_[row]) continue;
      seen_[row] = text;
      rows += RowLabel(row) + Shown(text) + "\n";
    }
    // The beeps since the wait before: what the arbiter hears is part of what he meets.
    if (run.Beeps() != beeps_) {
      rows += "beeps: " + std::to_string(run.Beeps() - beeps_) + "\n";
      beeps_ = run.Beeps();
    }
    ++wait_;
    if (!rows.empty()) record_ += "--- wait " + std::to_string(wait_) + "\n" + rows;
  }

  // One stretch of the road: the programs run in order, the last one waiting for a key with
  // the script used up; the screen it ends on whole, colours included.
  // A road gone wrong stops at its first wrong stretch.
  void Step(const std::string& what, const std::string& first, const sup::KeyScript& keys,
            const std::vector<std::string>& expected) {
    if (HasFatalFailure()) return;
    ++step_;
    record_ += "=== step " + std::to_string(step_) + ": " + what + "\n";
    std::vector<std::string> programs = run.Chain(first, keys);
    std::string names;
    for (const std::string& name : programs) names += " " + name;
    record_ += "programs:" + names + "\n";
    ASSERT_EQ(programs, expected) << what << "\n" << harness::ScreenText(run);
    ASSERT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << what;
    record_ += "beeps: " + std::to_string(run.Beeps() - beeps_) + "\n";
    beeps_ = run.Beeps();
    record_ += "screen at the end:\n";
    for (int row = 1; row <= sup::kRows; ++row) {
      seen_[row] = Masked(sup::TheScreen().RowText(row));
      record_ += RowLabel(row) + Shown(seen_[row]) + "\n";
    }
    record_ += "colours at the end:\n";
    for (int row = 1; row <= sup::kRows; ++row) {
      std::string runs;
      int column = 1;
      while (column <= sup::kColumns) {
        const uint8_t attr = run.Attr(row, column);
        int length = 1;
        while (column + length <= sup::kColumns && run.Attr(row, column + length) == attr) ++length;
        char item[16];
        std::snprintf(item, sizeof item, " %02x*%d", attr, length);
        runs += item;
        column += length;
      }
      record_ += RowLabel(row) + runs.substr(1) + "\n";
    }
  }

  // Every printed page and every file of the folder.
  void Finish() {
    int number = 0;
    for (const std::vector<std::string>& page : run.Pages()) {
      record_ += "=== page " + std::to_string(++number) + "\n";
      for (const std::string& line : page) record_ += "|" + Shown(line) + "\n";
    }
    for (const auto& [name, bytes] : run.StoredContents()) {
      // The archive holds the files' times on the disk: neither its bytes nor its size are the
      // same twice. The festival's own test reads it back.
      if (name.ends_with(".7z")) {
        record_ += "=== file " + name + " (an archive)\n";
        continue;
      }
      record_ += "=== file " + name + " (" + std::to_string(bytes.size()) + " bytes)\n";
      record_ += FileLinesShown(Masked(bytes));
    }
  }

  // The record compared, or written anew when asked: never from a road gone wrong.
  void Compare() {
    const char* mode = std::getenv("GOLDEN_RECORD");
    if (mode != nullptr && std::string(mode) == "write") {
      ASSERT_FALSE(HasFailure()) << "the road went wrong: no record written";
      std::ofstream(record_path_, std::ios::binary) << record_;
      std::printf("record written: %zu bytes\n", record_.size());
      return;
    }
    std::ifstream in(record_path_, std::ios::binary);
    ASSERT_TRUE(in) << "no record: run with GOLDEN_RECORD=write";
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    std::istringstream want(expected), got(record_);
    std::string w, g, section, screen;
    int line = 0;
    while (true) {
      const bool more_w = static_cast<bool>(std::getline(want, w));
      const bool more_g = static_cast<bool>(std::getline(got, g));
      ++line;
      if (!more_w && !more_g) return;
      if (!more_w || !more_g || w != g) {
        FAIL() << "the festival differs from its record at line " << line << ", in " << section
               << (screen.empty() ? "" : ", " + screen) << "\nrecord: " << (more_w ? w : "(end)")
               << "\nnow:    " << (more_g ? g : "(end)");
      }
      if (w.starts_with("=== ")) {
        section = w.substr(4);
        screen.clear();
      } else if (w.starts_with("--- ") || (w.ends_with(":") && !w.starts_with("|"))) {
        screen = w;
      }
    }
  }

  harness::ProgramRun run;

 private:
  std::string record_path_;
  std::string record_;
  std::vector<std::string> seen_;
  int step_ = 0;
  int wait_ = 0;
  int beeps_ = 0;
};

}  // namespace e2e
