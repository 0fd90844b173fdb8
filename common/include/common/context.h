// The variables a program's screen, input and report routines share with its steps: held once
// per program, passed to every routine.
#pragma once
#include <string>

namespace common {

class PrintDestination;

struct InputState {
  std::string key;       // the last key read: one byte, or byte 0 and the scan code
  std::string edit;      // the text of the field being edited
  int field_length = 0;  // the most characters the edit text may hold
  int first_word_length = 0;
  int cancel_flag = 0;     // the last edit ended with ESC
  int exit_flag = 0;       // the operator gave an empty answer
  int not_found_flag = 0;  // the answer named no player
  int player = 0;          // the player found
  double number = 0;       // the number the last answer to FindPlayer read as (0: a name)
  // Text an edit left for the next player question to start from: a pairing page leaves its
  // last entry so. Every other edit drops it.
  std::string carried_text;
};

}  // namespace common
