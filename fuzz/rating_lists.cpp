// The national and the international rating lists, read record by record and field by field
// as the registration from the lists reads them. The first byte of the input chooses the list.
#include "common/files/rating_list.h"
#include "common/files/tournament.h"
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterFolder();
  if (size == 0) return 0;
  const bool national = data[0] % 2 == 0;
  const auto list = national ? common::RatingList::kNational : common::RatingList::kInternational;
  const char* name = national ? common::kNationalListFile : common::kInternationalListFile;
  fuzz::Write(name, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const int fields = national ? static_cast<int>(common::kNationalLineEnd)
                              : static_cast<int>(common::kInternationalLineEnd);
  fuzz::Run([&] {
    if (!common::OpenRatingList(list, name, 2)) return;
    for (long long record = 1; record <= 64; ++record) {
      sup::ReadRecord(2, record);
      if (sup::AtEndOfFile(2)) break;
      for (int field = 1; field <= fields; ++field) {
        std::string text = common::CleanListText(sup::FieldText(2, field));
        (void)sup::TextNumber(text);
        (void)common::RatingTextAbove(text, 1399);
      }
    }
    sup::CloseFile(2);
  });
  return 0;
}
