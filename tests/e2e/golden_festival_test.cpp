// The whole festival against its record: every screen the arbiter meets on the road and the
// beeps he hears, every printed page and every file of the folder at the end, compared byte for
// byte with tests/e2e/golden/festival.txt. The road: the lists converted and browsed, a tournament
// of an Italo-Swiss and a Lim Swiss section registered by hand and from both lists, every round of
// the Italo-Swiss section with a withdrawal, a corrected result and a pairing changed by hand,
// two rounds of the Lim Swiss one, the interim standings, the national ratings, a past round
// reviewed, the final standings, the rating change, the international data, the administrative
// closing and the archive.
//
// GOLDEN_RECORD=write writes the record anew from this run, to be read by eye before it is
// committed; otherwise a difference names its step, its screen or file and its first line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "festival_road.h"
#include "harness/program_run.h"
#include "invariants.h"
#include "suite_programs.h"
#include "support/screen.h"

namespace {

using sup::KeyScript;
using namespace e2e;  // the road

const std::string kRecordPath = std::string(GOLDEN_DIR) + "/festival.txt";

// A byte as the record shows it: printable ASCII as itself, a CR as "\r", anything else (code
// page 437's graphics included) as "\xNN", so that the record is plain text.
std::string Shown(const std::string& bytes) {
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
std::string Masked(const std::string& text) {
  static const std::regex kScratch("run-[A-Za-z0-9]{6}/");
  return std::regex_replace(text, kScratch, "run-XXXXXX/");
}

// A file's bytes as record lines, one at each LF.
std::string FileLinesShown(const std::string& bytes) {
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

std::string RowLabel(int row) {
  char label[8];
  std::snprintf(label, sizeof label, "%02d|", row);
  return label;
}

class GoldenFestival : public SuitePrograms {
 protected:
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
  void Step(const std::string& what, const std::string& first, const KeyScript& keys,
            const std::vector<std::string>& expected) {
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

  // The section's file as it stands.
  SectionData Section(char letter) {
    return ParseSection(run.ReadFile(std::string("T1.") + letter));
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

  // The record compared, or written anew when asked.
  void Compare() {
    const char* mode = std::getenv("GOLDEN_RECORD");
    if (mode != nullptr && std::string(mode) == "write") {
      std::ofstream(kRecordPath, std::ios::binary) << record_;
      std::printf("record written: %zu bytes\n", record_.size());
      return;
    }
    std::ifstream in(kRecordPath, std::ios::binary);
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
  std::string record_;
  std::vector<std::string> seen_;
  int step_ = 0;
  int wait_ = 0;
  int beeps_ = 0;
};

// Section B's players, by hand: six, so that the Lim Swiss rule has two rounds to pair.
const HandEntry kLimB[] = {{"COSTA NINO", "TO", "1300"},   {"RIVA LIA", "AL", "1250"},
                           {"SALVI ETTORE", "TO", "1200"}, {"PONTI RITA", "AT", "1180"},
                           {"MARINI LINO", "CN", "1150"},  {"SERRA GIO", "TO", "1100"}};

// The road's registration (see RegistrationKeys) with the six players of B.
std::string Registration() {
  std::string keys = RegistrationKeys();
  const std::string three = "B1" + ByHand(std::begin(kHandB), std::end(kHandB));
  return keys.replace(keys.find(three), three.size(),
                      "B1" + ByHand(std::begin(kLimB), std::end(kLimB)));
}

TEST_F(GoldenFestival, EveryScreenPageAndFileIsAsRecorded) {
  for (const auto& [name, bytes] : StartFiles()) run.WriteFile(name, bytes);

  Step("INTLIST converts the international list", "LAUNCHER", KeyScript().Type(kConvertKeys),
       {"LAUNCHER", "INTLIST", "LAUNCHER"});
  Step("INTLIST: a player looked up, the list left", "LAUNCHER",
       KeyScript().Type("3C").Line("rossini").Enter().Enter().Esc().Type("U"),
       {"LAUNCHER", "INTLIST", "LAUNCHER"});
  Step("NATLIST: a player looked up, the list left", "LAUNCHER",
       KeyScript().Type("2C").Line("VERDI").Enter().Enter().Type("U"),
       {"LAUNCHER", "NATLIST", "LAUNCHER"});
  Step("ENTRIES: the tournament made, its players registered", "LAUNCHER",
       KeyScript().Type(Registration()), {"LAUNCHER", "ENTRIES"});
  Step("ENTRIES: round 1 of A by the Italo-Swiss rule", "ENTRIES", KeyScript().Type("A7 11"),
       {"ENTRIES"});
  Step("ENTRIES: round 1 of B by the Lim Swiss rule", "ENTRIES", KeyScript().Type("B8 B\r 11"),
       {"ENTRIES"});
  Step("ENTRIES hands over to ROUNDS", "ENTRIES", KeyScript().Type("F"), {"ENTRIES", "ROUNDS"});
  Step("ROUNDS: the results of round 1 of A", "ROUNDS",
       KeyScript().Type("A1" + ResultKeys(1, Boards(Section('A')))), {"ROUNDS"});
  Step("ROUNDS: the results of round 1 of B", "ROUNDS",
       KeyScript().Type("B1" + ResultKeys(1, Boards(Section('B')))), {"ROUNDS"});
  Step("ROUNDS: round 2 of B by the Lim Swiss rule", "ROUNDS",
       KeyScript().Type("B44C" + std::string(24, '9') + "1"), {"ROUNDS"});
  Step("ROUNDS: round 2 of A", "ROUNDS", KeyScript().Type("A4" + PairingKeys()), {"ROUNDS"});
  Step("ROUNDS: the results of round 2 of A", "ROUNDS",
       KeyScript().Type("A1" + ResultKeys(2, Boards(Section('A')))), {"ROUNDS"});
  Step("ROUNDS: a result of round 2 of A corrected", "ROUNDS",
       KeyScript().Type("A42" + std::to_string(Boards(Section('A')).at(0).white) + "\rS1"),
       {"ROUNDS"});
  Step("ROUNDS: player 4 withdraws; round 3 of A", "ROUNDS",
       KeyScript().Type("A4" + kWithdrawalKeys + PairingKeys()), {"ROUNDS"});
  Step("ROUNDS: the results of round 3 of A", "ROUNDS",
       KeyScript().Type("A1" + ResultKeys(3, Boards(Section('A')))), {"ROUNDS"});
  Step("ROUNDS: the results of round 2 of B", "ROUNDS",
       KeyScript().Type("B1" + ResultKeys(2, Boards(Section('B')))), {"ROUNDS"});
  Step("INTERIM: the standings of A after round 3; on to NATRATE", "ROUNDS",
       KeyScript().Type(kInterimKeys + "0L"), {"ROUNDS", "INTERIM", "NATRATE"});
  Step("NATRATE: the ratings after round 3", "NATRATE", KeyScript().Type(kNatrateKeys),
       {"NATRATE", "ROUNDS"});
  Step("ROUNDS: player 4 back; round 4 of A computed, then changed by hand", "ROUNDS",
       KeyScript().Type("A4" + kWithdrawalKeys + "4" + std::string(8, '9') +
                        "3R\r\r\r\r\r\b\b\b4\r\r\r\r\b\b\b6\rC" + std::string(8, '9') + "1"),
       {"ROUNDS"});
  Step("REVIEW: the standings after round 2 of A; back to ROUNDS", "ROUNDS",
       KeyScript().Type(kReviewKeys), {"ROUNDS", "REVIEW", "ROUNDS"});
  Step("ROUNDS: the results of round 4 of A", "ROUNDS",
       KeyScript().Type("A1" + ResultKeys(4, Boards(Section('A')))), {"ROUNDS"});
  Step("ROUNDS: round 5 of A, the last", "ROUNDS", KeyScript().Type("A4" + PairingKeys()),
       {"ROUNDS"});
  Step("FINALS: the last results, the final standings, the rating cards; on to NATRATE", "ROUNDS",
       KeyScript().Type(FinalsKeys(Boards(Section('A')))), {"ROUNDS", "FINALS", "NATRATE"});
  Step("NATRATE: the rating change after the last round", "NATRATE",
       KeyScript().Type(kFinalChangeKeys), {"NATRATE", "ROUNDS"});
  Step("INTERIM: the standings after the last round", "ROUNDS", KeyScript().Type(kInterimKeys),
       {"ROUNDS", "INTERIM"});
  Step("INTRATE: an international code by hand, the rating report", "INTERIM",
       KeyScript().Type(kIntrateKeys), {"INTERIM", "INTRATE", "ROUNDS"});
  Step("LEDGER: a player's data, the federation report, the account, the promotions", "ROUNDS",
       KeyScript().Type("G" + kLedgerKeys), {"ROUNDS", "INTERIM", "LEDGER", "ROUNDS"});
  Step("LAUNCHER: the tournament packed into its archive", "ROUNDS", KeyScript().Type(kArchiveKeys),
       {"ROUNDS", "ENTRIES", "LAUNCHER"});
  Finish();
  Compare();
}

}  // namespace
