// The error a support routine raises, as a code a test can compare.
#pragma once
#include <functional>

#include "support/errors.h"

namespace harness {

// The code of the error `action` raises, 0 for none. A raise throws only while the handler is
// installed: it is for the call, and then put back as it was.
inline int ErrorOf(const std::function<void()>& action) {
  struct Restore {
    bool installed;
    ~Restore() { sup::InstallHandler(installed); }
  } restore{sup::HandlerInstalled()};
  sup::InstallHandler(true);
  try {
    action();
  } catch (const sup::Error& e) {
    return e.code();
  }
  return 0;
}

}  // namespace harness
