// A section opened in LEDGER: the administration file and its records, the national rating
// file created when missing, the international ratings, the member codes and the scores.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness/program_run.h"
#include "ledger_fixture.h"
#include "state.h"

namespace {

using harness::ProgramRun;
using ledger_test::AdminRecord;
using ledger_test::Crlf;
using ledger_test::Quoted;
using ledger_test::Record;
using ledger_test::RecordOf;
using ledger_test::RunLedger;
using ledger_test::SectionFile;
using ledger_test::TournamentT1;
using sup::KeyScript;

// The first 28 characters of a record: name to column 25, then the province.
std::string NameProvince(const std::string& name, const std::string& province) {
  std::string text = name;
  text.resize(25, ' ');
  text += province;
  text.resize(28, ' ');
  return text;
}

TEST(LedgerSectionData, FirstOpeningWritesEveryRecordWithTheMemberCodes) {
  ProgramRun run;
  TournamentT1(run);
  RunLedger(run, KeyScript().Key('1'));
  const std::string file = run.ReadFile("T1.ADC");
  ASSERT_EQ(file.size(), 5u * 82);
  EXPECT_EQ(RecordOf(file, 1),
            "ROSSI MARIO              MI 1N"
            "0                     "
            "0    "
            "1234567"
            "0     "
            "5.00 "
            "0    "
            "\r ");
  // No member code ("0000000") leaves the new record's "0"; the dummy gets a record too.
  EXPECT_EQ(RecordOf(file, 3), AdminRecord({NameProvince("BIANCO ELIO", "RM"), "2N", "0", "0", "0",
                                            "0", "5.00", "0"}));
  EXPECT_EQ(RecordOf(file, 5),
            AdminRecord({"ZZ.ASSENTE------------------", "--", "0", "0", "0", "0", "5.00", "0"}));

  // Opening again changes nothing.
  RunLedger(run, KeyScript().Key('1').Key('0').Key('1'));
  EXPECT_EQ(run.ReadFile("T1.ADC"), file);
}

TEST(LedgerSectionData, LaterOpeningsKeepWhatWasTypedAndRewriteNamesFromTheSection) {
  ProgramRun run;
  TournamentT1(run);
  const std::string r1 =
      AdminRecord({"OLD NAME", "AM", "VIA PO 3", "10100", "1.5.80", "20", "7.50", "0"});
  // A federation fee of five blanks (an empty answer stored) is a written record.
  const std::string r2 = AdminRecord({"OLD NAME", "AM", "VIA PO 4", "10100", "0", "0", "", "0"});
  const std::string r6 = AdminRecord({"BEYOND THE SECTION", "NC", "X", "X", "X", "X", "X", "X"});
  // Record 3 never written (zero bytes), records 4 and 5 missing at the end of the file.
  run.WriteFile("T1.ADC", r1 + r2 + std::string(82, '\0') + std::string(2 * 82, '\0') + r6);
  RunLedger(run, KeyScript().Key('1'));
  const std::string file = run.ReadFile("T1.ADC");
  ASSERT_EQ(file.size(), 6u * 82);
  EXPECT_EQ(RecordOf(file, 1), AdminRecord({NameProvince("ROSSI MARIO", "MI"), "1N", "VIA PO 3",
                                            "10100", "1.5.80", "20", "7.50", "0"}));
  EXPECT_EQ(RecordOf(file, 2), AdminRecord({NameProvince("BIANCHI LUCA", "TO"), "CM", "VIA PO 4",
                                            "10100", "7654321", "0", "", "0"}));
  EXPECT_EQ(RecordOf(file, 3), AdminRecord({NameProvince("BIANCO ELIO", "RM"), "2N", "0", "0", "0",
                                            "0", "5.00", "0"}));
  EXPECT_EQ(RecordOf(file, 4), AdminRecord({NameProvince("NERI PAOLO", "TO"), "NC", "0", "0",
                                            "2222222", "0", "5.00", "0"}));
  EXPECT_EQ(RecordOf(file, 6), r6);
}

TEST(LedgerSectionData, MissingNationalRatingFileIsWrittenUnratedAndTheLoadStopsThere) {
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.B", SectionFile("OPEN B", 3, 0,
                                    {Record("GIALLI SARA", "NA", "3N", {}),
                                     Record("VIOLA UGO", "PD", "NC", {})}))
      .WriteFile("T1.BID", Quoted({"3333333GIALLI SARA    ", "4444444VIOLA UGO      "}));
  RunLedger(run, KeyScript().Key('2'));
  EXPECT_EQ(run.ReadFile("T1.BEL"), "0,0\r\n0,0\r\n");
  const std::string first = run.ReadFile("T1.BDC");
  EXPECT_EQ(first.substr(57, 7), "0      ");
  // The file is there now: the next opening copies the member codes.
  RunLedger(run, KeyScript().Key('2'));
  EXPECT_EQ(run.ReadFile("T1.BEL"), "0,0\r\n0,0\r\n");
  const std::string second = run.ReadFile("T1.BDC");
  EXPECT_EQ(RecordOf(second, 1).substr(57, 7), "3333333");
  EXPECT_EQ(RecordOf(second, 2).substr(57, 7), "4444444");
}

TEST(LedgerSectionData, SectionWithoutRecordsAndShortMemberCodeFile) {
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.E", SectionFile("VUOTA", 3, 0, {}));
  RunLedger(run, KeyScript().Key('5'));
  EXPECT_EQ(run.ReadFile("T1.EEL"), "");
  EXPECT_EQ(run.ReadFile("T1.EDC"), "");
  EXPECT_EQ(run.RowTrimmed(5), std::string(19, ' ') + "CATEGORIA  : ESORDIENTI");

  // A member-code file of two lines for four players: codes as far as it goes.
  ProgramRun short_codes;
  TournamentT1(short_codes);
  short_codes.WriteFile("T1.AID", Quoted({"1234567ROSSI MARIO    ", "7654321BIANCHI LUCA   "}));
  RunLedger(short_codes, KeyScript().Key('1'));
  const std::string file = short_codes.ReadFile("T1.ADC");
  EXPECT_EQ(RecordOf(file, 2).substr(57, 7), "7654321");
  EXPECT_EQ(RecordOf(file, 4).substr(57, 7), "0      ");
  EXPECT_EQ(short_codes.RowTrimmed(5), std::string(19, ' ') + "CATEGORIA  : MAGISTRALE");
}

TEST(LedgerSectionData, OversizedSectionEndsWithTheTrap) {
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.E", "\"TROPPI\",5,0,255\r\n");
  RunLedger(run, KeyScript().Key('5'));
  EXPECT_EQ(run.Text(22, 1, 20), " 9 " + std::string(11, ' ') + " 3400 ");
  EXPECT_FALSE(run.HasFile("T1.EDC"));
}

// The section as LEDGER holds it after a load, read inside a run.
ledger::LoadedSection Loaded(ProgramRun& run, char letter) {
  ledger::Ledger f;
  run.Run([&] {
    sup::InstallHandler(true);
    f.code = "T1";
    ledger::LoadSection(f, letter);
    ledger::LoadRatings(f);
    return 0;
  });
  return f.last_read;
}

TEST(LedgerSectionData, InternationalRatingsFrom1200ReplaceTheNationalOnes) {
  const struct {
    const char* what;
    const char* text;
    int rating;
  } cases[] = {
      {"above the threshold", "1450", 1450},
      {"at the threshold", "1200", 1200},
      {"just below", "1199", 1600},
      {"well below", "1100", 1600},
      {"unrated", "0", 1600},
      {"empty", "", 1600},
      {"after 1199 in text order only", "999", 1600},
      {"the highest rating", "9999", 9999},
      {"above it", "10000", 1600},
      {"a fraction", "1450.5", 1600},
      {"an absurd number", "7.8e56", 1600},
  };
  std::vector<std::string> records, texts;
  std::vector<std::string> national;
  for (const auto& c : cases) {
    records.push_back(Record("GIOCATORE", "TO", "NC", {}));
    texts.push_back(c.text);
    national.push_back("1600,30");
  }
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.C", SectionFile("OPEN C", 3, 0, records))
      .WriteFile("T1.CEL", Crlf(national))
      .WriteFile("T1.CFI", Quoted(texts));
  const ledger::LoadedSection l = Loaded(run, 'C');
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(l.section.national[i + 1], cases[i].rating) << cases[i].what;
    EXPECT_EQ(l.section.k_factor[i + 1], 30) << cases[i].what;
  }
}

TEST(LedgerSectionData, ScoresCountAnAdjournedGameTwoAndMissingResultsNothing) {
  ProgramRun run;
  TournamentT1(run);
  const ledger::LoadedSection l = Loaded(run, 'A');
  EXPECT_EQ(l.section.count, 5);
  EXPECT_EQ(l.record_length, 45);
  // 2 1 S; 0 2 and a forfeit win; 1 1 Z; 1 0 and no result yet; the dummy.
  const int scores[] = {5, 4, 2, 1, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(l.scores[i + 1], scores[i]) << i + 1;
  EXPECT_EQ(l.section.national[2], 2105);
  EXPECT_EQ(l.member_codes[4], "2222222");
}

}  // namespace
