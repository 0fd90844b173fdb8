// The standings procedure of the suite: score, then Buchholz cut 1 (Swiss) or Sonneborn-Berger
// (round robin), then, for the players still tied, the ordered tie-break stages.
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/section.h"
#include "common/files/tournament.h"

namespace common {

enum class StandingsStage {
  kDiscardedScore,   // "Punti scartati": the weakest opponent's score
  kDirectEncounter,  // "Inc. diretti": wins against players of the same tie group
  kWins,             // "Num. vittorie"
  kComparison,       // "Cfr.": the best place of an opponent scored against
  kPerformance,      // "Performance": the player's performance
  // "Ulteriore Cfr.": the place of a second opponent scored against, as the rounds come: a
  // new best place does not make the former best the second.
  kFurtherComparison,
};

// Which games the comparison stages pass over besides those without an opponent.
enum class ComparisonPass {
  kEqualScore,  // against an opponent of the player's own score
  kBothDrawn,   // between two players that both carry the draw mark "="
};

enum class StandingsOrder {
  // Score first, then the tie-break value; each stage re-sorts every group of players still
  // tied inside the places that group holds, by that stage's value alone, so no stage undoes
  // an earlier separation and nobody crosses another group.
  kScoreFirst,
  // One single-precision key per player, -(score x 50 + tie-break value); each stage adds its
  // amount to the value and every tied player of every group is re-sorted together by
  // -(score x 5 + value / 10) over the places they hold.
  kSingleKey,
};

// A stage as it starts, with what the screens show of it.
struct StandingsStageStart {
  StandingsStage stage = StandingsStage::kDiscardedScore;
  const char* name = "";  // the comparison's as the rules name it
  bool beep = false;      // the stage starts with a beep
};

struct StandingsRules {
  StandingsOrder order = StandingsOrder::kScoreFirst;
  std::vector<StandingsStage> stages = {StandingsStage::kDiscardedScore,
                                        StandingsStage::kDirectEncounter, StandingsStage::kWins,
                                        StandingsStage::kComparison};
  // Only wins over the board ("B" or "N" with "2") count in "Num. vittorie".
  bool wins_over_the_board_only = true;
  // At most this many tied players receive the comparison stage; 0: every one.
  int comparison_cap = 0;
  // "Inc. diretti" marks both players of a drawn game between tied players with "=".
  bool mark_draws = false;
  ComparisonPass comparison_pass = ComparisonPass::kEqualScore;
  // The single key's ties of each stage are looked for among the players tied before it (in
  // place order), not over the whole standings.
  bool ties_among_tied = false;
  // A section of at most planned rounds + 1 records is a round robin, ranked by
  // Sonneborn-Berger; false: every section by its Buchholz value.
  bool round_robin_form = true;
  // The Buchholz value is cut by the weakest opponent and halved (points) only in a section of
  // more records than this; in a smaller one it is the plain sum of the opponents' scores in
  // half points.
  int buchholz_cut_above = 0;
  // A round won without an opponent is a result against place 0 in "Cfr." (the best place).
  bool comparison_counts_no_opponent = false;
  // The name the comparison stage shows as it starts.
  const char* comparison_name = "Cfr.CLASSIFICA";
  // Told of each stage that runs as it starts, before any of its values; empty: the
  // computation runs unseen.
  std::function<void(const StandingsStageStart&)> on_stage;
};

// What the procedure reads, every table indexed by player number (entry 0 unused, score 0).
struct StandingsInput {
  int count = 0;           // records, dummies included
  int planned_rounds = 0;  // Swiss form when count > planned rounds + 1, else round robin
  int rounds = 0;          // rounds read from each record
  std::span<const std::string> records;
  std::span<const int> scores;       // half points
  std::span<const int> adjustments;  // added to a score that serves as an opponent's; may be empty
  std::span<const float> performances;  // the performance stage's values; may be empty
};

// The input of a section as loaded: its records up to its current round, with `scores`.
StandingsInput SectionStandings(const Section& section, std::span<const int> scores);

// What the stages leave on a player for the reports' columns; a stage the player did not
// receive leaves its field blank or 0.
struct StandingsMarks {
  // "*" for a direct win inside the tie group, "=" for a draw there when the rules mark draws.
  char encounter = ' ';
  int discarded = 0;  // the weakest opponent's score in half points, at most 15
  int wins = 0;       // at most 15
  bool operator==(const StandingsMarks&) const = default;
};

struct Standings {
  enum class Kind { kBuchholz, kSonnebornBerger } kind = Kind::kBuchholz;
  // "buh." or "sonn", as the reports head the column.
  const char* KindText() const { return kind == Kind::kBuchholz ? "buh." : "sonn"; }

  int count = 0;
  std::array<int, kMaxRecords + 1> player{};       // the player at each place 1..count
  std::array<int, kMaxRecords + 1> place{};        // the place of each player
  std::array<float, kMaxRecords + 1> tie_break{};  // Buchholz cut 1 or Sonneborn-Berger alone
  // The tie-break value with every stage's amount added (the single key's second part).
  std::array<float, kMaxRecords + 1> value{};
  std::array<StandingsMarks, kMaxRecords + 1> marks{};
  struct Entry {
    int player = 0;
    float value = 0;  // the best place (comparison) or the performance
  };
  std::vector<Entry> last_stage;  // the players that received the last stage, in that order
  int stages_run = 0;

  // The last stage's value of a player; 0 when it received none.
  float LastStageValue(int player) const;
};

// Orders every record of the section, dummy records included: a dummy stands below every real
// player of its score, whatever its tie-break value, and is tied with none. Each stage that runs
// is told to the rules' `on_stage` as it starts; every stage but "Num. vittorie" and
// "Performance" starts with a beep. An opponent number outside the section is error 9.
void ComputeStandings(const StandingsInput& input, const StandingsRules& rules, Standings& out);

// "Ulteriore Cfr.": from the places of the opponents scored against, in round order, the
// second as the rounds come (a new best does not make the former best the second); `count`
// when there is none.
int FurtherComparisonPlace(std::span<const int> places, int count);

// Half points that count as a draw each round of the record not played over the board (kind
// letter neither "B" nor "N"): 1 minus the round's result, over rounds 1 to `rounds`.
int UnplayedAdjustment(std::string_view record, int rounds);

}  // namespace common
