// The rating programs' entries that take one player after another (NATRATE's ratings at the
// start and their corrections included): each player the screen has taken is on disk before
// the next is asked for, so that a SIGKILL (a crash, a power cut) loses none of them; an entry
// ended as the arbiter ends it leaves the files it always left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "harness/config_file.h"
#include "harness/file_bytes.h"
#include "harness/texts.h"
#include "harness/tournament_files.h"
#include "pty_program.h"

namespace {

using e2e::PtyExecutable;
using harness::Crlf;
using harness::Fit;
using Files = std::map<std::string, std::string>;

constexpr size_t kNone = std::string::npos;

std::string Head(const std::string& name, const std::string& province,
                 const std::string& category) {
  return Fit(name, 25) + province + " " + category;
}

Files Tournament() {
  return {{"SIGLA.5", "\"T1\"\r\n"},
          {"T1.CFG", harness::ConfigFile(
                         {.names = {"MAGISTRALE", "1'NAZIONALE", "2'NAZIONALE", "--", "ESORDIENTI"},
                          .rounds = {9, 9, 7, 5, 5},
                          .flag = std::nullopt})}};
}

// Three players before the first round, with their ratings from the entries.
Files ThreePlayers(const std::string& first, const std::string& second, const std::string& third) {
  Files files = Tournament();
  files["T1.A"] =
      Crlf({"\"OPEN A\",9,0,3", "\"" + first + "\"", "\"" + second + "\"", "\"" + third + "\""});
  files["T1.AEL"] = Crlf({"1850,30", "1980,20", "1500,15"});
  files["T1.AFI"] = Crlf({"\"\"", "\"\"", "\"\""});
  return files;
}

// The three with member codes from the entries.
Files NatrateSection() {
  Files files = ThreePlayers(Head("ROSSI MARIO", "MI", "1N"), Head("BIANCHI LUCA", "TO", "CM"),
                             Head("VERDI ANNA", "RM", "2N"));
  files["T1.AID"] = Crlf(
      {"\"1111111ROSSI MARIO    \"", "\"2222222BIANCHI LUCA   \"", "\"0000000VERDI ANNA     \""});
  return files;
}

// A record of the international list: 64 characters and CR LF.
std::string ListRecord(const std::string& code, const std::string& name, const std::string& year) {
  return Fit(code, 8) + Fit(name, 32) + "  ITA2300  9    " + Fit(year, 4) + "  20\r\n";
}

// Three players in the international list, no letter of the third's name where the second's
// stands: the screen, which writes only what changes, writes it whole.
Files IntrateSection() {
  Files files = ThreePlayers(Head("ROSSI MARIO", "MI", "1N"), Head("DE LUCA ANNA", "TO", "CM"),
                             Head("ZORZI UGO", "VE", "2N"));
  files["T1.ACO"] = Crlf({"\"-\",\"-\"", "\"-\",\"-\"", "\"777\",\"1970\""});
  files["WRLST3.TXT"] = ListRecord("10000002", "Rossi, Mario", "1985") +
                        ListRecord("10000003", "De Luca, Anna", "1990") +
                        ListRecord("10000004", "Zorzi, Ugo", "1977");
  return files;
}

const std::string kRatingsTyped = Crlf({"1650,30", "1720,25", "1500,15"});
const std::string kCodesTyped = Crlf(
    {"\"0000123ROSSI MARIO    \"", "\"2222222BIANCHI LUCA   \"", "\"3333333VERDI ANNA     \""});
const std::string kDataTaken =
    Crlf({"\"10000002\",\"1985\"", "\"10000003\",\"1990\"", "\"777\",\"1970\""});

const char* const kNatrateMenu = "/ = IMMISSIONE CODICE ID  FSI";
const char* const kIntrateMenu = "9 = CAMBIA CATEGORIA";

struct Case {
  const char* what;
  const char* program;
  Files folder;
  std::string keys;    // typed in turn from the section choice on
  const char* screen;  // what the last key brings
  std::string file;
  std::string bytes;       // what the file holds then
  bool kill;               // SIGKILL then; else the entry has ended as the arbiter ends it
  const char* shown = "";  // on the screen on the way
};

TEST(RatingItemsSaved, EveryPlayerTakenIsOnDiskAtOnce) {
  // The section's letter, the menu's key, then the entry's answers.
  const Case cases[] = {
      {"NATRATE: two ratings at the start with their K, then SIGKILL at the third player",
       "NATRATE", NatrateSection(), "a11650\r\r1720\r\b\b25\r", "- Elo a inizio Torneo:", "T1.AEL",
       kRatingsTyped, true},
      {"NATRATE: the same ratings, the entry ended by an empty rating", "NATRATE", NatrateSection(),
       "a11650\r\r1720\r\b\b25\r\r", kNatrateMenu, "T1.AEL", kRatingsTyped, false},
      {"NATRATE: two corrections of rating and K, then SIGKILL at the next player question",
       "NATRATE", NatrateSection(), "a21\r\b\b\b\b1650\r\r2\r\b\b\b\b1720\r\b\b25\r",
       "____________", "T1.AEL", kRatingsTyped, true},  // the player field emptied
      {"NATRATE: two member codes by hand, one of them short, then SIGKILL at the next player",
       "NATRATE", NatrateSection(), "a/3\r3333333\r1\r123\r2\r", "inserito   : 2222222", "T1.AID",
       kCodesTyped, true},
      {"NATRATE: the same codes, the short one shown as typed, the entry ended by an empty name",
       "NATRATE", NatrateSection(), "a/3\r3333333\r1\r123\r1\r\r\r", kNatrateMenu, "T1.AID",
       kCodesTyped, false, "Codice FSI gia' inserito   : 123\x1b"},
      {"INTRATE: two candidates accepted, then SIGKILL at the third player", "INTRATE",
       IntrateSection(), "a8 aa", "Zorzi, Ugo", "T1.ACO", kDataTaken, true},
      {"INTRATE: the same candidates, the third player refused: the list's end", "INTRATE",
       IntrateSection(), "a8 aan", kIntrateMenu, "T1.ACO", kDataTaken, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtyExecutable p(c.program, c.folder);
    ASSERT_FALSE(p.dir().empty());
    ASSERT_NE(p.WaitOutput("SCELTA TORNEO", 0), kNone) << p.output();
    p.TypeInTurn(c.keys.substr(0, c.keys.size() - 1), 1);
    const size_t before_last = p.output().size();
    p.Type(c.keys.substr(c.keys.size() - 1));
    ASSERT_NE(p.WaitOutput(c.screen, before_last), kNone) << p.output();
    EXPECT_EQ(p.WaitFileHolding(p.dir() / c.file, c.bytes), c.bytes);
    EXPECT_NE(p.output().find(c.shown), kNone) << p.output();
    if (c.kill) {
      const int status = p.Stop(SIGKILL);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    EXPECT_EQ(harness::FileBytes(p.dir() / c.file), c.bytes);
    // No other file of the tournament was written.
    for (const auto& [name, bytes] : c.folder) {
      if (name != c.file) {
        EXPECT_EQ(harness::FileBytes(p.dir() / name), bytes) << name;
      }
    }
  }
}

}  // namespace
