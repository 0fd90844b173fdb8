// The pairing of a new round, Italo-Swiss or Lim Swiss, and its boards, on a context of their
// own: what the pairing reads (the section, its state, what the last pairing left) and what it
// leaves (the pairing, the round's marks, the pass's end), with its working values. ROUNDS
// fills the context from its state and reads it back (new_round.h); the checks and the
// measurements fill one by hand. The pairing itself shows nothing: it tells a PairingView
// what there is to show (the program's view and the trace: pairing_screens.h).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/files/section.h"
#include "section_state.h"

namespace rounds {

// --- The working values -----------------------------------------------------------------------

// The numbered steps of the pass, of its repair and of the bounded search.
enum class PassStep {
  kLevelCheck,  // 1003
  kExamine,     // 1010
  kAdvance,     // 1050
  kConsider,    // 1100
  kPlace,       // 1155
  kEndOfPass,   // 1170
  kAccepted,    // 1200
  kRepair,      // 1400
  kExchange,    // 1430
  kSearch,      // 1600
  kImpossible,  // 1750
};

// The bounded search re-pairs the last 4, 6 or 8 players of the pairing string; a depth
// that finds nothing hands over to the next deeper one.
inline constexpr int kDeepestSearch = 8;

struct RepairState {
  struct Depth {
    float combinations = 0;  // the anchor's partners tried so far
    // The string of the first failed pass after this depth's last combination: while
    // `active`, the shallower depths start from it and leave this depth's boards standing.
    PlayerString snapshot;
    bool due = true;  // false: the next failed pass is stored as the snapshot
    bool active = false;
  };
  PlayerString first_failure;  // the string of the pass's first failure
  bool failure_kept = false;
  bool chosen = false;  // the first depth is chosen once, by where the pass failed
  int depth = 4;
  std::array<Depth, 3> depths;  // depths 4, 6 and 8

  Depth& At(int depth) { return depths[(depth - 4) / 2]; }
  const Depth& At(int depth) const { return depths[(depth - 4) / 2]; }
  // The count the progress line shows before the three counters.
  float Progress() const {
    return At(8).combinations * 91 + At(6).combinations * 13 + At(4).combinations * 3;
  }
};

// The Italo-Swiss pass, also the rescue of a Lim Swiss pairing.
struct PassState {
  int low = 0, high = 0;  // lowest and highest score level present
  int level = 0;
  int i = 0, j = 0;  // scan position; the waiting player
  int steps = 0;
  int failpos = 0;
  // A waiting player ran out of opponents: the rest is placed untested, then repaired.
  bool failed = false;
  int np = 0;  // the target length of the pairing string
  PlayerString seq;
  PlayerString pool;  // the unpaired pool: at most 8 active players, lowest-ranked first
  RepairState repair;
};

// The Lim Swiss frame; the colour allocation of each board reads it when the boards are built.
struct LimState {
  int priority = 0;                                      // 0: colour ("C"), 1: rating ("R")
  std::array<char, common::kMaxRecords + 1> expected{};  // "B", "N" or "X"
  // The group table, one entry per score level from 0 to the highest level that can occur.
  std::vector<PlayerString> groups;
  int low = 0, high = 0;  // lowest and highest score present
  int middle = 0;         // the middle level M
  int middle_flag = -1;   // M when the middle group was not empty, else -1
  int upper_length = 0;   // the upper half's share of the pairing string
  int middle_length = 0;  // the middle level's entry when the pairing is applied
};

// --- The context ------------------------------------------------------------------------------

// What the pairing reads: the section (its records, count and round in play; the pairing list
// only through its boards), its state (the system, the record length, the scores, the
// withdrawn, the start player) and what the last pairing left (the round's marks, the colour
// weights, LAST). What it leaves: the round in play raised by one, the pairing string (in the
// pass, or returned) with the round's marks and LAST; then the boards in the records and the
// pairing list, with the colour weights, and a confirmed round's last groups and points.
struct PairingContext : SectionState, PairingEnd {
  common::Section section;

  // The exclusion marks of the pairing being made: a player placed, or kept out (step 700).
  std::array<bool, common::kMaxRecords + 1> excluded{};
  PassState pass;
  LimState lim;

  int ActiveCount() const { return rounds::ActiveCount(section, *this); }
  int PairedCount() const { return rounds::PairedCount(section, *this); }
  PlayerString PairingString() const { return rounds::PairingString(section); }
};

// --- What the pairing shows -------------------------------------------------------------------

// What the pairing shows, told at each step where it has something to show; this view shows
// nothing (the measurements time the pairing through it). The program's view draws the
// screens, the listings and the pages and asks the keys; the checks pass the trace alone
// (PairingTrace).
class PairingView {
 public:
  // The colour priority of a Lim Swiss pairing that nobody is asked for.
  explicit PairingView(int colour_priority = 0) : colour_priority_(colour_priority) {}
  virtual ~PairingView() = default;

  // The Italo-Swiss pass: the score groups and the unpaired candidates prepared (in the pass),
  // the pass started, a player placed (the second of a board closes it), a waiting player
  // without an opponent (the rest is placed untested), a combination of the repair about to be
  // placed.
  virtual void ScoreGroupsPrepared(const PairingContext& /*ctx*/) {}
  virtual void PassStarted(int /*start_player*/) {}
  virtual void PlayerPlaced(const PairingContext& /*ctx*/, int /*player*/, bool /*closes_board*/) {}
  virtual void PassFailed() {}
  virtual void RepairProgress(const RepairState& /*rep*/) {}
  // A pass declared impossible inside a Lim Swiss pairing: the message and its key.
  virtual void Impossible() {}

  // The Lim Swiss frame: the colour priority ("C" 0, "R" 1), the score groups built, the
  // unpaired player chosen, the expected colours computed (each in the Lim state).
  virtual int ColourPriority() { return colour_priority_; }
  virtual void LimGroupsBuilt(const PairingContext& /*ctx*/) {}
  virtual void LimUnpairedChosen(const PairingContext& /*ctx*/) {}
  virtual void ExpectedColoursComputed(const PairingContext& /*ctx*/) {}
  // The Lim test's answer for p1 and p2, a score group begun (`level` in half points), its
  // second or third player who floats, a line ended before a search or a rescue, a
  // combination of the search on a group's tail (its counts, then its pair).
  virtual void LimPairTested(int /*p1*/, int /*p2*/, bool /*allowed*/) {}
  virtual void GroupStarted(int /*level*/) {}
  virtual void Floats(int /*failures*/) {}
  virtual void LineEnded() {}
  virtual void GroupTailProgress(const RepairState& /*rep*/) {}
  virtual void GroupTailPair(const PairingContext& /*ctx*/, int /*anchor*/, int /*candidate*/) {}

 private:
  int colour_priority_;
};

// --- Pair legality and colours (pair_rules.cpp) -----------------------------------------------
// A player number taken from a record or a string: error 9 outside the section.
void CheckPlayer(const PairingContext& ctx, int player);
// The player's half points, once his number is checked.
int Score(const PairingContext& ctx, int player);
// Step 3050: whether the candidate `i` and the waiting player `j` may meet. Only j's record
// is read: any earlier round group of j that names i is a meeting. In a Lim Swiss section the
// answer is the Lim test's (LimMayMeet of j and i).
bool MayMeet(const PairingContext& ctx, int i, int j, PairingView& view);
// Step 4100: true when the second player `j` gets White. The white-side weights stay in the
// context for the error trap.
bool AllocateItaloColours(PairingContext& ctx, int i, int j);
// Rounds 1 to `played` in which the player's opponent stood with the kind letter "R": the byes
// he had and the rounds he was withdrawn himself. Error 9 for an opponent outside 1 to N.
int ByeCount(const PairingContext& ctx, int player, int played);
// Whether p1 and p2 may meet in a Lim Swiss section: no game over the board between them, and
// not the same colour for both in each of the last two rounds. The view shows the answer.
bool LimMayMeet(const PairingContext& ctx, int p1, int p2, PairingView& view);
// The same answer, shown nowhere.
bool LimMayMeet(const PairingContext& ctx, int p1, int p2);
// True when the second player gets White, by the expected colours of the Lim state.
bool AllocateLimColours(const PairingContext& ctx, int first, int second, int position);

// Marks the player as placed, or kept out, in the pairing being made (step 700).
inline void MarkExcluded(PairingContext& ctx, int player) {
  if (player >= 0 && player <= common::kMaxRecords) ctx.excluded[player] = true;
}

// --- The Italo-Swiss pass and its repair (italo_pairing.cpp) ----------------------------------

enum class PassOutcome { kAccepted, kImpossible };

// Steps 2200 to 2476: LOW, HIGH, the unpaired pool and the unpaired candidates (exactly one
// player when the withdrawn count is odd).
void PrepareItaloPairing(PairingContext& ctx);
// Steps 900 to 920: the round raised, the exclusion marks, NP; returns the step the pass
// starts at.
PassStep StartItaloPass(PairingContext& ctx, PairingView& view);
// Runs the pass from `entry` until the pairing string is accepted or declared impossible.
// The accepted string of an Italo-Swiss section is checked board by board: a rematch left by
// the repair sets the invalid-round flag. Impossible: the invalid-round flag is set, and the
// message is the caller's.
PassOutcome RunPass(PairingContext& ctx, PassStep entry, PairingView& view);
// The Italo-Swiss computation of the next round, as the program runs it: the working values
// cleared, prepared, then the pass with its repair. Leaves the pairing string in the pass's
// seq and NP in its np; an impossible pairing is the caller's to report.
PassOutcome ComputeItaloPairing(PairingContext& ctx, PairingView& view);
// Step 11100 of an Italo-Swiss section: the string to apply, the best attempt last player
// first when the pairing was impossible.
PlayerString PairingToApply(const PassState& w, PassOutcome outcome);
// The pair-entry line of the pass and of the searches: record and score in points.
std::string PairEntry(const PairingContext& ctx, int player);

// --- Lim Swiss (lim_pairing.cpp, lim_search.cpp) ----------------------------------------------
// The steps of the Lim pairing before the groups are paired: the score groups, the unpaired
// player (exactly one when the withdrawn count is odd) and the expected colours.
void BuildScoreGroups(PairingContext& ctx);
void ChooseLimUnpaired(PairingContext& ctx);
void ComputeExpectedColours(PairingContext& ctx);
// The candidates of `first` inside his group, in the order they are tried.
PlayerString GroupCandidates(const PairingContext& ctx, int first, const PlayerString& group);
// The candidates of `first` from the other groups when he has none in his own (`level`).
PlayerString FloaterCandidates(const PairingContext& ctx, int level, int first);
// The tail of a group's working list re-paired: true when `list` is now a complete legal
// pairing; `failpos` players lead it in pairs made before the search.
bool SearchGroupTail(PairingContext& ctx, PlayerString& list, int failpos, PairingView& view);
// The groups paired in the Lim order (with the rescue through the Italo-Swiss steps when a
// player can be placed nowhere): the pairing string of the new round, the round raised. A
// string with a board that the Lim test refuses marks the round invalid.
PlayerString PairLimGroups(PairingContext& ctx, PairingView& view);
// The Lim Swiss computation of the next round, as the program runs it: the working values
// cleared, the colour priority, the score groups, the unpaired player, the expected colours
// and the groups paired. Returns the pairing string.
PlayerString ComputeLimPairing(PairingContext& ctx, PairingView& view);

// --- The boards (boards.cpp) ------------------------------------------------------------------
// Whether `seq` (the first `np` players) holds every active player except the unpaired one
// exactly once, and nobody else.
bool IsPairingPermutation(const PairingContext& ctx, const PlayerString& seq, int np);
// Steps 4000 to 4087 without the screens: colours, boards and the players without a board
// appended. A string that is not a permutation of the players to pair is made one (and the
// round marked invalid) before any record is touched.
void BuildBoards(PairingContext& ctx, const PlayerString& seq);
// Step 500: board (k + 1) / 2 in the pairing list and in both records.
void WriteBoard(common::Section& section, int k, int white, int black);
// Step 4087: the players without a board, in the pairing list after the first `np` entries;
// none when `without_board` is empty.
void AppendWithoutBoards(common::Section& section, int np, const PlayerString& without_board);
// Step 3250: the round groups of the players without a board, the unpaired player's point
// against the first withdrawn player included.
void CompleteRound(PairingContext& ctx);

}  // namespace rounds
