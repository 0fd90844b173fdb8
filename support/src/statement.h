// Going on past an error without a handler. The operator who answers Yes in the error box
// goes on after the support operation that failed, as if it had done nothing: Raise then
// throws GoOn, and the operation returns its neutral value (nothing opened, an empty text, 0).
#pragma once
#include "support/errors.h"

namespace sup::detail {

// Thrown by Raise for the Yes of the box; caught where the operation that raised returns, or
// where the run ends when the program raised it itself.
struct GoOn {};

// Runs `body` as one operation of the programs: when the operator goes on past an error it
// raised, the operation returns the empty value of its type.
template <typename Body>
auto Statement(Body body) -> decltype(body()) {
  try {
    return body();
  } catch (const GoOn&) {
    return decltype(body())();
  }
}

// Refuses an operation at once: raises `code`; going on, the operation returns `value`.
template <typename T>
T Refuse(int code, T value) {
  try {
    Raise(code);
  } catch (const GoOn&) {
  }
  return value;
}
inline void Refuse(int code) {
  try {
    Raise(code);
  } catch (const GoOn&) {
  }
}

}  // namespace sup::detail
