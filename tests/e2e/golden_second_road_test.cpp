// The festival's second road against its record (tests/e2e/golden/festival2.txt), through what
// the first road never reaches: today's international list with its women's titles, converted;
// tournament T1, a Lim Swiss section of ten registered from both lists and by hand (a GM, an IM,
// a WGM, a WIM, a WFM, a WCM, and a player of category NC with K 0), reviewed before its first
// round and after each, with a game adjourned and decided later, a withdrawal, a return typed
// before another tournament is played and paired after it, the interim standings, a last round
// the pairing cannot make legal composed by hand; tournament T2 started beside it, a one-day
// Italo-Swiss section whose rounds are typed at "NUMERO TURNI" and whose players come from the
// lists, played from its first round to its closing; then T1's final standings, national and
// international rating, administrative closing with a player promoted to both categories, and
// its archive. The recorder: golden_recorder.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_recorder.h"
#include "harness/international_list_lines.h"
#include "harness/national_list_line.h"
#include "invariants.h"

namespace {

using sup::KeyScript;
using namespace e2e;  // the recorder and the reading of the section files

// A player of the international federation's list in today's layout.
struct ListPlayer {
  const char* id;
  const char* name;
  const char* federation;
  const char* title;  // as the list writes it: "GM", "WGM" ...
  const char* rating;
  const char* games;
  const char* k;
  const char* born;
  const char* flag;
};
const ListPlayer kListPlayers[] = {
    {"4200001", "Kovacs, Eva", "HUN", "WGM", "2318", "11", "20", "1990", "w"},
    {"4200002", "Petrovic, Dragan", "SRB", "GM", "2552", " 9", "10", "1975", ""},
    {"4200003", "Ferrara, Sofia", "ITA", "WCM", "1948", "14", "40", "2008", "w"},
    {"4200004", "Rinaldi, Carlo", "ITA", "IM", "2431", " 7", "20", "1988", ""},
    {"4200005", "Novak, Jana", "CZE", "WFM", "2066", "12", "20", "2001", "w"},
    {"4200006", "Moretti, Giulia", "ITA", "WIM", "2204", " 8", "20", "1995", "w"},
    {"4200007", "Lombardi, Luca", "ITA", "", "1733", "10", "40", "1999", ""},
};

std::string RawInternationalList() {
  std::string list = harness::FoaHeader();
  for (const ListPlayer& p : kListPlayers)
    list += harness::RawLine({{1, p.id},
                              {16, p.name},
                              {77, p.federation},
                              {85, p.title},
                              {114, p.rating},
                              {120, p.games},
                              {124, p.k},
                              {127, p.born},
                              {133, p.flag}},
                             136);
  return list;
}

// A line of today's national list, of its March edition.
std::string NationalLine(const std::string& name, const std::string& place,
                         const std::string& category, const std::string& rating,
                         const std::string& born, char sex, const std::string& code) {
  return harness::NationalListLine({.name = name,
                                    .place = place,
                                    .category = category,
                                    .rating = rating,
                                    .born = born,
                                    .sex = sex,
                                    .edition = "MAR26",
                                    .code = code});
}
const std::string kNationalList =
    NationalLine("BASSI LORENZO", "GE", "CM", "1790", "020286", 'M', "3300001") +
    NationalLine("BIANCO ELENA", "AL", "2N", "1610", "110702", 'F', "3300002") +
    NationalLine("DE LUCA SARA", "MI", "1N", "1820", "300499", 'F', "3300003") +
    NationalLine("FONTANA MARCO", "TO", "1N", "1702", "070781", 'M', "3300004") +
    NationalLine("GALLO PIETRO", "CN", "3N", "1490", "251263", 'M', "3300005") +
    NationalLine("MARTINI PAOLO", "TO", "1N", "1880", "140370", 'M', "3300006") +
    NationalLine("RIZZO ANNA", "AT", "2N", "1540", "090910", 'F', "3300007");

// From ENTRIES' registration from the lists ("Cognome"): a player of the international list,
// the first found, the form and the section confirmed.
std::string FromInternational(const std::string& surname) { return surname + "\r1\r\r"; }
std::string FromNational(const std::string& surname) { return surname + "\r*1\r\r"; }

// Section A of T1 in rank order: 1 the GM, ... 10 the NC player with K 0.
constexpr int kRoundsA = 5;
constexpr int kPromoted = 10;
constexpr int kWithdrawn = 8;  // withdraws before round 3, back for round 4

// The result typed for a board of T1's section A: the NC player wins, draws, loses, wins and
// draws; of the others mostly the higher rated (lower number) wins, some draw.
char LimResult(int round, int white, int black) {
  if (white == kPromoted || black == kPromoted) {
    const char own = "WDLWD"[round - 1];
    if (own == 'D') return 'X';
    return (own == 'W') == (white == kPromoted) ? '1' : '0';
  }
  const int mix = (white * 7 + black * 3 + round) % 6;
  if (mix == 0) return 'X';
  if (mix == 1) return white > black ? '1' : '0';  // an upset
  return white < black ? '1' : '0';
}

// REVIEW from ROUNDS' program menu: section A, the print file, round `round`, its results,
// the standings after it and the cross table; back to ROUNDS.
std::string ReviewKeys(int round) { return "VA88" + std::string(round - 1, '6') + "125" + "00"; }

// The next round of a Lim section from menu 2: computed with colour priority, its lists
// passed by keys the choice ignores; then confirmed.
const std::string kLimComputed = "4C" + std::string(24, '9');
const std::string kLimPairing = kLimComputed + "1";

// T2's section: seven players and the Italo-Swiss filler, four rounds.
constexpr int kRoundsT2 = 4;
constexpr int kFillerT2 = 8;

// The result typed for a board of T2: the filler loses; of the others mostly the higher
// rated wins, some draw.
char ItaloResult(int round, int white, int black) {
  if (black == kFillerT2) return '1';
  if (white == kFillerT2) return '0';
  const int mix = (white * 5 + black * 3 + round) % 5;
  if (mix == 0) return 'X';
  if (mix == 1) return white > black ? '1' : '0';  // an upset
  return white < black ? '1' : '0';
}

// The results of a round board by board, by a section's rule: White's number, the result key.
std::string Results(char (*rule)(int, int, int), int round, const std::vector<Board>& boards) {
  std::string keys;
  for (const Board& b : boards)
    keys += std::to_string(b.white) + "\r" + rule(round, b.white, b.black);
  return keys;
}

// Pairing the next round of an Italo-Swiss section from menu 2.
const std::string kItaloPairing = "4" + std::string(60, '9') + "1";

class GoldenSecondRoad : public GoldenRecorder {
 protected:
  GoldenSecondRoad() : GoldenRecorder("festival2.txt") {}

  SectionData Section(const std::string& code) { return ParseSection(run.ReadFile(code + ".A")); }
};

TEST_F(GoldenSecondRoad, EveryScreenPageAndFileIsAsRecorded) {
  run.WriteFile("FRL_DIC26.TXT", RawInternationalList()).WriteFile("DUDAVARA.TXT", kNationalList);

  Step("INTLIST converts today's list with its titles", "LAUNCHER", KeyScript().Type("3%1\r U"),
       {"LAUNCHER", "INTLIST", "LAUNCHER"});
  ASSERT_FALSE(run.HasFile("FRL_DIC26.TXT"));

  // T1: five rounds in section A, none in the others; the titled players and two national ones
  // from the lists, two by hand.
  Step("ENTRIES: tournament T1 made, five rounds in its first section", "LAUNCHER",
       KeyScript().Type("1\r1\rT1\rOPEN\rZR\r\b\b5\r\r\r\r\r\r\r\r\rMILANO\rVERDI\r14 DICEMBRE\rC"),
       {"LAUNCHER", "ENTRIES"});
  Step("ENTRIES: the titled players and two national ones registered from the lists", "ENTRIES",
       KeyScript().Type("IA" + FromInternational("Kovacs") + FromInternational("Petrovic") +
                        FromInternational("Ferrara") + FromInternational("Rinaldi") +
                        FromInternational("Novak") + FromInternational("Moretti") +
                        FromNational("MARTINI") + FromNational("DE LUCA") + "\r"),
       {"ENTRIES"});
  {
    const SectionData a = Section("T1");
    ASSERT_EQ(a.count, 8);
    // The category each title gives: "WGM" as WG, "WCM" as CM, "WFM" as FM, "WIM" as WM.
    std::string categories;
    for (const std::string& record : a.records) categories += record.substr(28, 2) + " ";
    EXPECT_EQ(categories, "WG GM CM IM FM WM 1N 1N ");
  }
  Step("ENTRIES: two players by hand, one of category NC with K 0", "ENTRIES",
       KeyScript().Type("A1BASSI LORENZO\rGE\r\r1790\r\r\r"
                        "GRECO ANDREA\rTO\r\b\bNC\r1350\r\b\b0\r\r\r0"),
       {"ENTRIES"});
  ASSERT_EQ(Section("T1").count, 10);
  Step("REVIEW: the section before its first round; back to ROUNDS, then ENTRIES", "ENTRIES",
       KeyScript().Type("FVA"
                        "1 2 "  // its results and its standings on the screen
                        "000"),
       {"ENTRIES", "ROUNDS", "REVIEW", "ROUNDS", "ENTRIES"});

  // Round 1 in rank order: the players numbered anew, the NC player last.
  Step("ENTRIES: round 1 by the Lim Swiss rule; on to ROUNDS", "ENTRIES",
       KeyScript().Type("A8 B\r 11F"), {"ENTRIES", "ROUNDS"});
  {
    const SectionData a = Section("T1");
    ASSERT_EQ(a.title, "OPEN-SV");
    ASSERT_EQ(a.round, 1);
    ASSERT_EQ(a.Record(kPromoted).substr(0, 12), "GRECO ANDREA");
    ASSERT_EQ(a.Record(kWithdrawn).substr(0, 12), "DE LUCA SARA");
  }
  Step("ROUNDS: the results of round 1", "ROUNDS",
       KeyScript().Type("A1" + Results(LimResult, 1, Boards(Section("T1")))), {"ROUNDS"});
  Step("REVIEW: round 1", "ROUNDS", KeyScript().Type(ReviewKeys(1)),
       {"ROUNDS", "REVIEW", "ROUNDS"});
  Step("ROUNDS: round 2 by the Lim Swiss rule", "ROUNDS", KeyScript().Type("A4" + kLimPairing),
       {"ROUNDS"});

  // Board 1 of round 2 adjourned, typed last; REVIEW shows it so; decided a White win later.
  const Board adjourned = Boards(Section("T1")).front();
  {
    std::vector<Board> others = Boards(Section("T1"));
    others.erase(others.begin());
    Step("ROUNDS: the results of round 2, the game of board 1 adjourned", "ROUNDS",
         KeyScript().Type("A1" + Results(LimResult, 2, others) + std::to_string(adjourned.white) +
                          "\rS"),
         {"ROUNDS"});
    const SectionData a = Section("T1");
    ASSERT_EQ(GroupAt(a.Record(adjourned.white), 2).result, 'S');
    ASSERT_EQ(GroupAt(a.Record(adjourned.black), 2).result, 'S');
  }
  Step("REVIEW: round 2 on the screen, its game adjourned", "ROUNDS",
       KeyScript().Type("VA6"
                        "1 2 5 "  // the results, the standings, the cross table
                        "00"),
       {"ROUNDS", "REVIEW", "ROUNDS"});
  Step("ROUNDS: the adjourned game decided; a player withdraws; round 3", "ROUNDS",
       KeyScript().Type("A21S"  // menu 1's 2: won by White, confirmed
                        "43" +
                        std::to_string(kWithdrawn) + "\r\r" + kLimPairing),
       {"ROUNDS"});
  {
    const SectionData a = Section("T1");
    ASSERT_EQ(a.round, 3);
    EXPECT_EQ(GroupAt(a.Record(adjourned.white), 2).result, '2');
    EXPECT_EQ(GroupAt(a.Record(adjourned.black), 2).result, '0');
    EXPECT_EQ(GroupAt(a.Record(kWithdrawn), 3).kind, 'R');
  }

  // The return is typed now and held in T1.ART while T2 is played; round 4 pairs him.
  Step("ROUNDS: the results of round 3; the withdrawn player's return typed", "ROUNDS",
       KeyScript().Type("A1" + Results(LimResult, 3, Boards(Section("T1"))) + "3" +
                        std::to_string(kWithdrawn) + "\r\r"),
       {"ROUNDS"});
  ASSERT_TRUE(run.HasFile("T1.ART"));
  Step("REVIEW: round 3", "ROUNDS", KeyScript().Type(ReviewKeys(3)),
       {"ROUNDS", "REVIEW", "ROUNDS"});
  Step("INTERIM: the standings after round 3", "ROUNDS", KeyScript().Type("GA881 00"),
       {"ROUNDS", "INTERIM", "ROUNDS"});

  // T2 beside T1: its configuration starts from T1's; section A given no rounds, which its
  // first registration from the lists asks.
  Step("ENTRIES: tournament T2 started beside T1, its section of no rounds", "ROUNDS",
       KeyScript().Type("002\rT2\rSEMILAMPO\rZR" + std::string(10, '\b') + "UNICA\r\b\b0\r" +
                        "\r\r\r\r\r\r\r\r\r\r" + std::string(11, '\b') + "15 DICEMBRE\rC"),
       {"ROUNDS", "ENTRIES"});
  Step("ENTRIES: T2's players from both lists, its rounds asked at the first", "ENTRIES",
       KeyScript().Type("IA" + FromInternational("Petrovic") + "4\r" +
                        FromInternational("Lombardi") + FromNational("FONTANA") +
                        FromNational("MARTINI") + FromNational("BIANCO") + FromNational("RIZZO") +
                        FromNational("GALLO") + "\r"),
       {"ENTRIES"});
  {
    const SectionData a = Section("T2");
    ASSERT_EQ(a.planned, kRoundsT2);
    ASSERT_EQ(a.count, kFillerT2 - 1);
  }
  Step("ENTRIES: round 1 of T2 by the Italo-Swiss rule; on to ROUNDS", "ENTRIES",
       KeyScript().Type("A7 11F"), {"ENTRIES", "ROUNDS"});
  ASSERT_EQ(Section("T2").Record(kFillerT2).substr(0, 10), "ZZ.ASSENTE");
  for (int round = 1; round < kRoundsT2; ++round) {
    Step("ROUNDS: the results of round " + std::to_string(round) + " of T2", "ROUNDS",
         KeyScript().Type("A1" + Results(ItaloResult, round, Boards(Section("T2")))), {"ROUNDS"});
    Step("ROUNDS: round " + std::to_string(round + 1) + " of T2", "ROUNDS",
         KeyScript().Type("A4" + kItaloPairing), {"ROUNDS"});
    ASSERT_EQ(Section("T2").round, round + 1);
  }
  Step("FINALS: T2's last results, its standings and rating cards; on to NATRATE", "ROUNDS",
       KeyScript().Type("FA1" + Results(ItaloResult, kRoundsT2, Boards(Section("T2"))) +
                        "88"         // to the print file
                        "1"          // the final standings
                        "41999\r\r"  // every rating card
                        "0L"),
       {"ROUNDS", "FINALS", "NATRATE"});
  Step("NATRATE: T2's ratings at the start, member codes, the rating change", "NATRATE",
       KeyScript().Type("a"
                        "1\r"      // the ratings at the start as registered
                        "41 "      // the member codes from the national list
                        "8831   "  // the change after the last round to the print file, the norms
                        "0"),
       {"NATRATE", "ROUNDS"});
  Step("INTRATE: T2's codes from the list, the report, the tables, a card", "ROUNDS",
       KeyScript().Type("FFA"
                        "8 AANNNNN"  // the codes of the two players the list holds
                        "44"         // to the print file
                        "1 3 "       // the report and its tranches, the tables
                        "61\r\r"     // the card of player 1
                        "0"),
       {"ROUNDS", "FINALS", "INTRATE", "ROUNDS"});
  Step("LEDGER: T2's fees, its report, the statement, the promotions", "ROUNDS",
       KeyScript().Type("FS11"
                        // the data and fees of players 2 and 5; the second is offered the
                        // first one's federation fee
                        "2\rVIA ROMA 5\r20100\r\r10\r8.00\r\r"
                        "5\rCORSO FRANCIA 3\r10138\r\r\r\r3.00\r"
                        "\r"
                        "3  0"  // the federation's report on the screen
                        // the account and the statement on the screen, six amounts typed
                        "620\r50\r10\r50\r3\r5\rC  "
                        "81 2 "  // the promotions computed and listed: nobody
                        "0"),
       {"ROUNDS", "FINALS", "LEDGER", "ROUNDS"});
  ASSERT_TRUE(run.HasFile("T2.elo"));

  // Back to T1: the return held through T2 pairs the withdrawn player in round 4.
  Step("ENTRIES: T1 chosen again; ROUNDS pairs its round 4 with the player back", "ROUNDS",
       KeyScript().Type("001\rFA4" + kLimPairing), {"ROUNDS", "ENTRIES", "ENTRIES", "ROUNDS"});
  {
    const SectionData a = Section("T1");
    ASSERT_EQ(a.round, 4);
    EXPECT_NE(GroupAt(a.Record(kWithdrawn), 4).kind, 'R');
    EXPECT_FALSE(run.HasFile("T1.ART"));
  }
  Step("ROUNDS: the results of round 4", "ROUNDS",
       KeyScript().Type("A1" + Results(LimResult, 4, Boards(Section("T1")))), {"ROUNDS"});
  Step("REVIEW: round 4", "ROUNDS", KeyScript().Type(ReviewKeys(4)),
       {"ROUNDS", "REVIEW", "ROUNDS"});
  // Round 5 as computed holds a rematch (5 against 8) and is shown as not valid: composed by
  // hand, boards 3 to 5 become 5-3, 6-8 and 7-9.
  Step(
      "ROUNDS: round 5, the last, not valid as computed and composed by hand", "ROUNDS",
      KeyScript().Type("A4" + kLimComputed + "3R\r\r\r\r\b\b\b5\r\r\b\b\b6\r\r\b\b\b7\r\b\b\b9\rC" +
                       std::string(8, '9') + "1"),
      {"ROUNDS"});
  {
    const SectionData a = Section("T1");
    ASSERT_EQ(a.round, kRoundsA);
    ASSERT_TRUE(Rematches(a, kRoundsA).empty());
  }
  Step("FINALS: the last results, the rating cards, the final standings; REVIEW round 5", "ROUNDS",
       KeyScript().Type("FA1" + Results(LimResult, kRoundsA, Boards(Section("T1"))) +
                        "88"         // to the print file
                        "41999\r\r"  // every rating card first, so that the standings
                        "1"          // show the performances
                        "0" +
                        ReviewKeys(kRoundsA)),
       {"ROUNDS", "FINALS", "REVIEW", "ROUNDS"});
  Step("NATRATE: T1's ratings at the start, member codes, the rating change", "ROUNDS",
       KeyScript().Type("L"
                        "a1\r41 8831   0"),  // as for T2
       {"ROUNDS", "NATRATE", "ROUNDS"});
  Step("INTRATE: T1's codes from the list and one by hand, the report, the tables, a card",
       "ROUNDS",
       KeyScript().Type("FFA"
                        "8 AAAAAANNNN"       // the codes of the six titled players
                        "710\r\r20050612\r"  // player 10's birth date by hand
                        "441 3 "             // as for T2
                        "610\r\r"            // the card of player 10
                        "0"),
       {"ROUNDS", "FINALS", "INTRATE", "ROUNDS"});
  Step("LEDGER: T1's fees, its report, the statement and the promotions on paper", "ROUNDS",
       KeyScript().Type("FS11"
                        // the data and fees of player 10, then player 1's form passed by
                        // Enter: he takes the federation fee typed for player 10
                        "10\rVIA PO 1\r10123\r120605\r15\r8.00\r6.00\r"
                        "1\r\r\r\r\r\r\r"
                        "\r"
                        "3  0"  // the federation's report on the screen
                        // the account and the statement on paper: a deposit above the total
                        "720\r100\r\r80\r4\r\rC"
                        "81 2 "  // the promotions computed and listed: player 10 twice
                        "83 "    // and printed
                        "0"),
       {"ROUNDS", "FINALS", "LEDGER", "ROUNDS"});
  EXPECT_EQ(run.ReadFile("T1.APR"),
            "\"GRECO ANDREA             TO NC\",2112,3,60,\"3'N\"\r\n"
            "\"GRECO ANDREA             TO NC\",2112,3,60,\"2'N\"\r\n");
  Step("LAUNCHER: T1 packed into its archive", "ROUNDS", KeyScript().Type("00\r5"),
       {"ROUNDS", "ENTRIES", "LAUNCHER"});
  ASSERT_TRUE(run.HasFile("T1Z.7z"));
  Finish();
  Compare();
}

}  // namespace
