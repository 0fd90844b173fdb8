// The variables a program's screen, input and report routines share with its steps: held once
// per program, passed to every routine.
#pragma once
#include <string>

namespace common {

struct InputState {
  std::string key;    // the last key read: one byte, or byte 0 and the scan code
  double number = 0;  // the number the last answer to the player question read as (0: a name)
};

}  // namespace common
