// The international federation's raw list in either layout, converted into the suite's list:
// whatever the input, the list written is whole records of 64 characters and CR LF, one per
// data line, or nothing when the header fits neither layout.
#include "raw_list.h"

#include <filesystem>

#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterFolder();
  fuzz::Write("players_FRL.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Remove("WRLST.TXT");
  fuzz::Run([] {
    const intlist::ConversionResult result =
        intlist::ConvertRawList("players_FRL.TXT", "WRLST.TXT");
    if (result.outcome == intlist::ConversionResult::kUnknownLayout) {
      if (std::filesystem::exists("WRLST.TXT")) std::abort();
      return;
    }
    const std::string list = fuzz::Read("WRLST.TXT");
    constexpr long long kRecord = intlist::kRecordText + 2;
    if (static_cast<long long>(list.size()) != result.records * kRecord) std::abort();
    for (size_t end = kRecord; end <= list.size(); end += kRecord)
      if (list.compare(end - 2, 2, "\r\n") != 0) std::abort();
  });
  return 0;
}
