// The screens of the pairing of a new round: what the pairing shows while it computes, and
// the score-group listings, the Lim Swiss pages, the colour-priority question and the way back
// to the Italo-Swiss system around it.
#include "pairing_screens.h"

#include <string>

#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "new_round.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

constexpr const char* kScoreGroupEntry = "### \\           \\  ";

std::string LastTwo(int number) { return sup::RightPart(sup::NumberText(number), 2); }

// The repair's progress: the combinations tried at each depth, in the form of the bottom row.
std::string ProgressText(const RepairState& rep) {
  return sup::NumberText(rep.Progress()) + " " + "' combinaz. " +
         sup::NumberText(rep.At(8).combinations) + " " + sup::NumberText(rep.At(6).combinations) +
         " " + sup::NumberText(rep.At(4).combinations) + " " + "- -";
}

// Steps 1750 to 1755: the message and a key (the pass has marked the round invalid).
void ReportImpossible(common::InputState& in) {
  SetStep(1750);
  sup::ConsoleWrite("IMPOSSIB.ABBINAMENTI", true);
  sup::ConsoleWrite("rifare abbinamenti manualmente con la funzione MODIFICA.", true);
  SetStep(1755);
  common::GetMenuKey(in);
}

// The heading of both score-group listings: the section's name, the round, the title.
void ListingHeading(Rounds& rounds, const common::Section& s) {
  rounds.destination.OutputLine(rounds.config.names[s.index]);
  rounds.destination.OutputLine(" - CLASSIFICA dopo TURNO num." + sup::NumberText(s.current_round) +
                                " - " + s.title);
  rounds.destination.OutputLine(common::kRule78);
}

// How a score-group listing opens each group: a blank line that may wait for a key at the foot
// of the screen, or an empty line that never waits; and what follows the group's points.
struct GroupLayout {
  bool empty_line_first = false;
  const char* caption_tail = "";
};

// The heading, then the players of each score from `high` down to `low`, four to a line.
void ListGroups(Rounds& rounds, const PairingContext& ctx, int high, int low,
                const GroupLayout& layout) {
  const common::Section& s = ctx.section;
  ListingHeading(rounds, s);
  for (int level = high; level >= low; --level) {
    int entries = 0;
    for (int k = 1; k <= s.count; ++k) {
      if (ctx.scores[k] != level) continue;
      if (entries == 0) {
        if (layout.empty_line_first) {
          rounds.destination.OutputLine("");
        } else {
          rounds.destination.OutputBlankLine(rounds.in);
        }
        rounds.destination.OutputLine(
            "--- Punti " + sup::NumberText(static_cast<float>(level) / 2) + layout.caption_tail);
      }
      rounds.destination.OutputPart(sup::FormatPicture(kScoreGroupEntry, {k, s.records[k]}));
      if (++entries % 4 == 0) rounds.destination.OutputBlankLine(rounds.in);
    }
    if (entries % 4 != 0) rounds.destination.OutputBlankLine(rounds.in);
  }
}

// The score-group listing of an Italo-Swiss section to the print destination (steps 2202 to
// 2470).
void ListScoreGroups(Rounds& rounds, const PairingContext& ctx) {
  SetStep(2202);
  ListGroups(rounds, ctx, ctx.pass.high, ctx.pass.low, {});
}

// The score-group listing of a Lim Swiss section, on a cleared screen (step 10100).
void ListLimScoreGroups(Rounds& rounds, const PairingContext& ctx) {
  sup::ClearScreen();
  ListGroups(rounds, ctx, ctx.lim.high, ctx.lim.low,
             {.empty_line_first = true, .caption_tail = " "});
  if (rounds.destination.number() == 1)
    sup::PrinterWrite(std::string("\r") + common::kRule78, true);
}

// Colour or rating first: asked at every pairing, since the arbiter may change his mind.
int AskColourPriority(Rounds& rounds) {
  sup::MoveCursor(12, 12);
  sup::ConsoleWrite("Priorita' al colore     sempre :     C", false);
  sup::MoveCursor(14, 12);
  sup::ConsoleWrite("Priorita' al rating     sempre :     R", false);
  for (;;) {
    const std::string key = common::GetMenuKey(rounds.in);
    if (key == "R" || key == "C") return key == "R" ? 1 : 0;
  }
}

// What the two halves of the score groups are paired by, shown before the pairing.
void ShowExplanation(Rounds& rounds, const LimState& lim) {
  sup::ClearScreen();
  sup::MoveCursor(5, 1);
  sup::ConsoleWrite("Sistema adottato: SVIZZERO alto-basso per la meta' alta delle fasce punti;",
                    true);
  sup::ConsoleWrite(
      "basso-alto per la meta' bassa delle fasce punti; se il numero delle fasce punti", true);
  sup::ConsoleWrite("e' dispari, la fascia centrale e' fatta per ultima sistema alto-basso. ",
                    true);
  sup::ConsoleWrite(common::kRule78, true);
  if (lim.priority == 1) {
    sup::ConsoleWrite("Quando all'interno di una fascia punti i colori attesi sono sbilanciati, il",
                      true);
    sup::ConsoleWrite("rating prevale sul colore nel criterio di abbinamento.", true);
  }
  common::WaitAnyKey(rounds.in);
}

// The groups side by side, highest level first.
void ShowGroupTable(Rounds& rounds, const PairingContext& ctx) {
  const LimState& lim = ctx.lim;
  const int top = static_cast<int>(lim.groups.size()) - 1;
  const int round = ctx.section.current_round;
  auto group = [&](int level) -> const PlayerString& { return lim.groups[level]; };
  for (int i = 1; i <= ctx.section.count / 2; ++i) {
    bool any = false;
    std::string line;
    for (int level = top; level >= 0; --level) {
      if (!group(level).empty()) {
        const int k = PlayerAt(group(level), i);
        if (k != 0) {
          any = true;
          line += std::string(1, lim.expected[k]) + "-" + LastTwo(k) + "  ";
        } else {
          line += std::string(6, ' ');
        }
      }
      if (level == round + 1) line += ": ";
    }
    sup::ConsoleWrite(line, true);
    if (!any) break;
  }
  sup::ConsoleWrite(common::kRule78, true);
  std::string header, sizes;
  for (int level = top; level >= 0; --level) {
    if (!group(level).empty()) {
      header += sup::RightPart("    " + sup::NumberText(static_cast<float>(level) / 2), 4) + "  ";
      if (level == round) sizes += ": ";
      sizes += sup::RightPart("    " + std::to_string(group(level).size()), 4) + "  ";
    }
    if (level == round + 1) header += ": ";
  }
  sup::ConsoleWrite(header, true);
  sup::ConsoleWrite(common::kRule78, true);
  sup::ConsoleWrite(sizes, true);
  sup::ConsoleWrite(common::kRule78, true);
  common::WaitAnyKey(rounds.in);
}

// The program's view: the trace with the listings, the pages and the keys around it, on the
// print destination and with the input of the program's state.
class PairingScreens : public PairingTrace {
 public:
  explicit PairingScreens(Rounds& rounds) : rounds_(rounds) {}

  void ScoreGroupsPrepared(const PairingContext& ctx) override {
    ListScoreGroups(rounds_, ctx);
    sup::ConsoleWrite("\r\r", true);
  }
  int ColourPriority() override { return AskColourPriority(rounds_); }
  void LimGroupsBuilt(const PairingContext& ctx) override { ListLimScoreGroups(rounds_, ctx); }
  void LimUnpairedChosen(const PairingContext& ctx) override { ShowExplanation(rounds_, ctx.lim); }
  void ExpectedColoursComputed(const PairingContext& ctx) override {
    PairingTrace::ExpectedColoursComputed(ctx);
    ShowGroupTable(rounds_, ctx);
  }

 protected:
  common::InputState& Input() override { return rounds_.in; }

 private:
  Rounds& rounds_;
};

// Step 4000 of a computed pairing: a key, then its boards.
void BuildComputedBoards(common::InputState& in, PairingContext& ctx, const PlayerString& seq) {
  SetStep(4000);
  common::WaitAnyKey(in);
  BuildBoards(ctx, seq);
}

// Step 10000 of a Lim Swiss section: the question, the listing, the pages, the pairing of the
// groups, the boards.
Next PairLimRound(Rounds& rounds) {
  SetStep(10000);
  PairingScreens screens(rounds);
  // The list the round is computed from, taken before the question.
  TakePreviousPairing(rounds);
  OnContext(rounds, [&](PairingContext& ctx) {
    const PlayerString seq = ComputeLimPairing(ctx, screens);
    BuildComputedBoards(rounds.in, ctx, seq);
  });
  return ApplyPairing(rounds);
}

// Step 2200 of an Italo-Swiss section: the listing, the pass, the repair, the boards.
Next PairItaloRound(Rounds& rounds) {
  SetStep(2200);
  sup::ClearScreen();
  PairingScreens screens(rounds);
  OnContext(rounds, [&](PairingContext& ctx) {
    const PassOutcome outcome = ComputeItaloPairing(ctx, screens);
    // The list the round is computed from, taken once the listing is through: a printer fault
    // in it takes none.
    TakePreviousPairing(rounds);
    if (outcome == PassOutcome::kImpossible) ReportImpossible(rounds.in);
    BuildComputedBoards(rounds.in, ctx, PairingToApply(ctx.pass, outcome));
  });
  return ApplyPairing(rounds);
}

}  // namespace

// --- The trace ----------------------------------------------------------------------------------

void PairingTrace::PassStarted(int start_player) {
  sup::ConsoleWrite("abbin.dal" + sup::NumberText(start_player) + " ", true);
}

void PairingTrace::PlayerPlaced(const PairingContext& ctx, int player, bool closes_board) {
  sup::ConsoleWriteGlyphs(PairEntry(ctx, player), closes_board);
}

void PairingTrace::PassFailed() { sup::ConsoleWrite(" : ", false); }

// On the bottom row (step 1815).
void PairingTrace::RepairProgress(const RepairState& rep) {
  sup::MoveCursor(24, 1);
  sup::ConsoleWrite(ProgressText(rep) + std::string(35, ' '), true);
}

void PairingTrace::Impossible() { ReportImpossible(Input()); }

// "CALCOLO del TURNO", then each player's kind letters and opponents, a few to a row.
void PairingTrace::ExpectedColoursComputed(const PairingContext& ctx) {
  const int round = ctx.section.current_round;
  sup::ConsoleWrite("CALCOLO del TURNO" + sup::NumberText(round + 1) + " ", true);
  const int per_row = round <= 3 ? 4 : round <= 5 ? 3 : 2;
  for (int j = 1; j <= ctx.section.count; ++j) {
    std::string letters, opponents;
    for (int f = 1; f <= round; ++f) {
      const common::RoundGroup g = common::GroupOf(ctx.section.records[j], f);
      letters += g.kind;
      opponents += sup::RightPart("   " + std::to_string(g.opponent), 3);
    }
    sup::ConsoleWrite("*" + LastTwo(j) + " ", false);
    sup::ConsoleWriteGlyphs(letters + opponents, j % per_row == 0);
    if (j % per_row != 0) sup::ConsoleWrite("   ", false);
  }
  sup::ConsoleWrite("", true);
  sup::ConsoleWrite(common::kRule78, true);
}

void PairingTrace::LimPairTested(int p1, int p2, bool allowed) {
  sup::WriteItem(sup::NumberText(p1) + " " + sup::NumberText(p2) + " " +
                 (allowed ? "si -" : "no -"));
}

void PairingTrace::GroupStarted(int level) {
  sup::ConsoleWrite("", true);
  sup::WriteItem("Fascia");
  sup::WriteItem(sup::NumberText(static_cast<float>(level) / 2) + " ");
  sup::TabTo(13);
  sup::WriteItem("-");
}

void PairingTrace::Floats(int failures) {
  sup::WriteItem(" " + std::to_string(failures) + " FLOTT. -");
}

void PairingTrace::LineEnded() { sup::ConsoleWrite("", true); }

// The same counts as the pass's repair, item by item.
void PairingTrace::GroupTailProgress(const RepairState& rep) {
  sup::MoveCursor(24, 1);
  sup::WriteItem(sup::NumberText(rep.Progress()) + " ");
  sup::WriteItem("' combinaz. ");
  sup::WriteItem(sup::NumberText(rep.At(8).combinations) + " ");
  sup::WriteItem(sup::NumberText(rep.At(6).combinations) + " ");
  sup::WriteItem(sup::NumberText(rep.At(4).combinations) + " ");
  sup::WriteItem("- -");
  sup::WriteItem(std::string(35, ' '), true);
}

void PairingTrace::GroupTailPair(const PairingContext& ctx, int anchor, int candidate) {
  sup::ConsoleWriteGlyphs(PairEntry(ctx, anchor) + PairEntry(ctx, candidate), true);
}

// --- The pairing of the next round ------------------------------------------------------------

Next PairNextRound(Rounds& rounds) {
  return rounds.pairing_system == PairingSystem::kLimSwiss ? PairLimRound(rounds)
                                                           : PairItaloRound(rounds);
}

Next LeaveSwissSystem(Rounds& rounds) {
  SetStep(11300);
  if (rounds.pairing_system != PairingSystem::kLimSwiss) return Next::kNextRoundMenu;
  sup::ClearScreen();
  sup::MoveCursor(10, 20);
  sup::ConsoleWrite("A T T E N Z I O N E    ! ! !\r\r", true);
  sup::ConsoleWrite("Con questa scelta si rinuncia a proseguire il torneo con il Sistema Svizzero",
                    true);
  sup::ConsoleWrite("e d'ora in poi gli abbinamenti saranno regolati dal Sistema Italosvizzero.",
                    true);
  sup::MoveCursor(20, 20);
  sup::ConsoleWrite("Digitare la chiave segreta (" + std::string(kConfirmationCode) + ")", true);
  if (sup::WaitKeys(3) != kConfirmationCode) return Next::kNextRoundMenu;
  std::string& title = rounds.section.title;
  title.resize(title.size() - 3);
  SaveSection(rounds);
  sup::RestartProgram();
  return Next::kProgramMenu;
}

}  // namespace rounds
