// The administrative data typed player by player: the player choice by name or number, the six
// fields of the form, each record on disk as soon as its form is complete.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>

#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "ledger_fixture.h"
#include "support/test_hooks.h"

namespace {

using harness::ProgramRun;
using ledger_test::AdminRecord;
using ledger_test::RecordOf;
using ledger_test::RunLedger;
using ledger_test::TournamentT1;
using sup::KeyScript;

const std::string kPrompt = "Nome (o num.) ";
// The form's first prompt, on row 10.
const std::string kForm = "Indirizzo                 :";

// Section A opened and its data entry started.
KeyScript ToEntry() { return KeyScript().Key('1').Key('1'); }

// Enter on all six fields of the form.
KeyScript KeepAll() {
  KeyScript keys;
  for (int i = 0; i < 6; ++i) keys.Enter();
  return keys;
}

using harness::Fit;

TEST(LedgerEntry, PlayerChosenByNumberOrByTheBeginningOfTheRecord) {
  const struct {
    const char* what;
    const char* answer;
    int player;  // 0: a beep and the question again
  } cases[] = {
      {"zero", "0", 0},
      {"negative", "-3", 0},
      {"above the record count", "6", 0},
      {"a zero whole part is a name", "0.5", 0},
      {"names are case-sensitive", "bia", 0},
      {"an exponent is no number", "2E1", 0},
      {"digits then letters", "3abc", 3},
      {"a half rounds to even", "2.5", 2},
      {"another half", "3.5", 4},
      {"two records begin so: the first", "BIANC", 2},
      {"the longer beginning", "BIANCO", 3},
      {"the dummy", "ZZ", 5},
  };
  const std::string heads[] = {"",
                               "ROSSI MARIO              MI ",
                               "BIANCHI LUCA             TO ",
                               "BIANCO ELIO              RM ",
                               "NERI PAOLO               TO ",
                               "ZZ.ASSENTE------------------"};
  for (const auto& c : cases) {
    ProgramRun run;
    TournamentT1(run);
    RunLedger(run, ToEntry().Line(c.answer));
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << c.what;
    if (c.player == 0) {
      EXPECT_EQ(run.Beeps(), 1) << c.what;
      EXPECT_EQ(run.RowTrimmed(8), kPrompt + std::string(12, '_')) << c.what;
      EXPECT_EQ(run.RowTrimmed(10), "") << c.what;
    } else {
      EXPECT_EQ(run.Beeps(), 0) << c.what;
      EXPECT_EQ(run.Text(8, 1, 42), kPrompt + heads[c.player]) << c.what;
      EXPECT_EQ(run.Text(10, 1, 27), "Indirizzo                 :") << c.what;
    }
  }
}

TEST(LedgerEntry, EntryScreenAndAnEmptyAnswerLeaveWithNothingWritten) {
  ProgramRun run;
  TournamentT1(run);
  RunLedger(run, KeyScript().Key('1'));
  const std::string opened = run.ReadFile("T1.ADC");
  RunLedger(run, ToEntry());
  EXPECT_EQ(run.RowTrimmed(2), std::string(14, ' ') + "IMMISSIONE DATI DEI CONCORRENTI");
  EXPECT_EQ(run.RowTrimmed(5), std::string(19, ' ') + "CATEGORIA  : MAGISTRALE");
  EXPECT_EQ(run.RowTrimmed(7), std::string(78, '-'));
  EXPECT_EQ(run.RowTrimmed(8), kPrompt + std::string(12, '_'));

  RunLedger(run, ToEntry().Enter());
  EXPECT_EQ(run.Text(8, 18, 28), "1 = IMMISSIONE DATI MANCANTI");
  EXPECT_EQ(run.ReadFile("T1.ADC"), opened);
}

TEST(LedgerEntry, EachFormIsWrittenAtOnceAndTheFeeCarriesToTheNextPlayer) {
  ProgramRun run;
  TournamentT1(run);
  RunLedger(run, KeyScript().Key('1'));
  const std::string opened = run.ReadFile("T1.ADC");

  // The first player of the run: Enter everywhere keeps the whole record, the fee too.
  RunLedger(run, ToEntry().Line("1").Append(KeepAll()));
  EXPECT_EQ(run.ReadFile("T1.ADC"), opened);
  EXPECT_EQ(run.RowTrimmed(8), kPrompt + std::string(12, '_'));

  // A form typed whole; the script ends at the next question, the record already on disk.
  KeyScript typed = ToEntry().Line("2");
  for (const char* answer : {"VIA ROMA 1", "00100", "1.5.80", "10", "7.50", "3"})
    typed.Line(answer);
  RunLedger(run, KeyScript(typed).Line("1").Enter().Enter().Enter().Enter());
  // Screen of player 1's form as the fee is asked: the carried fee shown after its prompt.
  EXPECT_EQ(run.Text(10, 1, 49), "Indirizzo                 :0" + std::string(21, ' '));
  EXPECT_EQ(run.Text(12, 1, 34), "TESSERA FSI (opp.DataNasc):1234567");
  EXPECT_EQ(run.Text(14, 1, 32), "DIRITTI FSI               :7.50 ");
  EXPECT_EQ(run.Text(14, 55, 5), "_____");
  const std::string file = run.ReadFile("T1.ADC");
  EXPECT_EQ(RecordOf(file, 2),
            "BIANCHI LUCA             TO CM"
            "VIA ROMA 1            "
            "00100"
            "1.5.80 "
            "10    "
            "7.50 "
            "3    "
            "\r ");
  EXPECT_EQ(RecordOf(file, 1), RecordOf(opened, 1));

  // Enter on the carried fee stores it.
  RunLedger(run, KeyScript(typed).Line("1").Append(KeepAll()));
  EXPECT_EQ(
      RecordOf(run.ReadFile("T1.ADC"), 1),
      AdminRecord({"ROSSI MARIO              MI ", "1N", "0", "0", "1234567", "0", "7.50", "0"}));
}

// Fees typed in this run, then a form passed with Enter: the fee the field held last, typed or
// kept, is offered only to a player without a fee of his own, and the report and the summary
// sum what the forms kept.
TEST(LedgerEntry, AFeeTypedForAPlayerStaysHis) {
  const struct {
    const char* what;
    const char* before;  // player 1's fee in the file before the run; nullptr: a new record
    std::vector<std::pair<const char*, const char*>> typed;  // player, fee
    const char* reopened;
    const char* kept;   // shown after the prompt and stored
    const char* total;  // the section's federation fees, in 8 columns
  } cases[] = {
      {"typed for him, then another for another",
       nullptr,
       {{"1", "7.50"}, {"2", "10"}},
       "1",
       "7.50 ",
       "   27.50"},
      {"a new record's value typed for him",
       nullptr,
       {{"1", "5.00"}, {"2", "10"}},
       "1",
       "5.00 ",
       "   25.00"},
      {"typed in an earlier run", "7.50", {{"2", "10"}}, "1", "7.50 ", "   27.50"},
      {"a new record: the fee typed last", nullptr, {{"2", "10"}}, "3", "10   ", "   30.00"},
      {"a blank fee: the fee typed last", "", {{"2", "10"}}, "1", "10   ", "   30.00"},
      {"a damaged fee, a control byte first: the fee typed last",
       "\x01"
       "9.0",
       {{"2", "10"}},
       "1",
       "10   ",
       "   30.00"},
      {"his fee kept with Enter: the fee offered next",
       "10.00",
       {{"1", ""}},
       "3",
       "10.00",
       "   30.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeyScript keys = ToEntry();
    for (const auto& [player, fee] : c.typed)
      keys.Line(player).Enter().Enter().Enter().Enter().Line(fee).Enter();
    keys.Line(c.reopened).Enter().Enter().Enter().Enter();
    auto tournament = [&c](ProgramRun& run) {
      TournamentT1(run);
      if (c.before)
        run.WriteFile("T1.ADC", AdminRecord({"ROSSI MARIO              MI ", "1N", "0", "0",
                                             "1234567", "0", c.before, "0"}));
    };
    ProgramRun form;
    tournament(form);
    RunLedger(form, keys);
    EXPECT_EQ(form.Text(14, 1, 32), std::string("DIRITTI FSI               :") + c.kept);

    ProgramRun run;
    tournament(run);
    RunLedger(run, KeyScript(keys).Enter().Enter().Enter().Key('3'));
    const int player = std::stoi(c.reopened);
    EXPECT_EQ(RecordOf(run.ReadFile("T1.ADC"), player).substr(70, 5), c.kept);
    const std::string total = c.total;
    EXPECT_EQ(run.RowTrimmed(run.RowMatching("partecipanti")),
              " 4 partecipanti  TOT.  E.     0.00  " + total + std::string(24, ' ') + "    0.00");
    RunLedger(run, KeyScript().Key('1').Key('0').Key('6'));
    EXPECT_EQ(run.RowTrimmed(9),
              Fit("MAGISTRALE", 26) + "     0.00  " + total + "      0.00     " + total);
  }
}

// A hang-up halfway through a form writes the fields answered; the one being typed keeps the
// stored value, and so does the fee, which the form has not reached.
TEST(LedgerEntry, AHangUpWritesTheFieldsAnswered) {
  ProgramRun run;
  TournamentT1(run);
  KeyScript keys = ToEntry().Line("2");
  for (const char* answer : {"VIA ROMA 1", "00100", "1.5.80", "10", "7.50", "3"}) keys.Line(answer);
  keys.Line("1").Line("VIA PO 3").Line("101").Type("2.3");
  const sup::RunEnd end = RunLedger(run, keys.Signal(SIGHUP));
  EXPECT_EQ(end.exit_code, 128 + SIGHUP);
  EXPECT_EQ(RecordOf(run.ReadFile("T1.ADC"), 1),
            AdminRecord({"ROSSI MARIO              MI ", "1N", "VIA PO 3", "101", "1234567", "0",
                         "5.00", "0"}));
}

TEST(LedgerEntry, FieldRulesOfTheForm) {
  ProgramRun run;
  TournamentT1(run);
  KeyScript keys = ToEntry().Line("4");
  keys.Line("VIA GARIBALDI 1234567890");  // 24 characters: the 23rd and 24th are ignored
  keys.Line("10 1");                      // a blank inside a short field
  keys.Type(" 1.5.80 ").Key(sup::kBackspace).Type("1").Enter();  // blanks refused, dots taken
  keys.Line("1E3").Line("12");  // an exponent beeps and the field is asked again
  keys.Line("abc").Line("");
  RunLedger(run, keys);
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(RecordOf(run.ReadFile("T1.ADC"), 4),
            AdminRecord({"NERI PAOLO               TO ", "NC", "VIA GARIBALDI 12345678", "10 1",
                         "1.5.81", "12", "abc", "0"}));
}

TEST(LedgerEntry, TheCardFieldTakesSevenCharacters) {
  ProgramRun run;
  TournamentT1(run);
  RunLedger(run, ToEntry().Line("4").Enter().Enter().Type("12.03.1985"));
  EXPECT_EQ(run.Text(12, 55, 8), "12.03.1 ");
  RunLedger(run, ToEntry().Line("4").Enter().Enter().Line("12.03.1985").Append(KeepAll()));
  EXPECT_EQ(RecordOf(run.ReadFile("T1.ADC"), 4).substr(57, 7), "12.03.1");
}

TEST(LedgerEntry, TypedBirthDateSurvivesTheNextOpening) {
  ProgramRun run;
  TournamentT1(run);
  KeyScript keys = ToEntry().Line("1").Enter().Enter().Line("2.3.90").Enter().Enter().Enter();
  keys.Enter().Key('0').Key('1');
  RunLedger(run, keys);
  EXPECT_EQ(run.Text(5, 20, 23), "CATEGORIA  : MAGISTRALE");
  EXPECT_EQ(RecordOf(run.ReadFile("T1.ADC"), 1).substr(57, 7), Fit("2.3.90", 7));
}

// Player 2's form typed whole.
KeyScript FormOfPlayer2() {
  KeyScript keys = ToEntry().Line("2");
  for (const char* answer : {"VIA ROMA 1", "00100", "1.5.80", "10", "7.50", "3"}) keys.Line(answer);
  return keys;
}

// At each sync of a file's data: the record watched as the disk then holds it, and whether the
// form is still on the screen (the next question clears it).
struct SeenAtSync {
  std::string record;
  bool form_shown;
};
std::vector<SeenAtSync> seen_at_syncs;
int watched_player = 0;
void NoteSync(bool folder) {
  if (folder) return;
  seen_at_syncs.push_back({RecordOf(harness::FileBytes("T1.ADC"), watched_player),
                           sup::TheScreen().RowText(10).rfind(kForm, 0) == 0});
}

// What the screen took of a player survives a power cut from the next question on: the record
// written is synced before the question is asked; on a hang-up, the fields answered.
TEST(LedgerEntry, WhatAFormTookIsOnTheDiskBeforeTheNextQuestion) {
  const struct {
    const char* what;
    KeyScript keys;
    int player;
    std::string record;  // as the disk holds it at the sync
  } cases[] = {
      {"a form completed", FormOfPlayer2(), 2,
       AdminRecord({"BIANCHI LUCA             TO ", "CM", "VIA ROMA 1", "00100", "1.5.80", "10",
                    "7.50", "3"})},
      {"a hang-up halfway through a form",
       ToEntry().Line("1").Line("VIA PO 3").Line("101").Type("2.3").Signal(SIGHUP), 1,
       AdminRecord(
           {"ROSSI MARIO              MI ", "1N", "VIA PO 3", "101", "1234567", "0", "5.00", "0"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    TournamentT1(run);
    seen_at_syncs.clear();
    watched_player = c.player;
    sup::detail::SetSyncHook(NoteSync);
    RunLedger(run, c.keys);
    sup::detail::SetSyncHook(nullptr);
    EXPECT_EQ(RecordOf(run.ReadFile("T1.ADC"), c.player), c.record);
    bool synced = false;
    for (const SeenAtSync& seen : seen_at_syncs)
      synced = synced || (seen.record == c.record && seen.form_shown);
    EXPECT_TRUE(synced) << seen_at_syncs.size() << " syncs";
  }
}

// A form that the disk does not keep is never taken for saved: the arbiter reads the error
// and the step, in words, and the program asks for no other player.
TEST(LedgerEntry, AFormTheDiskDoesNotKeepIsReportedInWords) {
  ProgramRun run;
  TournamentT1(run);
  sup::detail::SetSyncFault(EIO);
  const sup::RunEnd end = RunLedger(run, FormOfPlayer2().Line("1"));
  sup::detail::SetSyncFault(0);
  // The key after the form answers the prompt of the end.
  EXPECT_EQ(end.kind, sup::RunEnd::kEnded) << harness::ScreenText(run);
  const int row = run.RowMatching("^ 75 +1090 *$");
  ASSERT_LT(row, 24) << harness::ScreenText(run);
  EXPECT_EQ(run.RowTrimmed(row + 1), "Errore di accesso al file o alla cartella");
  EXPECT_FALSE(harness::ScreenHas(run, kPrompt + std::string(12, '_')));
}

}  // namespace
