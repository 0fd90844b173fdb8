#include "common/rating/standings.h"

#include <algorithm>

#include "support/support.h"

namespace common {

namespace {

// Reals are single precision: each store evaluates in double and rounds once.
float Stored(double value) { return static_cast<float>(value); }

class Procedure {
  // The runs of players still tied, in place order, and a stage's value for each player.
  using Groups = std::vector<std::vector<int>>;
  using Measure = std::array<double, kMaxRecords + 1>;

 public:
  Procedure(const StandingsInput& in, const StandingsRules& rules, Standings& out)
      : in_(in), rules_(rules), out_(out), n_(in.count), t_(in.rounds) {}

  void Run() {
    if (n_ < 0 || n_ > kMaxRecords) {
      sup::Fail(sup::kSubscriptOutOfRange);
      return;
    }
    out_ = Standings{};
    out_.count = n_;
    out_.kind = n_ > in_.planned_rounds + 1 || !rules_.round_robin_form
                    ? Standings::Kind::kBuchholz
                    : Standings::Kind::kSonnebornBerger;
    for (int i = 1; i <= n_; ++i) {
      out_.tie_break[i] = out_.value[i] = FirstTieBreak(i);
    }
    RankPlayers();
    for (;;) {
      for (int p = 1; p <= n_; ++p) out_.place[out_.player[p]] = p;
      if (out_.kind == Standings::Kind::kSonnebornBerger) return;
      Groups groups = TieGroups();
      if (groups.empty() || out_.stages_run >= static_cast<int>(rules_.stages.size())) return;
      const StandingsStage stage = rules_.stages[out_.stages_run++];
      Measure measure{};
      RunStage(stage, groups, measure);
      if (rules_.order == StandingsOrder::kScoreFirst)
        ResortEachGroup(groups, measure);
      else
        ResortTogether(groups);
    }
  }

 private:
  bool Dummy(int player) const { return IsDummy(in_.records[player]); }
  int Score(int player) const { return player >= 1 && player <= n_ ? in_.scores[player] : 0; }
  int OpponentScore(int o) const {
    int adjustment = !in_.adjustments.empty() && o >= 1 && o <= n_ ? in_.adjustments[o] : 0;
    return Score(o) + adjustment;
  }
  RoundGroup Group(int player, int round) const {
    RoundGroup group = GroupOf(in_.records[player], round);
    if (group.opponent > n_) sup::Fail(sup::kSubscriptOutOfRange);
    return group;
  }
  int WeakestOpponent(int player) const {
    int weakest = 2 * t_;
    for (int r = 1; r <= t_; ++r)
      weakest = std::min(weakest, OpponentScore(Group(player, r).opponent));
    return weakest;
  }

  // Buchholz cut 1 or Sonneborn-Berger, in points. Kind letters play no part: forfeits, byes
  // and withdrawn rounds count with that opponent's score.
  float FirstTieBreak(int i) const {
    float value = 0;
    for (int r = 1; r <= t_; ++r) {
      RoundGroup g = Group(i, r);
      int os = OpponentScore(g.opponent);
      if (out_.kind == Standings::Kind::kBuchholz) {
        value = Stored(double(value) + os);
      } else {
        int res = ResultHalfPoints(g.result);
        if (res == 2) value = Stored(double(value) + os / 2.0);
        if (res == 1) value = Stored(double(value) + os / 4.0);
      }
    }
    if (out_.kind == Standings::Kind::kBuchholz && n_ > rules_.buchholz_cut_above)
      value = Stored((double(value) - WeakestOpponent(i)) / 2.0);
    return value;
  }

  // Players from the highest score down, by player number inside a score, then ordered. A
  // dummy record holds no real place: it stands below every real player of its score whatever
  // its tie-break value, and is never tied with one.
  void RankPlayers() {
    std::vector<int> list;
    for (int i = 1; i <= n_; ++i) list.push_back(i);
    if (rules_.order == StandingsOrder::kScoreFirst) {
      std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
        if (Score(a) != Score(b)) return Score(a) > Score(b);
        return out_.tie_break[a] > out_.tie_break[b];
      });
      DummiesBelowEquals(list);
    } else {
      std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return Score(a) > Score(b); });
      std::array<float, kMaxRecords + 1> key{};
      for (int i : list) key[i] = -Stored(double(Score(i) * 50) + out_.tie_break[i]);
      std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return key[a] < key[b]; });
      DummiesBelowEquals(list);
      for (int p = 1; p <= n_; ++p) key_at_[p] = key[list[p - 1]];
    }
    for (int p = 1; p <= n_; ++p) out_.player[p] = list[p - 1];
    if (rules_.order == StandingsOrder::kScoreFirst)
      for (int p = 1; p < n_; ++p) {
        int a = out_.player[p], b = out_.player[p + 1];
        separated_[p] = Score(a) != Score(b) || out_.tie_break[a] != out_.tie_break[b];
      }
  }

  bool TiedWithNext(int p) const {
    if (p >= n_ || Dummy(out_.player[p]) != Dummy(out_.player[p + 1])) return false;
    return rules_.order == StandingsOrder::kScoreFirst ? !separated_[p]
                                                       : key_at_[p] == key_at_[p + 1];
  }

  // Runs of tied players, in place order.
  Groups TieGroups() {
    if (rules_.order == StandingsOrder::kSingleKey && rules_.ties_among_tied)
      return TieGroupsAmongTied();
    Groups groups;
    for (int p = 1; p <= n_;) {
      int q = p;
      while (TiedWithNext(q)) ++q;
      if (q > p) {
        groups.emplace_back();
        for (int k = p; k <= q; ++k) groups.back().push_back(out_.player[k]);
      }
      p = q + 1;
    }
    return groups;
  }

  // The players tied before (all of them the first time) in place order, each kept when its
  // key equals that of its neighbour in this list.
  Groups TieGroupsAmongTied() {
    if (!tied_started_) {
      tied_started_ = true;
      tied_.clear();
      for (int p = 1; p <= n_; ++p) tied_.push_back(out_.player[p]);
    }
    std::sort(tied_.begin(), tied_.end(),
              [&](int a, int b) { return out_.place[a] < out_.place[b]; });
    Groups groups;
    for (size_t a = 0; a < tied_.size();) {
      size_t b = a;
      while (b + 1 < tied_.size() && Dummy(tied_[b]) == Dummy(tied_[b + 1]) &&
             key_at_[out_.place[tied_[b]]] == key_at_[out_.place[tied_[b + 1]]])
        ++b;
      if (b > a) groups.emplace_back(tied_.begin() + a, tied_.begin() + b + 1);
      a = b + 1;
    }
    tied_.clear();
    for (const auto& group : groups) tied_.insert(tied_.end(), group.begin(), group.end());
    return groups;
  }

  void Add(int player, double amount) {
    out_.value[player] = Stored(double(out_.value[player]) + amount);
  }

  // Gives every tied player the stage's value once; `measure` orders a group (higher first).
  void RunStage(StandingsStage stage, const Groups& groups, Measure& measure) {
    // What each stage shows as it starts and the routine that gives its value; a new stage
    // adds its row here and its routine below.
    struct StageKind {
      StandingsStage stage;
      const char* name;
      bool beep;
      void (Procedure::*body)(const Groups&, Measure&);
    };
    static constexpr StageKind kStageKinds[] = {
        {StandingsStage::kDiscardedScore, "Punti scartati", true, &Procedure::DiscardedScore},
        {StandingsStage::kDirectEncounter, "Inc. diretti", true, &Procedure::DirectEncounter},
        {StandingsStage::kWins, "Num. vittorie", false, &Procedure::Wins},
        {StandingsStage::kComparison, "Cfr.CLASSIFICA", true, &Procedure::Comparison},
        {StandingsStage::kPerformance, "Performance", false, &Procedure::Performance},
        {StandingsStage::kFurtherComparison, "Ulteriore Cfr.CLASSIFICA", true,
         &Procedure::FurtherComparison},
    };
    for (const StageKind& kind : kStageKinds) {
      if (kind.stage != stage) continue;
      if (rules_.on_stage)
        rules_.on_stage({stage,
                         stage == StandingsStage::kComparison ? rules_.comparison_name : kind.name,
                         kind.beep});
      (this->*kind.body)(groups, measure);
      return;
    }
  }

  void DiscardedScore(const Groups& groups, Measure& measure) {
    for (const auto& group : groups)
      for (int j : group) {
        int m = WeakestOpponent(j);
        Add(j, m / 200.0);
        out_.marks[j].discarded = std::min(m, 15);
        measure[j] = m;
      }
  }

  void DirectEncounter(const Groups& groups, Measure& measure) {
    for (const auto& group : groups) DirectEncounters(group, measure);
  }

  void Wins(const Groups& groups, Measure& measure) {
    for (const auto& group : groups)
      for (int j : group) {
        int wins = 0;
        for (int r = 1; r <= t_; ++r) {
          RoundGroup g = Group(j, r);
          bool over_the_board = g.kind == 'B' || g.kind == 'N';
          if (g.result == '2' && (over_the_board || !rules_.wins_over_the_board_only)) ++wins;
        }
        Add(j, wins / 1000.0);
        out_.marks[j].wins = std::min(wins, 15);
        measure[j] = wins;
      }
  }

  void Comparison(const Groups& groups, Measure& measure) {
    out_.last_stage.clear();
    int given = 0;
    for (const auto& group : groups)
      for (int j : group) {
        if (rules_.comparison_cap > 0 && given >= rules_.comparison_cap) {
          measure[j] = 0;
          continue;
        }
        ++given;
        int best = n_;
        for (int r = 1; r <= t_; ++r) {
          RoundGroup g = Group(j, r);
          if (PassedOver(j, g.opponent)) continue;
          if (ResultHalfPoints(g.result) != 0 && out_.place[g.opponent] < best)
            best = out_.place[g.opponent];
        }
        double amount = double(n_ - best) / double(n_ * 50);
        Add(j, amount);
        out_.last_stage.push_back({j, static_cast<float>(best)});
        measure[j] = amount;
      }
  }

  // No opponent (a damaged group) is no place to compare with, unless the rules take it as
  // place 0.
  bool PassedOver(int j, int opponent) const {
    if (opponent == 0 && !rules_.comparison_counts_no_opponent) return true;
    if (rules_.comparison_pass == ComparisonPass::kEqualScore) return Score(j) == Score(opponent);
    return out_.marks[j].encounter == '=' && out_.marks[opponent].encounter == '=';
  }

  // Every tied player, without cap and without an entry of the comparison list.
  void FurtherComparison(const Groups& groups, Measure& measure) {
    for (const auto& group : groups)
      for (int j : group) {
        std::vector<int> places;
        for (int r = 1; r <= t_; ++r) {
          RoundGroup g = Group(j, r);
          if (PassedOver(j, g.opponent) || ResultHalfPoints(g.result) == 0) continue;
          places.push_back(out_.place[g.opponent]);
        }
        const int second = FurtherComparisonPlace(places, n_);
        double amount = double(n_ - second) / double(n_ * 50);
        Add(j, amount);
        measure[j] = amount;
      }
  }

  void Performance(const Groups& groups, Measure& measure) {
    out_.last_stage.clear();
    for (const auto& group : groups)
      for (int j : group) {
        float performance =
            j < static_cast<int>(in_.performances.size()) ? in_.performances[j] : 0.0f;
        Add(j, performance / 1000.0);
        out_.last_stage.push_back({j, performance});
        measure[j] = performance;
      }
  }

  // Each game a player of the group won against another of the same group counts: a win is
  // the winner's own "2", so adjourned games, double zeros and half points count for nobody.
  void DirectEncounters(const std::vector<int>& group, Measure& wins) {
    for (size_t a = 0; a < group.size(); ++a)
      for (size_t b = a + 1; b < group.size(); ++b) {
        int j = group[a], k = group[b];
        for (int r = 1; r <= t_; ++r) {
          RoundGroup g = Group(j, r);
          if (g.opponent != k) continue;
          if (g.result == '1' && rules_.mark_draws) {
            out_.marks[j].encounter = out_.marks[k].encounter = '=';
            continue;
          }
          int winner = 0;
          if (g.result == '2') {
            winner = j;
          } else {
            RoundGroup other = Group(k, r);
            if (other.opponent == j && other.result == '2') winner = k;
          }
          if (winner == 0) continue;
          Add(winner, 2 / 500.0);
          out_.marks[winner].encounter = '*';
          wins[winner] += 1;
        }
      }
  }

  // Each group among its own places, by the stage's measure, equal measures in their order.
  void ResortEachGroup(const Groups& groups, const Measure& measure) {
    for (std::vector<int> group : groups) {
      const int first = out_.place[group.front()];
      std::stable_sort(group.begin(), group.end(),
                       [&](int a, int b) { return measure[a] > measure[b]; });
      for (size_t k = 0; k < group.size(); ++k) {
        out_.player[first + static_cast<int>(k)] = group[k];
        if (k + 1 < group.size())
          separated_[first + static_cast<int>(k)] = measure[group[k]] != measure[group[k + 1]];
      }
    }
  }

  // Every tied player by -(score x 5 + value / 10), over the places they hold together.
  void ResortTogether(const Groups& groups) {
    std::vector<int> tied, places;
    for (const auto& group : groups)
      for (int j : group) {
        tied.push_back(j);
        places.push_back(out_.place[j]);
      }
    std::array<float, kMaxRecords + 1> key{};
    for (int j : tied)
      key[j] = -Stored(double(Score(j) * 5) + double(Stored(double(out_.value[j]) / 10.0)));
    std::stable_sort(tied.begin(), tied.end(), [&](int a, int b) { return key[a] < key[b]; });
    // A dummy record gives up the place the key gave it to the real players of its score, first
    // among the places the tied players hold, then over the whole standings.
    DummiesBelowEquals(tied);
    for (size_t k = 0; k < tied.size(); ++k) {
      out_.player[places[k]] = tied[k];
      key_at_[places[k]] = key[tied[k]];
    }
    std::vector<int> list(out_.player.begin() + 1, out_.player.begin() + n_ + 1);
    for (int p = 1; p <= n_; ++p) key[out_.player[p]] = key_at_[p];
    DummiesBelowEquals(list);
    for (int p = 1; p <= n_; ++p) {
      out_.player[p] = list[p - 1];
      key_at_[p] = key[list[p - 1]];
    }
  }

  // Moves each dummy record of `list` just below the last real player of its score that stands
  // after it; the players it passes move up one place each, in their order.
  void DummiesBelowEquals(std::vector<int>& list) const {
    for (size_t k = list.size(); k-- > 0;) {
      if (!Dummy(list[k])) continue;
      size_t last = k;
      for (size_t m = k + 1; m < list.size(); ++m)
        if (!Dummy(list[m]) && Score(list[m]) == Score(list[k])) last = m;
      std::rotate(list.begin() + k, list.begin() + k + 1, list.begin() + last + 1);
    }
  }

  const StandingsInput& in_;
  const StandingsRules& rules_;
  Standings& out_;
  const int n_;
  const int t_;
  std::array<float, kMaxRecords + 2> key_at_{};    // single key, per place
  std::array<bool, kMaxRecords + 2> separated_{};  // score first: place p apart from p + 1
  std::vector<int> tied_;                          // single key: the players tied so far
  bool tied_started_ = false;
};

}  // namespace

float Standings::LastStageValue(int player) const {
  for (const Entry& entry : last_stage)
    if (entry.player == player) return entry.value;
  return 0;
}

void ComputeStandings(const StandingsInput& input, const StandingsRules& rules, Standings& out) {
  Procedure(input, rules, out).Run();
}

int FurtherComparisonPlace(std::span<const int> places, int count) {
  int best = count, second = count;
  for (int p : places) {
    if (p < best)
      best = p;
    else if (best < p && p < second)
      second = p;
  }
  return second;
}

int UnplayedAdjustment(std::string_view record, int rounds) {
  int adjustment = 0;
  for (int r = 1; r <= rounds; ++r) {
    RoundGroup g = GroupOf(record, r);
    if (g.opponent == 0 && g.kind == ' ') continue;  // no group for the round
    if (g.kind != 'B' && g.kind != 'N') adjustment += 1 - ResultHalfPoints(g.result);
  }
  return adjustment;
}

StandingsInput SectionStandings(const Section& section, std::span<const int> scores) {
  StandingsInput input;
  input.count = section.count;
  input.planned_rounds = section.planned_rounds;
  input.rounds = section.current_round;
  input.records = section.records;
  input.scores = scores;
  return input;
}

}  // namespace common
