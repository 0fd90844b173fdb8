// What the pairing of a new round shows: the trace it leaves on the screen while it computes,
// and (in pairing_screens.cpp) the listings, pages and keys the program adds around it.
#pragma once
#include "common/screens/context.h"
#include "pairing.h"

namespace rounds {

// The screen as the pairing leaves it while it computes: the pass's entries and the repair's
// progress, the Lim test's answers and the group lines, the expected colours, the impossible
// pairing with its key. Without the listings, the pages and the colour-priority question.
class PairingTrace : public PairingView {
 public:
  explicit PairingTrace(int colour_priority = 0) : PairingView(colour_priority) {}

  void PassStarted(int start_player) override;
  void PlayerPlaced(const PairingContext& ctx, int player, bool closes_board) override;
  void PassFailed() override;
  void RepairProgress(const RepairState& rep) override;
  void Impossible() override;
  void ExpectedColoursComputed(const PairingContext& ctx) override;
  void LimPairTested(int p1, int p2, bool allowed) override;
  void GroupStarted(int level) override;
  void Floats(int failures) override;
  void LineEnded() override;
  void GroupTailProgress(const RepairState& rep) override;
  void GroupTailPair(const PairingContext& ctx, int anchor, int candidate) override;

 protected:
  // Where the key after an impossible pairing is read: the trace's own input state, the
  // program's in the program's view.
  virtual common::InputState& Input() { return in_; }

 private:
  common::InputState in_;
};

}  // namespace rounds
