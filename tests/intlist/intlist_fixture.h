// What the INTLIST tests share: the federation's raw lines, the records of the suite's list
// and a look at the screen.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "harness/international_list_lines.h"
#include "harness/program_run.h"

namespace intlist_fixture {

using harness::FoaHeader;
using harness::Placed;
using harness::PlainHeader;
using harness::RawLine;

// One 66-byte record of the suite's list.
inline std::string Record(const std::string& text64) { return text64 + "\r\n"; }

inline bool ScreenHas(const harness::ProgramRun& run, const std::string& text) {
  for (const std::string& row : run.Screen())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace intlist_fixture
