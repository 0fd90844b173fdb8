// The built programs on a pseudo-terminal, as an arbiter starts them: LAUNCHER in a fresh
// folder hands over to ENTRIES; ENTRIES makes a tournament and hands over to ROUNDS, which hands
// back to ENTRIES, each program replacing the process before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "harness/config_file.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "pty_program.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtyExecutable;
using e2e::PtyOptions;

constexpr char kEnterScreen[] = "\x1b[?1049h";
constexpr size_t kNone = std::string::npos;

TEST(TerminalRun, EntriesAndRoundsHandOverInOneProcess) {
  PtyExecutable p("ENTRIES");
  ASSERT_FALSE(p.dir().empty());

  // An empty folder: the chooser, then a new tournament T1 with the title OPEN.
  size_t at = p.WaitOutput("nuovo Torneo", 0);
  ASSERT_NE(at, kNone) << p.output();
  p.Type("1\r");
  p.Type("T1\r");
  p.Type("OPEN\r");
  at = p.WaitOutput("ISCRIZIONI", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "ENTRIES");
  // A screen can be out before the file it follows is: each file is waited for.
  EXPECT_EQ(p.WaitFileHolding(p.dir() / "SIGLA.5", "\"T1\"\r\n"), "\"T1\"\r\n");
  for (const char* s : {"A", "B", "C", "D", "E"})
    EXPECT_EQ(p.WaitFileHolding(p.dir() / (std::string("T1.") + s), "\"OPEN\",11,0,0\r\n"),
              "\"OPEN\",11,0,0\r\n")
        << s;

  // "F": ROUNDS takes the same process and draws its own menu on a screen it sets up anew.
  p.Type("F");
  at = p.WaitOutput(kEnterScreen, at);
  ASSERT_NE(at, kNone) << p.output().substr(at);
  at = p.WaitOutput("T U R N I", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_NE(p.WaitOutput("Sigla del Festival in linea:  T1", at), kNone);
  EXPECT_EQ(p.Running(), "ROUNDS");
  EXPECT_TRUE(p.Alive());

  // "0" goes back to ENTRIES, which on its second start writes the configuration and the
  // list of section files.
  p.Type("0");
  at = p.WaitOutput(kEnterScreen, at);
  ASSERT_NE(at, kNone);
  at = p.WaitOutput("ISCRIZIONI", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_NE(p.WaitOutput("Programma TURNI", at), kNone);
  EXPECT_EQ(p.Running(), "ENTRIES");
  EXPECT_EQ(p.WaitFileHolding(p.dir() / "LISTA", "T1.A\r\n"), "T1.A\r\n");
  const std::string config = p.WaitFile(
      p.dir() / "T1.CFG", [](const std::string& bytes) { return bytes.find(" 0 \r\n") != kNone; });
  EXPECT_EQ(config.substr(0, 16), "\"MAGISTRALE\",8\r\n");
  EXPECT_EQ(p.WaitFileHolding(p.dir() / "T1.A", "\"OPEN\",11,0,0\r\n"), "\"OPEN\",11,0,0\r\n");

  // Sent away while it waits for a key, the program still gives the terminal back.
  const size_t before_end = p.output().size();
  const int status = p.Stop(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  // What it wrote on its way out can still be in the terminal after the exit: read on until
  // the closing sequence itself comes, or the terminal closes.
  EXPECT_NE(p.WaitOutput("\x1b[?1049l", before_end), kNone);
}

// A paste arrives in one go: the tournament's code and name, every key of them kept.
TEST(TerminalRun, APastedAnswerIsKeptWhole) {
  PtyExecutable p("ENTRIES");
  ASSERT_FALSE(p.dir().empty());
  ASSERT_NE(p.WaitOutput("nuovo Torneo", 0), kNone) << p.output();
  p.TypeAllAtOnce("1\rT1\rTORNEO DI NATALE\r");
  const std::string header = "\"TORNEO DI NATALE\",11,0,0\r\n";
  EXPECT_EQ(p.WaitFileHolding(p.dir() / "T1.A", header), header);
  EXPECT_EQ(p.WaitFileHolding(p.dir() / "SIGLA.5", "\"T1\"\r\n"), "\"T1\"\r\n");
  p.Stop(SIGTERM);
}

// A program that cannot start without the tournament's configuration gives the screen back to
// the program that started it, which the exec told it: ENTRIES' L on a tournament just made
// leads to NATRATE's message and, after a key, to ENTRIES, where NATRATE's own "0" goes to
// ROUNDS. A name left in the environment by whatever started a program from the shell names no
// starter: that NATRATE goes to ROUNDS.
TEST(TerminalRun, AProgramWithoutTheConfigurationGoesBackToItsStarter) {
  const std::string message = "MANCA IL FILE T1.CFG, LA CONFIGURAZIONE DEL TORNEO";
  {
    PtyExecutable p("ENTRIES");
    ASSERT_FALSE(p.dir().empty());
    size_t at = p.WaitOutput("nuovo Torneo", 0);
    ASSERT_NE(at, kNone) << p.output();
    p.Type("1\rT1\rOPEN\r");
    at = p.WaitOutput("ISCRIZIONI", at);
    ASSERT_NE(at, kNone) << p.output();
    p.Type("L");
    at = p.WaitOutput(message, at);
    ASSERT_NE(at, kNone) << p.output();
    at = p.WaitOutput("batti un tasto", at);
    ASSERT_NE(at, kNone) << p.output();
    EXPECT_EQ(p.Running(), "NATRATE");
    p.Type(" ");
    at = p.WaitOutput(kEnterScreen, at);
    ASSERT_NE(at, kNone) << p.output();
    EXPECT_NE(p.WaitOutput("Programma TURNI", at), kNone) << p.output().substr(at);
    EXPECT_EQ(p.Running(), "ENTRIES");
    p.Stop(SIGTERM);
  }
  PtyExecutable p(
      "NATRATE", {{"SIGLA.5", "\"T1\"\r\n"}, {"T1.A", "\"OPEN\",11,0,0\r\n"}},
      PtyOptions().Environment({{"FESTIVAL_STARTED_BY", std::to_string(getpid()) + " ENTRIES"}}));
  ASSERT_FALSE(p.dir().empty());
  size_t at = p.WaitOutput(message, 0);
  ASSERT_NE(at, kNone) << p.output();
  at = p.WaitOutput("batti un tasto", at);
  ASSERT_NE(at, kNone) << p.output();
  p.Type(" ");
  at = p.WaitOutput("T U R N I", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "ROUNDS");
  p.Stop(SIGTERM);
}

// A section whose configuration plans no rounds, as the earlier build left it after the rounds
// were typed at "NUMERO TURNI": FINALS lists the header's rounds and takes the section at its
// last round.
TEST(TerminalRun, FinalsTakesASectionAtTheLastRoundItsHeaderPlans) {
  harness::ProgramRun laid;
  laid.Fixture("six-players-finished");
  // The folder's configuration with no rounds in place of A's 4.
  const std::string config = harness::ConfigFile({.rounds = {0, 4, 5, 8, 8}});
  laid.WriteFile("T1.CFG", config);
  PtyExecutable p("FINALS", laid.Contents());
  ASSERT_FALSE(p.dir().empty());
  size_t at = p.WaitOutput("turni 4", 0);
  ASSERT_NE(at, kNone) << p.output();
  at = p.WaitOutput("Sigla del Festival in linea:  T1", at);
  ASSERT_NE(at, kNone) << p.output();
  p.Type("A");
  EXPECT_NE(p.WaitOutput("-  TURNO 4  - SERIE  A (MAGISTRALE)", at), kNone)
      << p.output().substr(at);
  EXPECT_EQ(harness::FileBytes(p.dir() / "T1.CFG"), config);
  p.Stop(SIGTERM);
}

TEST(TerminalRun, LauncherStartsEntries) {
  // As run.sh starts the suite: LAUNCHER, in a folder without tournaments.
  PtyExecutable p("LAUNCHER");
  ASSERT_FALSE(p.dir().empty());
  size_t at = p.WaitOutput("MENU INIZIALE - SOFTWARE DAZIV", 0);
  ASSERT_NE(at, kNone) << p.output();
  at = p.WaitOutput("FINE LAVORO", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "LAUNCHER");

  // "1": the chooser, empty; Enter starts ENTRIES, which finds no tournament in use.
  p.Type("1");
  at = p.WaitOutput("ELENCO TORNEI (FESTIVAL) PRESENTI IN ARCHIVIO", at);
  ASSERT_NE(at, kNone) << p.output();
  at = p.WaitOutput("batti Return", at);
  ASSERT_NE(at, kNone) << p.output();
  p.Type("\r");
  at = p.WaitOutput(kEnterScreen, at);
  ASSERT_NE(at, kNone) << p.output().substr(at);
  at = p.WaitOutput("Se vuoi iniziare un nuovo Torneo scrivi il numero", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "ENTRIES");
  EXPECT_FALSE(fs::exists(p.dir() / "SIGLA.5"));
  // ENTRIES listed the folder anew: the listing is there, and empty.
  const fs::path listing = p.dir() / "LISTA";
  EXPECT_EQ(p.WaitFileMade(listing), "");
  EXPECT_TRUE(fs::exists(listing));
  p.Stop(SIGTERM);
}

// A window one row short, from the start or made so at the menu: the program shows what to do,
// asks at its start for 80 x 25, and drops what is typed meanwhile, with one beep; once the
// window is 80 x 25 its menu is back as it was, and what is typed then acts.
TEST(TerminalRun, KeysTypedOnAWindowTooSmallGoNowhere) {
  const struct {
    const char* what;
    int rows_at_start;
  } cases[] = {{"one row short from the start", 24}, {"made one row short at the menu", 25}};
  const std::string message =
      "Make the window at least 80 x 25 (now 80 x 24): the program goes on once it is.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::ProgramRun laid;
    laid.Fixture("new-tournament");
    PtyExecutable p("ENTRIES", laid.Contents(),
                    PtyOptions().PagesTo(e2e::Printer::kRefusing).Size(80, c.rows_at_start));
    ASSERT_FALSE(p.dir().empty());
    size_t at = 0;
    if (c.rows_at_start == 25) {
      at = p.WaitOutput("PROGRAMMA  ISCRIZIONI", 0);
      ASSERT_NE(at, kNone) << p.output();
      p.WaitTakenIn();
      p.Resize(80, 24);
    }
    at = p.WaitOutput(message, at);
    ASSERT_NE(at, kNone) << p.output();
    const size_t request = p.output().find("\x1b[8;25;80t");
    if (c.rows_at_start < 25) {
      EXPECT_LT(request, at) << "the request for 80 x 25 at the start";
    } else {
      EXPECT_EQ(request, kNone) << "a request at the start only";
    }
    // Waiting for a key: "T" would ask where the list goes, the next "T" choose the file.
    p.WaitTakenIn();
    const auto before = harness::FolderContents(p.dir());
    const size_t typed = p.output().size();
    p.TypeAllAtOnce("TT");
    ASSERT_NE(p.WaitOutput("\a", typed), kNone) << "no beep";
    p.WaitTakenIn();

    p.Resize(80, 25);
    at = p.WaitOutput("PROGRAMMA  ISCRIZIONI", at);
    ASSERT_NE(at, kNone) << p.output().substr(typed);
    p.WaitTakenIn();
    EXPECT_EQ(p.output().find("SELEZIONE STAMPA"), kNone) << p.output().substr(typed);
    EXPECT_EQ(
        std::count(p.output().begin() + static_cast<std::ptrdiff_t>(typed), p.output().end(), '\a'),
        1)
        << "one beep for the keys dropped";
    EXPECT_EQ(harness::FolderContents(p.dir()), before);

    // Typed on the menu shown, "T" asks where the list goes.
    p.Type("T");
    at = p.WaitOutput("SELEZIONE STAMPA", at);
    EXPECT_NE(at, kNone) << p.output().substr(typed);
    EXPECT_NE(p.WaitOutput("CARTA", at), kNone);
    p.Stop(SIGTERM);
  }
}

}  // namespace
