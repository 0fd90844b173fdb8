// The screen loop hands every fault to the program's trap, not only the suite's own errors.
#include "common/screens/screen_loop.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/support.h"

namespace {

// Thrown by the trap to get out of RunScreens, which would otherwise go on at the screen the trap
// returns.
struct Stop {};

TEST(ScreenLoop, FaultsReachTheTrapAsErrors) {
  struct Case {
    const char* what;
    void (*fault)();
    int code;
  };
  // The standard library throws out_of_range for the first text and length_error for the next two
  // faults; all three come out as kSubscriptOutOfRange. Only the last case brings a step of its
  // own.
  const Case cases[] = {
      {"index past a text", [] { (void)std::string("AB").substr(5); }, sup::kSubscriptOutOfRange},
      {"a text grown too long",
       [] { (void)std::string("AB").append(std::string().max_size(), 'x'); },
       sup::kSubscriptOutOfRange},
      {"a table grown too long",
       [] {
         // One element over max_size() is refused before any memory is asked for, so this does not
         // turn into the memory case.
         std::vector<int> table;
         table.reserve(table.max_size() + 1);
       },
       sup::kSubscriptOutOfRange},
      {"memory", [] { throw std::bad_alloc(); }, 7},
      {"other", [] { throw std::runtime_error("x"); }, sup::kIllegalFunctionCall},
      {"error of the suite", [] { throw sup::Error(53, 3402); }, 53},
  };
  for (const Case& c : cases) {
    // The faults that carry no step must be given this one, the step in force.
    sup::SetStep(3402);
    int state = 0;
    int trapped_code = 0, trapped_line = 0;
    try {
      common::RunScreens(
          state, 0,
          [&](int&, int) -> int {
            c.fault();
            return 0;
          },
          [&](int&, const sup::Error& e) -> int {
            trapped_code = e.code();
            trapped_line = e.line();
            throw Stop{};
          });
    } catch (const Stop&) {
    }
    EXPECT_EQ(trapped_code, c.code) << c.what;
    EXPECT_EQ(trapped_line, 3402) << c.what;
  }
}

}  // namespace
