// A section's two rating files: CODE.SEL (national rating and K of each player, one line each)
// and CODE.SFI (the international rating as text, quoted). Every program reads and writes
// them through these routines, on file number 1; how a program meets a missing or short file
// is its rules.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/section.h"

namespace common {

struct RatingFileRules {
  int open_step = 0;   // in force while the file is opened
  int read_step = 0;   // while its lines are read; 0 leaves the open step
  int close_step = 0;  // at the close of a file that was there; 0 leaves the step before
  // A missing file raises at the open step; else the read reports it and reads nothing. A
  // file that is there but cannot be opened raises at the open step either way.
  bool must_exist = false;
  // A file shorter than the section ends the reading there; else it raises.
  bool short_ends = false;
};

// The national rating and K of each of the section's players, as numbers. False when the
// file is missing (and may be): the section's values are then as they were.
bool ReadNationalRatings(std::string_view code, Section& section, const RatingFileRules& rules);

// The national rating of each player as the file writes it, into texts[1..count]; K is read
// and not kept.
bool ReadNationalTexts(std::string_view code, const Section& section, const RatingFileRules& rules,
                       std::array<std::string, kMaxRecords + 1>& texts);

// The international rating text of each player into section.international.
bool ReadInternationalRatings(std::string_view code, Section& section,
                              const RatingFileRules& rules);

// Each file written anew from the section, a line per player; `open_step` is in force while it
// is written, `close_step` at the close.
void WriteNationalRatings(std::string_view code, const Section& section, int open_step,
                          int close_step);
void WriteInternationalRatings(std::string_view code, const Section& section, int open_step,
                               int close_step);

}  // namespace common
