// What the programs' states hold in common, each program's state built on one of these frames
// (struct State : common::SectionFrame { ... }), so that a member every program keeps is
// declared, and its print destination built, in one place.
#pragma once
#include <array>
#include <string>

#include "common/files/section.h"
#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/rating/standings.h"
#include "common/screens/context.h"

namespace common {

// Every program: the input routines' variables.
struct ProgramFrame {
  InputState in;
};

// A program that works on the tournament in play and prints its reports.
struct TournamentFrame : ProgramFrame {
  // Whether the print file stays open after "FILE " is left, which the program names in its
  // state's constructor. That constructor leaves a member without an initial value unset even
  // where the state is value-initialized: every member of a state carries one.
  explicit TournamentFrame(PrintDestination::FileClosing closing) : destination(closing) {}

  std::string code;       // from "SIGLA.5"
  std::string date_text;  // "DD-MM-YY", made by StartFrame
  Config config;          // what of it a program uses, its state says
  PrintDestination destination;
};

// A program that holds one section in memory at a time.
struct SectionFrame : TournamentFrame {
  using TournamentFrame::TournamentFrame;

  Section section;  // letter '=' while none is loaded
};

// A program that computes the standings of the section it holds and prints them.
struct StandingsFrame : SectionFrame {
  using SectionFrame::SectionFrame;

  bool section_accepted = false;  // the load took the section: its tables are meaningful
  std::string system_name;        // SystemName of the section's pairing system
  std::array<int, kMaxRecords + 1> scores{};  // half points; "S" and "Z" count nothing
  Standings standings;
  bool standings_computed = false;  // false: computed anew before they are next printed
};

}  // namespace common
