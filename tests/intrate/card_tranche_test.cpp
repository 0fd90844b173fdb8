// The rating card of an internationally unrated player after the rating report of the same run:
// it ends with the tranche performance the report found.
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace {

using intrate_test::Crlf;
using intrate_test::RunIntrate;
using intrate_test::Tournament;

TEST(IntrateCardTranche, UnratedPlayerEndsWithTheTrancheOfTheReport) {
  harness::ProgramRun run;
  Tournament(run);
  // The report, the key after its tranches, the print file, then ROSSI's card.
  RunIntrate(run,
             sup::KeyScript().Key('a').Key('1').Key(' ').Type("44").Key('6').Line("1").Enter());
  // Against 2310 (lost) and 2105 (won); the draw against the unrated BIANCHI is no game.
  const std::string tail =
      Crlf({std::string(53, '-'), "partite 2 - media avversari 2208  - punti 1",
            "raggiunta tranche con performance  2207"});
  const std::string text = run.ReadFile("T1.TXT");
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
