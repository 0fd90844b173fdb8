// The festival both end-to-end runs play: the files the folder starts with, the players and
// the keys the arbiter types, the same for the headless harness and for the terminal.
#pragma once
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harness/international_list_lines.h"
#include "harness/national_list_line.h"
#include "invariants.h"

namespace e2e {

inline constexpr int kRoundsA = 5;
inline constexpr int kWithdrawn = 4;  // withdraws before round 3, back for round 4

// The international federation's list in today's layout: its heading and two players.
inline std::string RawInternationalList() {
  return harness::FoaHeader() +
         harness::RawLine({{1, "4100001"},
                           {16, "Bianchi, Anna"},
                           {77, "ITA"},
                           {85, "wf"},
                           {114, "2210"},
                           {121, "12"},
                           {124, "20"},
                           {127, "1980"},
                           {133, "w"}},
                          136) +
         harness::RawLine({{1, "4100002"},
                           {16, "Rossini, Marco"},
                           {77, "SUI"},
                           {114, "1980"},
                           {121, " 7"},
                           {124, "40"},
                           {127, "1999"}},
                          130);
}
// The records INTLIST makes of them, field by field: id 8, name 32, title 2, federation 3,
// rating 4, games 3, four blanks, year 4, flag 2, K 2; CR LF.
inline const std::string kConverted =
    "4100001 Bianchi, Anna                   wfITA2210 12    1980w 20\r\n"
    "4100002 Rossini, Marco                    SUI1980  7    1999  40\r\n";

// The national list: 71 characters and CR LF, the member code in columns 65-71.
inline std::string National(const std::string& name, const std::string& place,
                            const std::string& category, const std::string& rating,
                            const std::string& code) {
  return harness::NationalListLine(
      {.name = name, .place = place, .category = category, .rating = rating, .code = code});
}
inline const std::string kNationalList = National("ROSSI LUCA", "TO", "1N", "1850", "1234567") +
                                         National("VERDI PIA", "MI", "2N", "1620", "7654321");

// The players of section A registered by hand: name, province, national rating.
struct HandEntry {
  const char* name;
  const char* province;
  const char* rating;
};
inline const HandEntry kHandA[] = {{"VERDI PIA", "MI", "1620"},  {"NERI UGO", "TO", "1790"},
                                   {"GIALLI EVA", "AT", "1700"}, {"BRUNI LEO", "CN", "1550"},
                                   {"CONTI ADA", "TO", "1480"},  {"FERRI GUIDO", "NO", "1910"},
                                   {"MORO SARA", "VC", "1500"},  {"GALLI RENZO", "BI", "1400"}};
inline const HandEntry kHandB[] = {
    {"COSTA NINO", "TO", "1300"}, {"RIVA LIA", "AL", "1250"}, {"SALVI ETTORE", "TO", "1200"}};

inline constexpr int kPlayersA = 2 + std::size(kHandA);

// Registration by hand: name, province, the section's category, rating, the K offered, no
// international rating; an empty name ends.
inline std::string ByHand(const HandEntry* begin, const HandEntry* end) {
  std::string keys;
  for (const HandEntry* e = begin; e != end; ++e)
    keys += std::string(e->name) + "\r" + e->province + "\r\r" + e->rating + "\r\r\r";
  return keys + "\r";
}

// From the start menu: the chooser finds no tournament; ENTRIES makes T1, "OPEN", with five
// rounds in section A and four in the others; the first two players of A come from the lists
// (the national one, then the international one), the others by hand; three players in B.
inline std::string RegistrationKeys() {
  std::string keys = "1\r1\rT1\rOPEN\rZR";
  for (int i = 1; i <= 5; ++i) keys += std::string("\r\b\b") + (i == 1 ? "5" : "4") + "\r";
  keys += "TORINO\rBIANCHI\r15 DICEMBRE\rC";
  keys += "IAROSSI L\r*1\r\r\r";
  keys += "IABianchi\r1\r\r\r";
  keys += "A1" + ByHand(std::begin(kHandA), std::end(kHandA)) + "0";
  keys += "B1" + ByHand(std::begin(kHandB), std::end(kHandB)) + "0";
  return keys;
}

// From ENTRIES' program menu: round 1 of A by the Italo-Swiss rule, then ROUNDS.
constexpr char kFirstRoundKeys[] = "A7 11F";

// The result typed for a board: mostly the higher rated (lower number) wins, some draws.
inline char ResultKey(int round, int white, int black) {
  int mix = (white * 7 + black * 3 + round) % 6;
  if (mix == 0) return 'X';
  if (mix == 1) return white > black ? '1' : '0';  // an upset
  return white < black ? '1' : '0';
}

// The results of a round typed board by board: White's number, the result key.
inline std::string ResultKeys(int round, const std::vector<Board>& boards) {
  std::string keys;
  for (const Board& b : boards)
    keys += std::to_string(b.white) + "\r" + ResultKey(round, b.white, b.black);
  return keys;
}

// Start menu 3: INTLIST converts the one raw list, and its "U" goes back to the start menu.
inline const std::string kConvertKeys = "3%1\r U";

// Menu 2 of ROUNDS: player 4 withdraws, or comes back.
inline const std::string kWithdrawalKeys = "3" + std::to_string(kWithdrawn) + "\r\r";

// ROUNDS' program menu to INTERIM: section A, the print file, the standings.
inline const std::string kInterimKeys = "Ga881";

// NATRATE's section choice: the initial ratings saved as registered, the member codes from
// the national list, the print file, the change after the round and its norm check, back to
// ROUNDS.
inline const std::string kNatrateKeys = "a1\r41 8831   0";
inline const std::string kFinalChangeKeys = "a8831   0";

// ROUNDS' program menu to REVIEW: section A, the print file, round 2, its standings; back.
inline const std::string kReviewKeys =
    "Va8862"
    "00";

// ROUNDS' program menu to FINALS: the last results, the final standings and every rating
// card to the print file; its program menu to NATRATE.
inline std::string FinalsKeys(const std::vector<Board>& boards) {
  return "FA1" + ResultKeys(kRoundsA, boards) +
         "881"
         "41"
         "999\r\r"
         "0L";
}

// INTERIM's program menu to INTRATE: section A, the international code and birth date of
// player 2 typed by hand; the rating report and its tranches; back to ROUNDS.
inline const std::string kIntrateCodeLine = "\"4100001\",\"19800101\"";
inline const std::string kIntrateKeys =
    "Fa7"
    "2\r4100001\r19800101\r"
    "1 "
    "0";

// INTERIM's program menu to LEDGER: section A opened; the administrative data of player 3
// typed whole (address, postcode, member card, on-site card fee, federation fee, promotion
// fee), an empty name back to the section menu; the federation report on the printer; the
// account summary on the printer with its six amounts typed (homologation 20, deposit 50,
// travel 10, arbiter 50, postage 3, free entries 5) and confirmed; the promotions computed;
// back to ROUNDS.
inline constexpr int kLedgerPlayer = 3;
inline const std::string kLedgerKeys =
    "S11"
    "3\rVIA PO 12\r10123\r7654321\r15\r6.00\r2\r"
    "\r"
    "4 0"
    "720\r50\r10\r50\r3\r5\rC"
    "81 0"
    "0";
// The record of player 3 after it, past the 30 characters of the section record.
inline const std::string kLedgerFields =
    "VIA PO 12             "
    "10123"
    "7654321"
    "15    "
    "6.00 "
    "2    "
    "\r ";

// ROUNDS' program menu through ENTRIES (the chooser left empty) to the start menu, which packs
// the tournament into its archive.
inline const std::string kArchiveKeys = "00\r5";

// Pairing the next round from menu 2 of ROUNDS: computed, its lists passed by keys the choice
// ignores, confirmed.
inline std::string PairingKeys() { return "4" + std::string(60, '9') + "1"; }

// The folder at the start: the federation's list as downloaded, and the national list.
inline std::map<std::string, std::string> StartFiles() {
  return {{"players_list_foa_FRL.txt", RawInternationalList()}, {"DUDAVARA.TXT", kNationalList}};
}

}  // namespace e2e
