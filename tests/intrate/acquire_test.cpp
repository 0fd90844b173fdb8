// International codes and birth years taken from the international rating list: the search
// key, the candidates in list order, the answers and the data file written at the end.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>

#include "harness/texts.h"
#include "intrate_fixture.h"
#include "state.h"
#include "support/test_hooks.h"

namespace {

using harness::Fit;
using harness::ProgramRun;
using intrate_test::Crlf;
using intrate_test::Record;
using intrate_test::RunIntrate;
using intrate_test::SectionFile;
using intrate_test::Tournament;
using sup::KeyScript;

// A record of the international list: 64 characters and CR LF.
std::string ListRecord(const std::string& code, const std::string& name, const std::string& title,
                       const std::string& federation, const std::string& rating,
                       const std::string& year) {
  return Fit(code, 8) + Fit(name, 32) + Fit(title, 2) + Fit(federation, 3) + Fit(rating, 4) +
         "  9" + "    " + Fit(year, 4) + "  " + "20" + "\r\n";
}

const std::string kList = ListRecord("10000001", "Rossi, Luigi", "m", "ITA", "2310", "1960") +
                          ListRecord("10000002", "Rossi, Mario", "", "ITA", "2105", "1985") +
                          ListRecord("10000003", "De Luca, Anna", "wf", "ITA", "2050", "1990") +
                          ListRecord("10000004", "Li, Ming", "g", "CHN", "2600", "1988");

const std::string kOldData =
    Crlf({"\"-\",\"-\"", "\"-\",\"-\"", "\"-\",\"-\"", "\"777\",\"1970\"", "\"-\",\"-\""});

void Section(ProgramRun& run) {
  Tournament(run);
  run.WriteFile(
         "T1.A",
         SectionFile("OPEN TORINO", 9, 0,
                     {Record("ROSSI MARIO", "MI", "1N", {}), Record("DE LUCA ANNA", "TO", "2N", {}),
                      "ZZ.ASSENTE--------------------", Record("BIANCHI LUCA", "RM", "NC", {}),
                      Record("ROSSI LUIGI", "GE", "CM", {})}))
      .WriteFile("T1.ACO", kOldData)
      .WriteFile("WRLST3.TXT", kList);
}

// The beeps of the ranking's stages at the section load, which come before any answer, and
// those of the runs before (the count runs on from run to run): what the next run's answers
// beep is what the count shows beyond this.
int LoadBeeps(ProgramRun& run) {
  const int before = run.Beeps();
  RunIntrate(run, KeyScript().Key('a'));
  return 2 * run.Beeps() - before;
}

const std::string kAnswers = "   A = ACCETTA          R = RIPROVA         N = NO     F = FINE";

TEST(IntrateAcquire, SearchKeyFromTheName) {
  struct Case {
    const char* what;
    const char* name;
    const char* key;
  };
  const Case cases[] = {
      {"surname and given name", "ROSSI MARIO", "Rossi, M"},
      {"a particle stays with the surname", "DE LUCA ANNA", "De Luca,"},
      {"a long surname leaves no room for the comma", "BERTOLDI UGO", "Bertoldi"},
      {"a hyphen becomes a blank and keeps the next capital", "AL-RASHID A", "Al Rashi"},
      {"a short first word takes the second with it", "LI MING WEI", "Li Ming,"},
      {"a blank at the fourth character stays in the surname", "ROS MARIO", "Ros Mari"},
      {"a blank at the fifth character ends it", "ROSS MARIO", "Ross, MA"},
      {"a hyphen at the fourth character keeps the next capital", "ABC-DEFG H", "Abc Defg"},
      {"a hyphen at the fifth character does not", "ABCD-EFG H", "Abcd efg"},
      {"no blank from the fifth character on: no surname", "ABCDEFGHIJKLMNOPQRSTUVWXY", ",ABCDEFG"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(intrate::InternationalSearchKey(common::RecordHead(c.name, "MI", "NC")), c.key)
        << c.what;
}

TEST(IntrateAcquire, ExplanationAndTheCandidatesInListOrder) {
  ProgramRun run;
  Section(run);
  RunIntrate(run, KeyScript().Key('a').Key('8'));
  EXPECT_EQ(run.RowTrimmed(1), "ACQUISIZIONE CODICE FIDE E DATA DI NASCITA DA ARCHIVIO FIDE");
  EXPECT_EQ(run.RowTrimmed(2), std::string(78, '-'));
  EXPECT_EQ(run.RowTrimmed(7), "il sistema manuale (punto 7 del menu).");
  EXPECT_EQ(run.RowTrimmed(9), std::string(54, ' ') + " batti un tasto");

  // The first search takes the first name beginning "Rossi,", whatever the given name.
  RunIntrate(run, KeyScript().Key('a').Key('8').Key(' '));
  const std::string found = std::string(11, ' ') + "trovato in archivio:     ";
  EXPECT_EQ(run.RowTrimmed(1),
            "INSERIMENTO AUTOMATICO CODICE E DATA NASCITA dei GIOCATORI di SERIE A");
  EXPECT_EQ(run.RowTrimmed(3), "Giocatore iscritto: ROSSI MARIO              MI");
  EXPECT_EQ(run.RowTrimmed(5), found + Fit("Rossi, Luigi", 32) + "2310 m  ITA");
  EXPECT_EQ(run.RowTrimmed(7), kAnswers);

  // "R" looks on for the whole key "Rossi, M"; past the end the candidate is empty, and stays
  // so; "A" on it is refused with a beep and the player keeps the values.
  const int load_beeps = LoadBeeps(run);
  RunIntrate(run, KeyScript().Key('a').Key('8').Key(' ').Type("rrRa"));
  EXPECT_EQ(run.RowTrimmed(9), found + Fit("Rossi, Mario", 32) + "2105    ITA");
  EXPECT_EQ(run.RowTrimmed(11), kAnswers);
  EXPECT_EQ(run.RowTrimmed(13), std::string(11, ' ') + "trovato in archivio:");
  EXPECT_EQ(run.RowTrimmed(15), kAnswers);
  EXPECT_EQ(run.RowTrimmed(17), std::string(11, ' ') + "trovato in archivio:");
  EXPECT_EQ(run.Beeps() - load_beeps, 1);
  EXPECT_EQ(run.ReadFile("T1.ACO"), kOldData);
}

TEST(IntrateAcquire, AcceptedCandidatesAreWrittenAndTheOthersKept) {
  ProgramRun run;
  Section(run);
  const int load_beeps = LoadBeeps(run);
  // ROSSI MARIO: next candidate, accepted. DE LUCA ANNA: accepted. The dummy is never offered.
  // BIANCHI LUCA: nothing found, "A" refused, another key ignored, "N". ROSSI LUIGI: accepted.
  RunIntrate(run, KeyScript().Key('a').Key('8').Key(' ').Type("ra"
                                                              "a"
                                                              "axn"
                                                              "a"));
  EXPECT_EQ(run.ReadFile("T1.ACO"),
            Crlf({"\"10000002\",\"1985\"", "\"10000003\",\"1990\"", "\"-\",\"-\"",
                  "\"777\",\"1970\"", "\"10000001\",\"1960\""}));
  EXPECT_EQ(run.Beeps() - load_beeps, 1);
  EXPECT_EQ(run.Text(10, 18, 53), "  1 = GENERA FILE .ELO PER OMOLOGA E SEGNALA TRANCHES");
}

TEST(IntrateAcquire, EndEarlyAndAMissingList) {
  struct Case {
    const char* what;
    bool list;
    std::string answers;
    std::string data;
    int beeps;
  };
  const Case cases[] = {
      {"\"F\" at the first player", true, "f", kOldData, 0},
      {"\"F\" after an accepted one", true,
       "ra"
       "f",
       Crlf({"\"10000002\",\"1985\"", "\"-\",\"-\"", "\"-\",\"-\"", "\"777\",\"1970\"",
             "\"-\",\"-\""}),
       0},
      {"no list: every candidate empty", false,
       "a"
       "n"
       "n"
       "ra"
       "n"
       "n",
       kOldData, 2},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run);
    const int load_beeps = LoadBeeps(run);
    if (!c.list) std::remove((run.dir() + "/WRLST3.TXT").c_str());
    RunIntrate(run, KeyScript().Key('a').Key('8').Key(' ').Type(c.answers));
    EXPECT_EQ(run.ReadFile("T1.ACO"), c.data) << c.what;
    EXPECT_EQ(run.Beeps() - load_beeps, c.beeps) << c.what;
    EXPECT_EQ(run.Text(18, 18, 22), "  9 = CAMBIA CATEGORIA") << c.what;
    // A missing list is read as an empty one, never created.
    EXPECT_EQ(run.HasFile("WRLST3.TXT"), c.list) << c.what;
  }
}

// The save at once after an accepted candidate is the data file's save of this procedure:
// a disk that does not keep it shows that step on the error line, and the old file stays.
TEST(IntrateAcquire, ASaveThatFailsAtAnAcceptedCandidateShowsTheSavesStep) {
  ProgramRun run;
  Section(run);
  run.WriteFile("T1.AFI", harness::Times("\"\"\r\n", 5));  // the load writes nothing
  sup::detail::SetSyncFault(EIO);
  RunIntrate(run, KeyScript().Key('a').Key('8').Key(' ').Key('a'));
  sup::detail::SetSyncFault(0);
  // The error line goes on from the code just shown beside the player.
  EXPECT_EQ(run.RowTrimmed(8), std::string(19, ' ') + "10000001 75" + std::string(13, ' ') + "8090")
      << harness::ScreenText(run);
  EXPECT_EQ(run.RowTrimmed(9), "Errore di accesso al file o alla cartella");
  EXPECT_EQ(run.ReadFile("T1.ACO"), kOldData);
}

// The list holds the year of birth only: a whole date typed with key 7 that begins with it is
// kept; any other date, or none, takes the list's year. ROSSI MARIO's candidate was born in 1985.
TEST(IntrateAcquire, AStoredDateOfTheListsYearIsKept) {
  struct Case {
    const char* what;
    const char* stored;
    const char* taken;
    const char* list_year = "1985";
  };
  const Case cases[] = {
      {"a whole date of that year", "19850315", "19850315"},
      {"a whole date of another year", "19880315", "1985"},
      {"a date of the year's first three digits only", "198", "1985"},
      {"a bare year equal", "1985", "1985"},
      {"none", "-", "1985"},
      {"a date, the list's year blank", "19880315", "19880315", "    "},
      {"a date, the list's year 0000", "19880315", "19880315", "0000"},
      {"none, the list's year 0000", "-", "0000", "0000"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run);
    run.WriteFile("WRLST3.TXT",
                  ListRecord("10000001", "Rossi, Luigi", "m", "ITA", "2310", "1960") +
                      ListRecord("10000002", "Rossi, Mario", "", "ITA", "2105", c.list_year));
    run.WriteFile("T1.ACO", Crlf({std::string("\"-\",\"") + c.stored + "\"", "\"-\",\"-\"",
                                  "\"-\",\"-\"", "\"777\",\"1970\"", "\"-\",\"-\""}));
    RunIntrate(run, KeyScript().Key('a').Key('8').Key(' ').Type("raf"));
    EXPECT_EQ(run.ReadFile("T1.ACO"),
              Crlf({std::string("\"10000002\",\"") + c.taken + "\"", "\"-\",\"-\"", "\"-\",\"-\"",
                    "\"777\",\"1970\"", "\"-\",\"-\""}))
        << c.what;
  }
}

// Whatever the section, the title names section A; a player who has a code is offered too.
TEST(IntrateAcquire, EverySectionUnderTheTitleOfSectionA) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.B", SectionFile("OPEN TORINO", 9, 0, {Record("ROSSI MARIO", "MI", "1N", {})}))
      .WriteFile("T1.BCO", Crlf({"\"4400123\",\"19850315\""}))
      .WriteFile("WRLST3.TXT", kList);
  RunIntrate(run, KeyScript().Key('b').Key('8').Key(' '));
  EXPECT_EQ(run.RowTrimmed(1),
            "INSERIMENTO AUTOMATICO CODICE E DATA NASCITA dei GIOCATORI di SERIE A");
  EXPECT_EQ(run.RowTrimmed(3), "Giocatore iscritto: ROSSI MARIO              MI");
}

// Keys 7 and 8 write the data file at their end; a hang-up or a termination ends them so, with
// what was answered: the candidates accepted, the code typed, not the date being typed.
TEST(IntrateAcquire, AHangUpWritesWhatWasAccepted) {
  struct Case {
    const char* what;
    KeyScript keys;  // after the section choice
    int signal_number;
    std::string data;
  };
  const Case cases[] = {
      {"key 8: two players accepted, the third asked",
       KeyScript().Key('8').Key(' ').Type("ra"
                                          "a"),
       SIGHUP,
       Crlf({"\"10000002\",\"1985\"", "\"10000003\",\"1990\"", "\"-\",\"-\"", "\"777\",\"1970\"",
             "\"-\",\"-\""})},
      {"key 7: the code typed, the birth date being typed",
       KeyScript().Key('7').Line("4").Line("12345678").Type("1985"), SIGTERM,
       Crlf({"\"-\",\"-\"", "\"-\",\"-\"", "\"-\",\"-\"", "\"12345678\",\"1970\"", "\"-\",\"-\""})},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run);
    const sup::RunEnd end =
        RunIntrate(run, KeyScript().Key('a').Append(c.keys).Signal(c.signal_number));
    EXPECT_EQ(end.exit_code, 128 + c.signal_number) << c.what;
    EXPECT_EQ(run.ReadFile("T1.ACO"), c.data) << c.what;
  }
}

}  // namespace
