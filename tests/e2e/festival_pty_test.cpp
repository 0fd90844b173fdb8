// The same festival on a pseudo-terminal, through the real terminal backend: LAUNCHER started
// in a fresh folder, and every program after it replacing the process before it. Each program
// is waited for before its keys are typed, and each file before it is read.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "festival_checks.h"
#include "festival_road.h"
#include "invariants.h"
#include "pty_program.h"

namespace {

using namespace e2e;  // the road and its checks

constexpr char kEnterScreen[] = "\x1b[?1049h";
constexpr size_t kNone = std::string::npos;

// The section file holds round `round` whole: its pairing list and every record, each of the
// full length once the results are in (`results_in`), else at least one shorter.
bool SectionAt(const std::string& bytes, int round, bool results_in) {
  std::vector<std::string> lines = FileLines(bytes);
  if (lines.empty() || bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") return false;
  const std::string tail = "," + std::to_string(round) + "," + std::to_string(kPlayersA);
  if (lines[0].size() < tail.size() || lines[0].substr(lines[0].size() - tail.size()) != tail)
    return false;
  if (static_cast<int>(lines.size()) != 1 + 2 * kPlayersA) return false;
  const size_t full = 30 + 5 * static_cast<size_t>(round) + 2;
  bool all_full = true;
  for (int i = 1 + kPlayersA; i < static_cast<int>(lines.size()); ++i)
    all_full = all_full && lines[i].size() == full;
  return all_full == results_in;
}

class FestivalOnTheTerminal : public ::testing::Test {
 protected:
  // As the arbiter starts the suite: run.sh, given the folder, builds what is not built and
  // replaces itself with LAUNCHER.
  FestivalOnTheTerminal() : p(FESTIVAL_RUN_SCRIPT, StartFiles()) {}

  // Types `keys` into the program running now, which starts `next`: its screen is set up anew
  // in the same process.
  void HandOver(const std::string& keys, const std::string& next, const std::string& anchor) {
    p.TypeInTurn(keys);
    at = p.WaitOutput(kEnterScreen, at);
    ASSERT_NE(at, kNone) << "no new screen for " << next;
    at = p.WaitOutput(anchor, at);
    ASSERT_NE(at, kNone) << next << " shows no \"" << anchor << "\"";
    EXPECT_EQ(p.Running(), next);
    EXPECT_EQ(p.pid(), first_pid) << "a new process for " << next;
  }
  std::string WaitSection(int round, bool results_in) {
    return p.WaitFile(p.dir() / "T1.A", [&](const std::string& bytes) {
      return SectionAt(bytes, round, results_in);
    });
  }
  std::string WaitPrinted(const std::string& text) {
    return p.WaitFile(p.dir() / "T1.TXT", [&](const std::string& bytes) {
      return bytes.find(text) != std::string::npos;
    });
  }
  std::string File(const std::string& name) { return FileBytes(p.dir() / name); }

  PtyExecutable p;
  pid_t first_pid = p.pid();
  size_t at = 0;
};

TEST_F(FestivalOnTheTerminal, FromTheStartMenuToTheArchive) {
  ASSERT_FALSE(p.dir().empty());
  at = p.WaitOutput("FINE LAVORO", 0, 120.0);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "LAUNCHER");

  // The list converted in INTLIST, and back.
  HandOver(kConvertKeys.substr(0, 1), "INTLIST", "Uscita dal programma");
  p.TypeInTurn(kConvertKeys.substr(1, 3));
  at = p.WaitOutput("Conversione effettuata", at);
  ASSERT_NE(at, kNone) << p.output().substr(p.output().size() / 2);
  HandOver(kConvertKeys.substr(4), "LAUNCHER", "FINE LAVORO");
  EXPECT_EQ(p.WaitFileHolding(p.dir() / "WRLST3.TXT", kConverted), kConverted);

  // The tournament and its players in ENTRIES; round 1; ROUNDS.
  const std::string registration = RegistrationKeys();
  p.TypeInTurn(registration.substr(0, 1));
  at = p.WaitOutput("batti Return", at);
  ASSERT_NE(at, kNone);
  HandOver(registration.substr(1, 1), "ENTRIES", "nuovo Torneo");
  p.TypeInTurn(registration.substr(2));
  const std::string section_b = p.WaitFile(
      p.dir() / "T1.B", [](const std::string& bytes) { return FileLines(bytes).size() == 4; });
  ASSERT_EQ(FileLines(section_b).size(), 4u)
      << section_b << p.output().substr(p.output().size() - 4000);
  HandOver(kFirstRoundKeys, "ROUNDS", "T U R N I");

  // Rounds 1 to 3, the withdrawal before round 3; menu 2 back to the program menu and on to
  // INTERIM, then NATRATE, which hands back to ROUNDS.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string bytes = WaitSection(round, false);
    ASSERT_TRUE(SectionAt(bytes, round, false)) << bytes;
    p.TypeInTurn("A1" + ResultKeys(round, Boards(ParseSection(bytes))));
    bytes = WaitSection(round, true);
    ASSERT_TRUE(SectionAt(bytes, round, true)) << bytes;
    CheckSection(ParseSection(bytes), true);
    if (round < 3) p.TypeInTurn((round == 2 ? kWithdrawalKeys : "") + PairingKeys());
  }
  HandOver("60" + kInterimKeys.substr(0, 1), "INTERIM", "Classifica intermedia");
  p.TypeInTurn(kInterimKeys.substr(1));
  WaitPrinted("CLASSIFICA DOPO TURNO 3");
  HandOver("0L", "NATRATE", "SCELTA TORNEO");
  HandOver(kNatrateKeys, "ROUNDS", "T U R N I");
  ASSERT_TRUE(
      p.WaitFile(p.dir() / "T1.AIV", [](const std::string& b) { return !b.empty(); }).size() > 0);

  // Round 4 paired with player 4 back; REVIEW and back; round 4's results, round 5 paired.
  p.TypeInTurn("A4" + kWithdrawalKeys + PairingKeys());
  ASSERT_TRUE(SectionAt(WaitSection(4, false), 4, false));
  HandOver(kReviewKeys.substr(0, 1), "REVIEW", "VISUALIZZAZIONE");
  p.TypeInTurn(kReviewKeys.substr(1, 5));
  WaitPrinted("CLASSIFICA dopo TURNO num. 2");
  HandOver(kReviewKeys.substr(6), "ROUNDS", "T U R N I");
  p.TypeInTurn("A1" + ResultKeys(4, Boards(ParseSection(File("T1.A")))));
  ASSERT_TRUE(SectionAt(WaitSection(4, true), 4, true));
  p.TypeInTurn(PairingKeys());
  const std::string paired = WaitSection(kRoundsA, false);
  ASSERT_TRUE(SectionAt(paired, kRoundsA, false)) << paired;

  // FINALS: the last round, the standings, the cards; NATRATE; INTERIM after the last round.
  const std::string finals_keys = FinalsKeys(Boards(ParseSection(paired)));
  HandOver(finals_keys.substr(0, 1), "FINALS", "ULTIMO TURNO E");
  const size_t printed = File("T1.TXT").size();
  HandOver(finals_keys.substr(1), "NATRATE", "SCELTA TORNEO");
  const std::string finals_print = WaitPrinted("variazione:").substr(printed);
  HandOver(kFinalChangeKeys, "ROUNDS", "T U R N I");
  HandOver(kInterimKeys.substr(0, 1), "INTERIM", "Classifica intermedia");
  const size_t before_interim = File("T1.TXT").size();
  p.TypeInTurn(kInterimKeys.substr(1));
  const std::string interim = WaitPrinted("CLASSIFICA DOPO TURNO 5").substr(before_interim);

  // INTRATE from INTERIM's program menu, and back to ROUNDS.
  HandOver("0" + kIntrateKeys.substr(0, 1), "INTRATE", "SCELTA TORNEO");
  HandOver(kIntrateKeys.substr(1), "ROUNDS", "T U R N I");

  // Back to the start menu, the archive made; "0" ends the suite and gives the terminal back.
  HandOver(kArchiveKeys.substr(0, 1), "ENTRIES", "Programma TURNI");
  p.TypeInTurn(kArchiveKeys.substr(1, 1));
  at = p.WaitOutput("batti Return", at);
  ASSERT_NE(at, kNone);
  HandOver(kArchiveKeys.substr(2, 1), "LAUNCHER", "FINE LAVORO");
  p.TypeInTurn(kArchiveKeys.substr(3));
  at = p.WaitOutput("SALVATAGGIO EFFETTUATO", at);
  ASSERT_NE(at, kNone) << p.output().substr(p.output().size() / 2);
  p.TypeInTurn(" 0");
  EXPECT_NE(p.WaitOutput("\x1b[?1049l", at), kNone);

  // The files the terminal run left.
  SectionData a = ParseSection(File("T1.A"));
  CheckSection(a, true);
  CheckRatingFiles(a, File("T1.AEL"), File("T1.AFI"), true);
  CheckMemberCodes(a, File("T1.AID"));
  CheckChanges(a, ParseRatings(File("T1.AEL")), FileLines(File("T1.AFI")), File("T1.AIV"));
  const std::vector<StandingsLine> finals = ParseStandings(finals_print);
  CheckStandings(a, finals, [&](int player) { return BuchholzCut1(a, player); });
  CheckChangesMatchCards(ParseChanges(File("T1.AIV")), ParseCardChanges(finals_print));
  CheckSameStandings(ParseStandings(interim), finals);
  CheckDataFile(a, File("T1.ACO"));
  EXPECT_EQ(FileLines(File("T1.ACO")).at(1), kIntrateCodeLine);
  if (std::system("command -v 7z >/dev/null 2>&1") != 0) {
    std::printf("no 7z tool on this machine: the archive is not read back\n");
    return;
  }
  const std::string out = (p.dir() / "archive").string();
  ASSERT_EQ(std::system(
                ("7z x -y -o'" + out + "' '" + (p.dir() / "T1Z.7z").string() + "' >/dev/null 2>&1")
                    .c_str()),
            0);
  EXPECT_EQ(FileBytes(p.dir() / "archive" / "T1.A"), File("T1.A"));
  EXPECT_EQ(FileBytes(p.dir() / "archive" / "T1.AIV"), File("T1.AIV"));
}

}  // namespace
