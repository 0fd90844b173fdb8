// The one loop of every program: each screen returns the next one, and an error that reaches
// the top goes to the program's trap, which says where the program goes on.
#pragma once
#include "support/errors.h"
#include "support/files.h"

namespace common {

// The trap sees the files as the error left them, less the rewrites it left unfinished: those
// are dropped, so that no half-written file replaces a good one.
template <typename State, typename Trap>
auto TrapError(State& state, const sup::Error& error, Trap trap) {
  sup::detail::AbandonPendingOutput();
  return trap(state, error);
}

template <typename State, typename Next, typename Dispatch, typename Trap>
[[noreturn]] void RunScreens(State& state, Next next, Dispatch dispatch, Trap trap) {
  for (;;) {
    try {
      next = dispatch(state, next);
    } catch (const sup::Error& error) {
      next = TrapError(state, error, trap);
    } catch (const std::exception& fault) {
      // A fault of the program reaches the same trap as an error: the operator sees it and
      // what the trap saves is saved.
      next = TrapError(state, sup::ErrorOf(fault), trap);
    }
  }
}

}  // namespace common
