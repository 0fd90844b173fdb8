// The lines of a text file sorted by their bytes from a column on, in a few passes over the
// file rather than a comparison sort: the rating lists are millions of lines whose keys are
// short and of few distinct bytes in each column.
//
// Each line becomes one 64-bit number: its key's first columns, each coded by the rank of the
// line's byte among the bytes that column holds anywhere in the file (a column of digits takes
// four bits, a column of blanks none), above the line's number. A radix sort on the key bits
// orders the numbers; lines whose coded columns agree but whose keys go on past them are then
// ordered by comparing their bytes.
#include "line_sort.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "files_impl.h"
#include "support/files.h"
#include "support/text.h"

namespace sup::detail {

namespace {

constexpr char kEndByte = 26;
// The key columns whose bytes are counted: past them keys are ordered by comparison.
constexpr size_t kCountedColumns = 64;
// The output is written in pieces of this size.
constexpr size_t kPiece = size_t{1} << 20;

// An array for a whole list, mapped afresh in pages of 2 MB where the system has them: page by
// page, the first touches of arrays this large can cost more than the sort itself.
template <typename T>
class ListArray {
 public:
  ListArray() = default;
  explicit ListArray(size_t count) {
    const size_t used = std::max<size_t>(count, 1) * sizeof(T);
    const bool large = used >= kLarge;
    bytes_ = large ? used + kLarge : used;  // room to start at a large page
    void* map = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::bad_alloc();
    map_ = map;
    if (large) {
      size_t space = bytes_;
      std::align(kLarge, used, map, space);
      madvise(map, space, MADV_HUGEPAGE);
    }
    data_ = static_cast<T*>(map);
  }
  ListArray(ListArray&& other) noexcept { Swap(other); }
  ListArray& operator=(ListArray&& other) noexcept {
    Swap(other);
    return *this;
  }
  ~ListArray() {
    if (map_ != nullptr) munmap(map_, bytes_);
  }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* get() { return data_; }
  void Swap(ListArray& other) noexcept {
    std::swap(map_, other.map_);
    std::swap(bytes_, other.bytes_);
    std::swap(data_, other.data_);
  }

 private:
  static constexpr size_t kLarge = size_t{2} << 20;
  void* map_ = nullptr;
  size_t bytes_ = 0;
  T* data_ = nullptr;
};

// The whole file, read straight into one array.
bool ReadInput(std::string_view name, ListArray<char>* bytes, size_t* size) {
  if (!ValidFileName(name)) return false;
  const std::string path = ResolveName(name);
  const int fd = OpenReadable(path);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return false;
  }
  // One byte more than the file, so that the read that finds its end needs no larger array.
  size_t capacity = (st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0) + 1;
  *bytes = ListArray<char>(capacity);
  *size = 0;
  for (;;) {
    if (*size == capacity) {  // the file grew while it was read
      ListArray<char> larger(capacity * 2);
      std::memcpy(larger.get(), bytes->get(), *size);
      bytes->Swap(larger);
      capacity *= 2;
    }
    const ssize_t n = read(fd, bytes->get() + *size, capacity - *size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    *size += static_cast<size_t>(n);
  }
  close(fd);
  return true;
}

// The first CR or LF of bytes[i, end), or `end`; with `kTextEnd`, the first byte 26 too.
template <bool kTextEnd = false>
size_t LineEnd(const char* bytes, size_t i, size_t end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), stop = _mm_set1_epi8(kEndByte);
  for (; i + 16 <= end; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    __m128i found = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
    if constexpr (kTextEnd) found = _mm_or_si128(found, _mm_cmpeq_epi8(v, stop));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return i + static_cast<size_t>(std::countr_zero(mask));
  }
#endif
  for (; i < end; ++i)
    if (bytes[i] == '\r' || bytes[i] == '\n' || (kTextEnd && bytes[i] == kEndByte)) return i;
  return end;
}

// A key column in the number: its bits and the code of each byte.
struct CodedColumn {
  size_t column;  // 0-based within the key
  int bits;
  std::array<uint16_t, 256> code;
};

// `Offset` holds a position in the file: 32 bits for any list that fits them.
template <typename Offset>
class LineSorter {
 public:
  LineSorter(const char* bytes, size_t size, size_t skip, bool descending)
      : bytes_(bytes), end_(size), skip_(skip), descending_(descending) {}

  bool Run(std::string_view output) {
    CountLines();
    PlanCodes();
    MakeNumbers();
    RadixSort();
    if (!exact_) OrderLongKeys();
    return Write(output);
  }

 private:
  std::string_view Key(size_t start, size_t length) const {
    const size_t skip = std::min(length, skip_);
    return {bytes_ + start + skip, length - skip};
  }
  std::string_view KeyAt(size_t start) const { return Key(start, Length(start)); }

  // each(start, length) for every line; with `kTextEnd`, the text ends at the first byte 26.
  template <bool kTextEnd, typename Each>
  void ForEachLine(Each each) {
    for (size_t start = 0; start < end_;) {
      const size_t stop = LineEnd<kTextEnd>(bytes_, start, end_);
      if (kTextEnd && stop < end_ && bytes_[stop] == kEndByte) {
        end_ = stop;
        if (stop > start) each(start, stop - start);
        return;
      }
      each(start, stop - start);
      if (stop == end_) return;
      // CR LF is one line end.
      start = stop + (bytes_[stop] == '\r' && stop + 1 < end_ && bytes_[stop + 1] == '\n' ? 2 : 1);
    }
  }

  // The lines, where the text ends, and which bytes each key column holds; whether the lines
  // are records of one length, each but perhaps the last ended by CR LF.
  void CountLines() {
    min_key_ = SIZE_MAX;
    ForEachLine<true>([&](size_t start, size_t length) {
      if (count_++ == 0) record_ = length;
      const size_t stop = start + length;
      records_ =
          records_ && length == record_ &&
          (stop == end_ || (bytes_[stop] == '\r' && stop + 1 < end_ && bytes_[stop + 1] == '\n'));
      const std::string_view key = Key(start, length);
      min_key_ = std::min(min_key_, key.size());
      max_key_ = std::max(max_key_, key.size());
      const size_t counted = std::min(key.size(), kCountedColumns);
      for (size_t j = 0; j < counted; ++j) seen_[j][static_cast<unsigned char>(key[j])] = 1;
    });
  }
  size_t Length(size_t start) const {
    return records_ ? record_ : LineEnd(bytes_, start, end_) - start;
  }

  // The columns the numbers hold, as many from the first as fit beside the line numbers. In a
  // column where some key has ended, the end codes below every byte.
  void PlanCodes() {
    line_bits_ = count_ > 1 ? std::bit_width(count_ - 1) : 0;
    const size_t columns = std::min(max_key_, kCountedColumns);
    size_t j = 0;
    for (; j < columns; ++j) {
      uint16_t next = min_key_ <= j ? 1 : 0;
      CodedColumn coded{j, 0, {}};
      for (size_t b = 0; b < 256; ++b)
        if (seen_[j][b] != 0) coded.code[b] = next++;
      const int bits = std::bit_width(static_cast<unsigned>(next - 1));
      if (key_bits_ + bits + line_bits_ > 64) break;
      key_bits_ += bits;
      if (bits > 0) {
        coded.bits = bits;
        coded_.push_back(coded);
      }
    }
    coded_columns_ = j;
    exact_ = max_key_ <= coded_columns_;
  }

  // The line a number stands for, and where that line starts.
  size_t LineOf(uint64_t number) const { return number & ((uint64_t{1} << line_bits_) - 1); }
  size_t Start(size_t line) const { return records_ ? line * (record_ + 2) : starts_[line]; }

  // One number a line, in file order: its key's code above its line number.
  void MakeNumbers() {
    numbers_ = ListArray<uint64_t>(count_);
    if (!records_) starts_ = ListArray<Offset>(count_);
    const uint64_t all = key_bits_ == 64 ? ~uint64_t{0} : (uint64_t{1} << key_bits_) - 1;
    size_t line = 0;
    auto add = [&](size_t start, size_t length) {
      const std::string_view key = Key(start, length);
      uint64_t code = 0;
      for (const CodedColumn& c : coded_) {
        code <<= c.bits;
        if (c.column < key.size()) code |= c.code[static_cast<unsigned char>(key[c.column])];
      }
      if (descending_) code = all - code;
      numbers_[line] = code << line_bits_ | line;
      if (!records_) starts_[line] = static_cast<Offset>(start);
      ++line;
    };
    if (records_)
      for (size_t i = 0; i < count_; ++i) add(Start(i), record_);
    else
      ForEachLine<false>(add);
  }

  // Least significant digit first over the key bits: each pass keeps the order of the one
  // before, and the numbers start in file order, so equal keys stay in it.
  void RadixSort() {
    if (key_bits_ == 0 || count_ < 2) return;
    const int passes = (key_bits_ + 11) / 12;
    const int digit = (key_bits_ + passes - 1) / passes;
    const size_t buckets = size_t{1} << digit;
    std::vector<size_t> counts(static_cast<size_t>(passes) * buckets);
    for (size_t i = 0; i < count_; ++i)
      for (int p = 0; p < passes; ++p)
        ++counts[p * buckets + ((numbers_[i] >> (line_bits_ + p * digit)) & (buckets - 1))];
    ListArray<uint64_t> other(count_);
    for (int p = 0; p < passes; ++p) {
      size_t* at = counts.data() + p * buckets;
      if (std::find(at, at + buckets, count_) != at + buckets) continue;  // one digit for all
      size_t sum = 0;
      for (size_t b = 0; b < buckets; ++b) sum += std::exchange(at[b], sum);
      const int shift = line_bits_ + p * digit;
      for (size_t i = 0; i < count_; ++i)
        other[at[(numbers_[i] >> shift) & (buckets - 1)]++] = numbers_[i];
      numbers_.Swap(other);
    }
  }

  // Runs of lines whose coded columns agree and whose keys go on past them, ordered by the rest
  // of their keys; the line number settles equal keys.
  void OrderLongKeys() {
    auto rest = [&](uint64_t number) {
      const std::string_view key = KeyAt(Start(LineOf(number)));
      return key.substr(std::min(key.size(), coded_columns_));
    };
    auto longer = [&](uint64_t number) {
      return KeyAt(Start(LineOf(number))).size() > coded_columns_;
    };
    for (size_t from = 0; from < count_;) {
      size_t to = from + 1;
      while (to < count_ && numbers_[to] >> line_bits_ == numbers_[from] >> line_bits_) ++to;
      if (to - from > 1 && std::any_of(numbers_.get() + from, numbers_.get() + to, longer))
        std::sort(numbers_.get() + from, numbers_.get() + to, [&](uint64_t a, uint64_t b) {
          int c = CompareText(rest(a), rest(b));
          if (descending_) c = -c;
          return c != 0 ? c < 0 : a < b;
        });
      from = to;
    }
  }

  bool Write(std::string_view output) {
    FileRewrite out(output);
    if (!out.ok()) return false;
    ListArray<char> piece(kPiece);
    size_t used = 0;
    auto put = [&](const char* text, size_t length) {
      if (used + length > kPiece) {
        out.Write(std::string_view(piece.get(), used));
        used = 0;
      }
      if (length > kPiece) {
        out.Write(std::string_view(text, length));
      } else {
        std::memcpy(piece.get() + used, text, length);
        used += length;
      }
    };
    // A record but the last is followed by its CR LF in the file: both are copied at once.
    const size_t last = records_ && count_ > 0 ? count_ - 1 : count_;
    constexpr size_t kAhead = 32;
    for (size_t i = 0; i < count_ && out.ok(); ++i) {
      // The lines are scattered over the file: ask for them before they are copied, and for
      // where they start before that.
      if (!records_ && i + 2 * kAhead < count_)
        __builtin_prefetch(&starts_[LineOf(numbers_[i + 2 * kAhead])]);
      if (i + kAhead < count_) {
        const char* ahead = bytes_ + Start(LineOf(numbers_[i + kAhead]));
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
      const size_t line = LineOf(numbers_[i]), start = Start(line);
      if (records_ && line != last) {
        put(bytes_ + start, record_ + 2);
      } else {
        put(bytes_ + start, Length(start));
        put("\r\n", 2);
      }
    }
    out.Write(std::string_view(piece.get(), used));
    return out.Commit();
  }

  const char* bytes_;
  size_t end_, skip_;
  bool descending_;
  size_t count_ = 0;
  size_t record_ = 0;    // the length of the first line
  bool records_ = true;  // every line has that length
  size_t min_key_ = 0, max_key_ = 0;
  std::array<std::array<uint8_t, 256>, kCountedColumns> seen_{};
  int line_bits_ = 0, key_bits_ = 0;
  std::vector<CodedColumn> coded_;
  size_t coded_columns_ = 0;
  bool exact_ = true;  // the numbers hold every key whole
  ListArray<uint64_t> numbers_;
  ListArray<Offset> starts_;  // where each line starts, unless they are records
};

}  // namespace

bool SortLines(std::string_view input, std::string_view output, bool descending, size_t column) {
  ListArray<char> bytes;
  size_t size = 0;
  if (!ReadInput(input, &bytes, &size)) return false;
  const size_t skip = column - 1;
  if (size <= UINT32_MAX)
    return LineSorter<uint32_t>(bytes.get(), size, skip, descending).Run(output);
  return LineSorter<uint64_t>(bytes.get(), size, skip, descending).Run(output);
}

}  // namespace sup::detail
