// A synthetic national rating list in its fixed-column layout (73 bytes a record, CR LF),
// written at run time for the benchmarks.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "raw_list_generator.h"

namespace bench_lists {

// One record: name 1-25, province 26-28, category 31-32, rating 34-37, K 39-40,
// international rating 42-45, birth date 49-54 (DDMMYY), sex 56, last tournament 58-63,
// member code 65-71.
inline std::string NationalRecord(Random& r, long long member_code) {
  static const char* const kProvinces[] = {"MI ", "TO ", "RM ", "NA ", "GE ", "BO ", "FI ", "PA "};
  static const char* const kCategories[] = {"NC", "3N", "2N", "1N", "CM", "M ", "FM", "MF"};
  static const int kKs[] = {10, 15, 20, 30};
  std::string line(73, ' ');
  std::string name = Surname(r) + " " + NamePart(r);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  if (name.size() > 25) name.resize(25);
  Put(line, 1, name);
  Put(line, 26, kProvinces[r.Below(8)]);
  Put(line, 31, kCategories[r.Below(8)]);
  Put(line, 34, std::to_string(1000 + r.Below(1600)));
  Put(line, 39, RightAligned(kKs[r.Below(4)], 2));
  if (r.Below(4) == 0) Put(line, 42, std::to_string(1400 + r.Below(1200)));
  char birth[8];
  std::snprintf(birth, sizeof birth, "%02d%02d%02d", 1 + r.Below(28), 1 + r.Below(12),
                r.Below(100));
  Put(line, 49, birth);
  Put(line, 56, r.Below(8) == 0 ? "F" : "M");
  char last[8];
  std::snprintf(last, sizeof last, "%02d%02d%02d", 1 + r.Below(28), 1 + r.Below(12), r.Below(14));
  Put(line, 58, last);
  Put(line, 65, RightAligned(static_cast<int>(member_code % 10000000), 7));
  line[71] = '\r';
  line[72] = '\n';
  return line;
}

// Writes `players` records to `path`; false when it cannot be written.
inline bool WriteNationalList(const std::string& path, long long players, uint64_t seed = 1) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  Random r(seed);
  ChunkedWriter writer(out);
  for (long long i = 0; i < players; ++i) writer.Add(NationalRecord(r, 1000000 + i));
  return writer.Close();
}

}  // namespace bench_lists
