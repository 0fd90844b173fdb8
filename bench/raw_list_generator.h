// Synthetic rating lists in the international federation's fixed-column text layout, written
// at run time for the benchmarks: a header line, then one player a line, CR LF.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace bench_lists {

enum class Layout {
  kPlain,    // rating at 110-113, games 115-117, K 120-121, birth 123-126, flag 129-130
  kWithFoa,  // "FOA" at 110-113, rating 114-117, games 120-123, K 124-126, birth 127-130,
             // flag 133-
};

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state_ >> 33);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint64_t state_;
};

// A list written a megabyte at a time: a million lines are never held whole.
class ChunkedWriter {
 public:
  explicit ChunkedWriter(std::FILE* out) : out_(out) { buffer_.reserve(kChunk); }
  void Add(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() > kChunk - 200) Flush();
  }
  // What is left written and the file closed; false when that failed.
  bool Close() {
    Flush();
    return std::fclose(out_) == 0;
  }

 private:
  static constexpr size_t kChunk = 1 << 20;
  void Flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
    buffer_.clear();
  }
  std::FILE* out_;
  std::string buffer_;
};

inline void Put(std::string& line, int column, const std::string& text) {
  line.replace(static_cast<size_t>(column - 1), text.size(), text);
}

inline std::string RightAligned(int value, size_t width) {
  std::string text = std::to_string(value);
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// A name part of 2 to 4 syllables, capitalised; now and then "Mc" or "De " before it.
inline std::string NamePart(Random& r) {
  static const char* const kSyllables[] = {"ba",  "ro",  "si",  "ne",  "ka",  "lu",  "mi", "ta",
                                           "vo",  "ri",  "an",  "el",  "go",  "zu",  "pe", "di",
                                           "ser", "kov", "ski", "ber", "man", "son", "tin"};
  std::string part;
  const int syllables = 2 + r.Below(3);
  for (int i = 0; i < syllables; ++i) part += kSyllables[r.Below(23)];
  part[0] = static_cast<char>(part[0] - 32);
  return part;
}

inline std::string Surname(Random& r) {
  std::string name = NamePart(r);
  const int prefix = r.Below(40);
  if (prefix == 0) return "Mc" + name;
  if (prefix == 1) return "De " + name;
  return name;
}

// About 200 federation codes, "ITA" among them.
inline std::vector<std::string> Federations() {
  std::vector<std::string> codes{"ITA"};
  Random r(7);
  while (codes.size() < 200) {
    std::string code{static_cast<char>('A' + r.Below(26)), static_cast<char>('A' + r.Below(26)),
                     static_cast<char>('A' + r.Below(26))};
    bool seen = false;
    for (const std::string& c : codes) seen = seen || c == code;
    if (!seen) codes.push_back(code);
  }
  return codes;
}

// Writes `players` lines (and the header) to `path`; false when it cannot be written.
inline bool WriteRawList(const std::string& path, long long players, Layout layout,
                         uint64_t seed = 1) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool foa = layout == Layout::kWithFoa;
  const int rating = foa ? 114 : 110, games = foa ? 120 : 115, k = foa ? 124 : 120,
            birth = foa ? 127 : 123, flag = foa ? 133 : 129;
  constexpr size_t kWidth = 139;  // every line padded, as the federation's files are
  std::string line(kWidth, ' ');
  Put(line, 1, "ID Number");
  Put(line, 16, "Name");
  Put(line, 77, "Fed");
  Put(line, 81, "Sex");
  Put(line, 85, "Tit");
  Put(line, 90, "WTit");
  Put(line, 95, "OTit");
  if (foa) Put(line, 110, "FOA");
  Put(line, rating, "SRtng");
  Put(line, games, "SGm");
  Put(line, k, "SK");
  Put(line, birth, "B-day");
  Put(line, flag, "Flag");
  ChunkedWriter writer(out);
  writer.Add(line + "\r\n");

  static const char* const kTitles[] = {"g", "m", "f", "c", "wg", "wm", "wf", "wc"};
  static const char* const kFlags[] = {"i", "w", "wi"};
  static const int kKs[] = {10, 20, 40};
  const std::vector<std::string> federations = Federations();
  Random r(seed);
  long long id = 100000;
  for (long long i = 0; i < players; ++i) {
    id += 1 + r.Below(60);
    line.assign(kWidth, ' ');
    Put(line, 1, std::to_string(id));
    std::string name = Surname(r) + ", " + NamePart(r);
    if (name.size() > 60) name.resize(60);
    Put(line, 16, name);
    const std::string& federation = r.Below(50) == 0 ? federations[0] : federations[r.Below(200)];
    Put(line, 77, federation);
    const int sex = r.Below(8);
    Put(line, 81, sex == 0 ? "F" : "M");
    if (r.Below(20) == 0) Put(line, 85, kTitles[r.Below(8)]);
    if (foa && r.Below(30) == 0) Put(line, 110, "CM");
    Put(line, rating, std::to_string(1400 + r.Below(1451)));
    Put(line, games, RightAligned(r.Below(60), foa ? 4 : 3));
    Put(line, k, std::to_string(kKs[r.Below(3)]));
    Put(line, birth, std::to_string(1930 + r.Below(91)));
    const int f = r.Below(100);
    if (sex == 0)
      Put(line, flag, kFlags[f < 90 ? 1 : 2]);
    else if (f < 5)
      Put(line, flag, kFlags[0]);
    writer.Add(line);
    writer.Add("\r\n");
  }
  return writer.Close();
}

}  // namespace bench_lists
