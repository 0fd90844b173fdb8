// The round model: a past round's boards rebuilt from the round groups, the scores after it,
// its withdrawn players and the player order after it.
#include <algorithm>
#include <numeric>

#include "common/files/rating_files.h"
#include "common/files/tournament.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace review {

namespace {

char KindLetter(const std::string& record, int round) {
  return common::RecordView(record).Stored(round).Kind(' ');
}

// " ", the category, " " and the national rating as the file writes it, per record.
void ReadRatingTexts(Review& review) {
  const common::Section& s = review.section;
  std::array<std::string, common::kMaxRecords + 1> ratings;
  common::ReadNationalTexts(review.code, s,
                            {.open_step = 3470, .read_step = 3475, .must_exist = true}, ratings);
  for (int i = 1; i <= s.count; ++i)
    review.info[i] =
        " " + std::string(common::RecordView(s.records[i]).Category()) + " " + ratings[i];
}

}  // namespace

std::vector<int> ScoreOrder(std::span<const std::string> records,
                            const std::array<int, kTableSize>& scores, int n, int round) {
  int low = round, high = round;
  for (int i = 1; i <= n; ++i) {
    low = std::min(low, scores[i]);
    high = std::max(high, scores[i]);
  }
  std::vector<int> order;
  for (int score = high; score >= low; --score)
    for (bool dummies : {false, true})
      for (int i = 1; i <= n; ++i)
        if (scores[i] == score && common::IsDummy(records[i]) == dummies) order.push_back(i);
  return order;
}

void OrderAfterRound(const std::vector<std::string>& records, int round, RoundModel& model) {
  const int n = static_cast<int>(records.size()) - 1;
  model.round = round;
  model.adjourned = false;
  model.withdrawn.clear();
  for (int i = 1; i <= n; ++i) {
    model.scores[i] = common::RecordScore(records[i], round);
    for (int j = 1; j <= round; ++j)
      if (common::GroupOf(records[i], j).result == 'S') model.adjourned = true;
    if (round >= 1 && KindLetter(records[i], round) == 'R') model.withdrawn.push_back(i);
  }
  std::vector<int> ranked(n);
  std::iota(ranked.begin(), ranked.end(), 1);  // before round 1: record order
  if (round >= 1) ranked = ScoreOrder(records, model.scores, n, round);
  int k = 0;
  for (int i : ranked)
    if (!std::binary_search(model.withdrawn.begin(), model.withdrawn.end(), i))
      model.order[++k] = i;
  for (int i : model.withdrawn) model.order[++k] = i;
}

void RebuildRound(const std::vector<std::string>& records, int round, RoundModel& model) {
  const int n = static_cast<int>(records.size()) - 1;
  // The boards come in the order after the round before, so that a round reprinted shows the
  // same board numbers however the operator reached it.
  OrderAfterRound(records, round - 1, model);
  std::array<bool, kTableSize> placed{};
  std::vector<int> pairs;
  for (int scan = 1; scan <= n; ++scan) {
    int first = model.order[scan];
    if (placed[first]) continue;
    int second = common::GroupOf(records[first], round).opponent;
    if (second > 255) sup::Fail(sup::kIllegalFunctionCall);
    if (second > common::kMaxRecords) sup::Fail(sup::kSubscriptOutOfRange);
    // The record met first leads its board only when it played White over the board.
    if (KindLetter(records[first], round) != 'B') std::swap(first, second);
    pairs.push_back(first);
    pairs.push_back(second);
    placed[first] = placed[second] = true;
    scan = 0;  // the next board is that of the highest-placed record not yet seated
  }
  model.pairing.fill(0);
  for (int i = 1; i <= n && i <= static_cast<int>(pairs.size()); ++i)
    model.pairing[i] = pairs[i - 1];
  OrderAfterRound(records, round, model);
}

std::vector<std::string> Records(const Review& review) {
  return std::vector<std::string>(review.section.records.begin(),
                                  review.section.records.begin() + review.section.count + 1);
}

void MoveRound(Review& review, int step) {
  common::ShowWait();
  sup::SetStep(step > 0 ? 900 : 890);
  if (review.no_round) {
    // Nothing was played: round 0 under review, no boards.
    review.model = RoundModel{};
    return;
  }
  int round = review.model.round + step;
  round = std::clamp(round, 1, review.section.current_round);
  sup::SetStep(902);
  RebuildRound(Records(review), round, review.model);
  sup::SetStep(3440);
  ReadRatingTexts(review);
}

}  // namespace review
