// The whole festival against its record: every screen the arbiter meets on the road and the
// beeps he hears, every printed page and every file of the folder at the end, compared byte for
// byte with tests/e2e/golden/festival.txt. The road: the lists converted and browsed, a tournament
// of an Italo-Swiss and a Lim Swiss section registered by hand and from both lists, every round of
// the Italo-Swiss section with a withdrawal, a corrected result and a pairing changed by hand,
// two rounds of the Lim Swiss one, the interim standings, the national ratings, a past round
// reviewed, the final standings, the rating change, the international data, the administrative
// closing and the archive. The recorder, and how a record is written anew: golden_recorder.h.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "festival_road.h"
#include "golden_recorder.h"
#include "invariants.h"

namespace {

using sup::KeyScript;
using namespace e2e;  // the road and its recorder

class GoldenFestival : public GoldenRecorder {
 protected:
  GoldenFestival() : GoldenRecorder("festival.txt") {}

  // The section's file as it stands.
  SectionData Section(char letter) {
    return ParseSection(run.ReadFile(std::string("T1.") + letter));
  }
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
