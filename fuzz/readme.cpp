// The read-me pager: the input is "README7.txt", paged with a key after each page and left
// with Escape at the fourth.
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterFolder();
  fuzz::Write("README7.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  sup::HeadlessBackend backend(sup::KeyScript().Type("   ").Esc());
  sup::RunHeadless(backend, [] {
    sup::InstallHandler();
    if (!sup::RunCommand("MORE README7.txt")) std::abort();  // the file is there
    return 0;
  });
  return 0;
}
