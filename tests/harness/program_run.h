// Drives a program of the suite as an arbiter would: a fresh working directory, a key script,
// a fixed clock; afterwards the screen, the printed pages, the files and the programs started.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "harness/scratch_folder.h"
#include "support/headless.h"
#include "support/support.h"

namespace harness {

using Entry = int (*)();

// A program a chain can follow into, and how it uses the folder.
struct Registered {
  Registered(Entry entry = nullptr, sup::FolderUse use = sup::FolderUse::kChanges)
      : entry(entry), use(use) {}
  Entry entry;
  sup::FolderUse use;
};
// The programs a chain can follow into, by the name RunProgram gives.
std::map<std::string, Registered>& Programs();

class ProgramRun {
 public:
  ProgramRun();
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Set-up of the working directory.
  // Every file of the tournament folder tests/fixtures/NAME.
  ProgramRun& Fixture(const std::string& name);
  ProgramRun& WriteFile(const std::string& name, const std::string& bytes);
  ProgramRun& Clock(int year, int month, int day, int hour, int minute, int second);
  ProgramRun& OnlyPrograms(std::set<std::string> names);
  // The next run started by `name` (sup::StartedBy), as a hand-over from it would start it: a
  // run sees none unless this is set, or it follows another in a chain.
  ProgramRun& StartedBy(const std::string& name) {
    backend_.SetStartedBy(name);
    return *this;
  }
  // `name` made a link to a folder beside the working one (inside the run's scratch folder),
  // which is not there: what a program writes through it would leave the folder. The link's
  // target, as the link holds it.
  std::string LinkOutOfFolder(const std::string& name);
  // No default printer: every page goes to the spool file, as a page the printer refuses.
  // `watch` is called whenever a program waits for the next item of the script.
  ProgramRun& OnKeyWait(std::function<void()> watch) {
    backend_.SetOnKeyWait(std::move(watch));
    return *this;
  }
  ProgramRun& NoPrinter() {
    backend_.SetNoPrinter();
    return *this;
  }

  // Runs one program; the run ends when it ends, starts another program or waits for a key
  // with the script used up.
  sup::RunEnd Run(const std::function<int()>& entry, const sup::KeyScript& script = {},
                  const std::string& name = "TEST", sup::FolderUse use = sup::FolderUse::kChanges);
  // Runs `first` from Programs(), then each program it starts, on the rest of the script, each
  // told of the one before as the hand-over told it. Returns the names of the programs run, in
  // order.
  std::vector<std::string> Chain(const std::string& first, const sup::KeyScript& script);

  // What is there afterwards.
  const std::string& dir() const { return dir_; }  // the working folder
  // The folder that holds the working one and is removed with it: room for the files a test
  // puts outside the working folder.
  const std::string& scratch() const { return scratch_; }
  std::string Row(int row) const;         // 80 bytes
  std::string RowTrimmed(int row) const;  // without trailing blanks
  std::string Text(int row, int column, int length) const;
  uint8_t Attr(int row, int column) const;
  std::vector<std::string> Screen() const;  // 25 rows, trailing blanks cut
  // The first of rows 1 to 23 that begins with `text`, else 24.
  int RowStartingWith(const std::string& text) const;
  // The first of rows 1 to 23 that holds a match of the regular expression `pattern`, else 24.
  int RowMatching(const std::string& pattern) const;
  const std::vector<std::vector<std::string>>& Pages() const { return backend_.pages(); }
  int Beeps() const { return backend_.beeps(); }
  const sup::RunEnd& LastEnd() const { return last_end_; }
  size_t KeysLeft() { return backend_.script().size(); }
  bool HasFile(const std::string& name) const;
  std::string ReadFile(const std::string& name) const;
  std::vector<std::string> Files() const;  // sorted names in the working directory
  // Every file of the working directory, hidden ones included, with its bytes.
  std::map<std::string, std::string> Contents() const;
  // The same but the notes a program's start writes, whatever it then reads: ENTRIES' listing
  // of the tournaments (LISTA) and INTLIST's note of its folder (CARTELLA).
  std::map<std::string, std::string> StoredContents() const;

 private:
  std::string scratch_;
  std::string dir_;
  std::string previous_dir_;
  sup::HeadlessBackend backend_;
  sup::RunEnd last_end_{sup::RunEnd::kEnded, "", 0};
  // Last, so that it goes first: the folder is removed before the rest of the run.
  ScratchFolder folder_{"festival-run"};
};

// Whether any row of the screen holds `text`.
bool ScreenHas(const ProgramRun& run, const std::string& text);
// The screen's rows, each ended by a newline: for the message of a failed check.
std::string ScreenText(const ProgramRun& run);

}  // namespace harness
