// The one loop of every program: each screen returns the next one, and an error that reaches
// the top goes to the program's trap, which says where the program goes on.
#pragma once
#include "support/errors.h"

namespace common {

template <typename State, typename Next, typename Dispatch, typename Trap>
[[noreturn]] void RunScreens(State& state, Next next, Dispatch dispatch, Trap trap) {
  for (;;) {
    try {
      next = dispatch(state, next);
    } catch (const sup::Error& error) {
      next = trap(state, error);
    } catch (const std::exception& fault) {
      // A fault of the program reaches the same trap as an error: the operator sees it and
      // what the trap saves is saved.
      next = trap(state, sup::ErrorOf(fault));
    }
  }
}

}  // namespace common
