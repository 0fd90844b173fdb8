// The lines of a text file sorted by their bytes from a column on, in a few passes over the
// file rather than a comparison sort: the rating lists are millions of lines whose keys are
// short and of few distinct bytes in each column.
//
// Each line becomes one 64-bit number: its key's first columns, each coded by the rank of the
// line's byte among the bytes that column holds anywhere in the file (a column of digits takes
// four bits, a column of blanks none), above the line's number. A radix sort on the key bits
// orders the numbers; lines whose coded columns agree but whose keys go on past them are then
// ordered by comparing their bytes.
//
// A large file is sorted in parts of the output (SortSizes): it stays in the system's cache, and
// the sort holds one part at a time. A copy of the whole file would need that much memory anew at
// every sort, and memory the system has not just had in use can cost more to take than the sort
// itself: the sort that ended a conversion, or a start after a while, took twice as long as one
// that followed another sort.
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
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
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
// A key's cell: its first two bytes, a byte that is not there below every byte.
constexpr size_t kCellBytes = 257;
constexpr size_t kCells = kCellBytes * kCellBytes;
// The threads of a sort in parts: each takes memory anew for the largest part.
constexpr size_t kSortThreads = 4;

// An array for a whole list or a part of one, mapped afresh in pages of 2 MB where the system
// has them from a megabyte on: page by page, the first touches of arrays this large can cost
// more than the sort itself.
template <typename T>
class ListArray {
 public:
  ListArray() = default;
  explicit ListArray(size_t count) : count_(count) {
    const size_t used = std::max<size_t>(count, 1) * sizeof(T);
    const bool large = used >= kLarge / 2;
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
  size_t count() const { return count_; }
  void Swap(ListArray& other) noexcept {
    std::swap(map_, other.map_);
    std::swap(bytes_, other.bytes_);
    std::swap(data_, other.data_);
    std::swap(count_, other.count_);
  }
  // Room for `count` items at least, what it held dropped: an array kept from one part of a sort
  // to the next is mapped once.
  void Reserve(size_t count) {
    if (count_ < count) *this = ListArray(count);
  }

 private:
  static constexpr size_t kLarge = size_t{2} << 20;
  void* map_ = nullptr;
  size_t bytes_ = 0;
  T* data_ = nullptr;
  size_t count_ = 0;
};

// The whole file, read straight into one array.
bool ReadInput(int fd, const struct stat& st, ListArray<char>* bytes, size_t* size) {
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
    if (n < 0) return false;
    if (n == 0) return true;
    *size += static_cast<size_t>(n);
  }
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

// each(start, length) for every line of bytes[0, end); with `kTextEnd`, the text ends at the
// first byte 26. Where the text ends.
template <bool kTextEnd, typename Each>
size_t ForEachLine(const char* bytes, size_t end, Each each) {
  for (size_t start = 0; start < end;) {
    const size_t stop = LineEnd<kTextEnd>(bytes, start, end);
    if (kTextEnd && stop < end && bytes[stop] == kEndByte) {
      if (stop > start) each(start, stop - start);
      return stop;
    }
    each(start, stop - start);
    if (stop == end) break;
    // CR LF is one line end.
    start = stop + (bytes[stop] == '\r' && stop + 1 < end && bytes[stop + 1] == '\n' ? 2 : 1);
  }
  return end;
}

std::string_view KeyOf(std::string_view line, size_t skip) {
  return line.substr(std::min(line.size(), skip));
}

// A key column in the number: its bits and the code of each byte.
struct CodedColumn {
  size_t column;  // 0-based within the key
  int bits;
  std::array<uint16_t, 256> code;
};

// The arrays of a sort, kept from one part to the next.
template <typename Offset>
struct SortArrays {
  ListArray<uint64_t> numbers, other;
  ListArray<Offset> starts;
  ListArray<char> piece;
};

// `Offset` holds a position in the text: 32 bits for any text that fits them.
template <typename Offset>
class LineSorter {
 public:
  LineSorter(const char* bytes, size_t size, size_t skip, bool descending,
             SortArrays<Offset>* arrays)
      : bytes_(bytes), end_(size), skip_(skip), descending_(descending), arrays_(*arrays) {}

  void Order() {
    CountLines();
    PlanCodes();
    MakeNumbers();
    RadixSort();
    if (!exact_) OrderLongKeys();
  }

  // The lines in their order, each ended by CR LF, through out.Write(bytes) while out.ok().
  template <typename Out>
  void Write(Out& out) {
    // No larger than the output: a small part takes little memory.
    const size_t piece_size = std::min(kPiece, end_ + 2 * count_ + 1);
    ListArray<char>& piece = arrays_.piece;
    piece.Reserve(piece_size);
    size_t used = 0;
    auto put = [&](const char* text, size_t length) {
      if (used + length > piece_size) {
        out.Write(std::string_view(piece.get(), used));
        used = 0;
      }
      if (length > piece_size) {
        out.Write(std::string_view(text, length));
      } else {
        std::memcpy(piece.get() + used, text, length);
        used += length;
      }
    };
    // A record but the last is followed by its CR LF in the text: both are copied at once.
    const size_t last = records_ && count_ > 0 ? count_ - 1 : count_;
    constexpr size_t kAhead = 32;
    for (size_t i = 0; i < count_ && out.ok(); ++i) {
      // The lines are scattered over the text: ask for them before they are copied, and for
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
  }

 private:
  std::string_view Key(size_t start, size_t length) const {
    return KeyOf(std::string_view(bytes_ + start, length), skip_);
  }
  std::string_view KeyAt(size_t start) const { return Key(start, Length(start)); }

  // The lines, where the text ends, and which bytes each key column holds; whether the lines
  // are records of one length, each but perhaps the last ended by CR LF.
  void CountLines() {
    min_key_ = SIZE_MAX;
    end_ = ForEachLine<true>(bytes_, end_, [&](size_t start, size_t length) {
      if (count_++ == 0) record_ = length;
      const size_t stop = start + length;
      // A line cut by byte 26 is the last of the text.
      records_ = records_ && length == record_ &&
                 (stop == end_ || bytes_[stop] == kEndByte ||
                  (bytes_[stop] == '\r' && stop + 1 < end_ && bytes_[stop + 1] == '\n'));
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

  // One number a line, in text order: its key's code above its line number.
  void MakeNumbers() {
    arrays_.numbers.Reserve(count_);
    numbers_ = arrays_.numbers.get();
    if (!records_) {
      arrays_.starts.Reserve(count_);
      starts_ = arrays_.starts.get();
    }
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
      ForEachLine<false>(bytes_, end_, add);
  }

  // Least significant digit first over the key bits: each pass keeps the order of the one
  // before, and the numbers start in text order, so equal keys stay in it.
  void RadixSort() {
    if (key_bits_ == 0 || count_ < 2) return;
    const int passes = (key_bits_ + 11) / 12;
    const int digit = (key_bits_ + passes - 1) / passes;
    const size_t buckets = size_t{1} << digit;
    std::vector<size_t> counts(static_cast<size_t>(passes) * buckets);
    for (size_t i = 0; i < count_; ++i)
      for (int p = 0; p < passes; ++p)
        ++counts[p * buckets + ((numbers_[i] >> (line_bits_ + p * digit)) & (buckets - 1))];
    arrays_.other.Reserve(count_);
    uint64_t* other = arrays_.other.get();
    for (int p = 0; p < passes; ++p) {
      size_t* at = counts.data() + p * buckets;
      if (std::find(at, at + buckets, count_) != at + buckets) continue;  // one digit for all
      size_t sum = 0;
      for (size_t b = 0; b < buckets; ++b) sum += std::exchange(at[b], sum);
      const int shift = line_bits_ + p * digit;
      for (size_t i = 0; i < count_; ++i)
        other[at[(numbers_[i] >> shift) & (buckets - 1)]++] = numbers_[i];
      std::swap(numbers_, other);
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
      if (to - from > 1 && std::any_of(numbers_ + from, numbers_ + to, longer))
        std::sort(numbers_ + from, numbers_ + to, [&](uint64_t a, uint64_t b) {
          int c = CompareText(rest(a), rest(b));
          if (descending_) c = -c;
          return c != 0 ? c < 0 : a < b;
        });
      from = to;
    }
  }

  const char* bytes_;
  size_t end_, skip_;
  bool descending_;
  SortArrays<Offset>& arrays_;
  size_t count_ = 0;
  size_t record_ = 0;    // the length of the first line
  bool records_ = true;  // every line has that length
  size_t min_key_ = 0, max_key_ = 0;
  std::array<std::array<uint8_t, 256>, kCountedColumns> seen_{};
  int line_bits_ = 0, key_bits_ = 0;
  std::vector<CodedColumn> coded_;
  size_t coded_columns_ = 0;
  bool exact_ = true;  // the numbers hold every key whole
  uint64_t* numbers_ = nullptr;
  Offset* starts_ = nullptr;  // where each line starts, unless they are records
};

// The text in memory sorted as a whole.
template <typename Offset>
bool SortText(const char* bytes, size_t size, size_t skip, bool descending,
              std::string_view output) {
  SortArrays<Offset> arrays;
  LineSorter<Offset> sorter(bytes, size, skip, descending, &arrays);
  sorter.Order();
  FileRewrite out(output);
  if (!out.ok()) return false;
  sorter.Write(out);
  return out.Commit();
}

bool SortWhole(int fd, const struct stat& st, size_t skip, bool descending,
               std::string_view output) {
  ListArray<char> bytes;
  size_t size = 0;
  if (!ReadInput(fd, st, &bytes, &size)) return false;
  if (size <= UINT32_MAX) return SortText<uint32_t>(bytes.get(), size, skip, descending, output);
  return SortText<uint64_t>(bytes.get(), size, skip, descending, output);
}

// The end of the last line end of bytes[0, size) that is not perhaps the first half of a CR LF,
// or of the last byte 26; 0 when there is none.
size_t WholeLinesEnd(const char* bytes, size_t size) {
  for (size_t i = size; i > 0; --i) {
    const char c = bytes[i - 1];
    if (c == '\n' || c == kEndByte || (c == '\r' && i < size)) return i;
  }
  return 0;
}

// What the reading of a slice of the file found: where its first line starts, and where byte 26
// ended the text, if it did.
struct SliceRead {
  bool read = true;  // false when the file could not be read
  size_t first = 0;
  size_t text_end = SIZE_MAX;
};

// each(line) for every line that starts in [from, to) of the file, read in pieces into `buffer`
// (which grows for a line longer than it). A line starts at the start of the file, and after a
// line end: the first line of a slice that does not start the file is the one after the first
// line end at `from` - 1 or past it.
template <typename Each>
SliceRead ForEachLineOfSlice(int fd, size_t from, size_t to, size_t piece, ListArray<char>* buffer,
                             Each each) {
  buffer->Reserve(std::max<size_t>(piece, 1));
  SliceRead found;
  size_t base = from == 0 ? 0 : from - 1;  // where in the file the buffer starts
  size_t held = 0;
  bool started = from == 0;
  for (;;) {
    if (held == buffer->count()) {
      ListArray<char> larger(held * 2);
      std::memcpy(larger.get(), buffer->get(), held);
      buffer->Swap(larger);
    }
    const ssize_t n =
        pread(fd, buffer->get() + held, buffer->count() - held, static_cast<off_t>(base + held));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {false};
    held += static_cast<size_t>(n);
    char* bytes = buffer->get();
    if (!started) {
      // The first line end; a CR waits for the byte after it.
      size_t end = 0;
      while (end < held && bytes[end] != '\n' &&
             !(bytes[end] == '\r' && (end + 1 < held ? bytes[end + 1] != '\n' : n == 0)))
        ++end;
      if (end == held) {
        if (n == 0) return {true, base + held};
        continue;  // read on, into a larger buffer once it is full
      }
      started = true;
      std::memmove(bytes, bytes + end + 1, held - end - 1);
      base += end + 1;
      held -= end + 1;
      found.first = base;
    }
    if (base >= to) return found;
    const size_t whole = n == 0 ? held : WholeLinesEnd(bytes, held);
    bool past = false;  // lines that start past the slice are the next slice's
    const size_t end = ForEachLine<true>(bytes, whole, [&](size_t start, size_t length) {
      past = past || base + start >= to;
      if (!past) each(std::string_view(bytes + start, length));
    });
    if (end < whole) {
      found.text_end = base + end;
      return found;
    }
    if (n == 0 || past) return found;
    std::memmove(bytes, bytes + whole, held - whole);
    base += whole;
    held -= whole;
  }
}

// body() on `threads` threads at once, the caller's own among them (fewer when the system has
// no more); what one of them raises is raised once they have all ended.
template <typename Body>
void OnThreads(size_t threads, Body body) {
  std::mutex thrown_lock;
  std::exception_ptr thrown;
  auto run = [&] {
    try {
      body();
    } catch (...) {
      const std::lock_guard<std::mutex> hold(thrown_lock);
      if (!thrown) thrown = std::current_exception();
    }
  };
  std::vector<std::thread> others;
  try {
    while (others.size() + 1 < threads) others.emplace_back(run);
  } catch (const std::system_error&) {
    // No more threads to be had: those there are do the work.
  }
  run();
  for (std::thread& t : others) t.join();
  if (thrown) std::rethrow_exception(thrown);
}

// The threads a sort in parts works on.
size_t SortThreads() {
  return std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), kSortThreads);
}

// A part of the output: where it starts and how many bytes it holds.
struct Part {
  size_t start = 0, size = 0, lines = 0;
};

// Bytes written into a file from `at` on, while no write has failed.
class PlacedWrite {
 public:
  PlacedWrite(int fd, size_t at, bool* failed) : fd_(fd), at_(at), failed_(*failed) {}
  bool ok() const { return !failed_; }
  void Write(std::string_view bytes) {
    if (ok() && !WriteAll(fd_, bytes.data(), bytes.size(), static_cast<long long>(at_)))
      failed_ = true;
    at_ += bytes.size();
  }

 private:
  int fd_;
  size_t at_;
  bool& failed_;
};

// Reads bytes[0, size) from `at` on; false when the file cannot be read that far.
bool ReadAt(int fd, size_t at, char* bytes, size_t size) {
  for (size_t got = 0; got < size;) {
    const ssize_t n = pread(fd, bytes + got, size - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// The part's lines, whole and each ended by CR LF, sorted where they lie in the file.
template <typename Offset>
bool SortPart(int fd, const Part& part, size_t skip, bool descending, ListArray<char>* lines,
              SortArrays<Offset>* arrays) {
  lines->Reserve(part.size);
  if (!ReadAt(fd, part.start, lines->get(), part.size)) return false;
  LineSorter<Offset> sorter(lines->get(), part.size, skip, descending, arrays);
  sorter.Order();
  bool failed = false;
  PlacedWrite place(fd, part.start, &failed);
  sorter.Write(place);
  return !failed;
}

// The parts sorted by a few threads at once, each with arrays of its own for the largest part.
// False when one cannot be read back or written.
bool SortParts(int fd, const std::vector<Part>& parts, size_t skip, bool descending) {
  size_t most_bytes = 0, most_lines = 0;
  for (const Part& part : parts) {
    most_bytes = std::max(most_bytes, part.size);
    most_lines = std::max(most_lines, part.lines);
  }
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  OnThreads(std::min(parts.size(), SortThreads()), [&] {
    ListArray<char> lines(most_bytes);
    SortArrays<uint32_t> arrays;
    arrays.numbers.Reserve(most_lines);
    arrays.other.Reserve(most_lines);
    for (size_t i = next++; i < parts.size() && !failed; i = next++) {
      const bool sorted = parts[i].size <= UINT32_MAX
                              ? SortPart(fd, parts[i], skip, descending, &lines, &arrays)
                              : SortPart(fd, parts[i], skip, descending, &lines,
                                         std::make_unique<SortArrays<uint64_t>>().get());
      if (!sorted) failed = true;
    }
  });
  return !failed;
}

enum class Sorted { kYes, kNo, kAsAWhole };

// The file sorted in parts (SortSizes), each part's lines first written where the part lies in
// the output, in the file's order, then read back and sorted. kAsAWhole, nothing written, when
// the file is better sorted whole: its keys all fall in one part, or its lines changed between
// the two readings.
Sorted SortInParts(int fd, size_t size, size_t skip, bool descending, std::string_view output,
                   const SortSizes& sizes) {
  auto cell_of = [&](std::string_view line) {
    const std::string_view key = KeyOf(line, skip);
    const size_t first = key.empty() ? 0 : static_cast<unsigned char>(key[0]) + 1;
    return first * kCellBytes + (key.size() < 2 ? 0 : static_cast<unsigned char>(key[1]) + 1);
  };
  // The file read in slices, one a thread, each slice's lines counted by cells.
  const size_t slices = SortThreads();
  auto from = [&](size_t slice) { return slice == slices ? SIZE_MAX : size / slices * slice; };
  std::vector<SliceRead> reads(slices);
  std::vector<std::vector<size_t>> cell_bytes(slices), cell_lines(slices);
  std::atomic<size_t> next{0};
  OnThreads(slices, [&] {
    ListArray<char> buffer;
    for (size_t s = next++; s < slices; s = next++) {
      cell_bytes[s].resize(kCells);
      cell_lines[s].resize(kCells);
      reads[s] = ForEachLineOfSlice(fd, from(s), from(s + 1), sizes.read_piece, &buffer,
                                    [&](std::string_view line) {
                                      const size_t cell = cell_of(line);
                                      cell_bytes[s][cell] += line.size() + 2;
                                      ++cell_lines[s][cell];
                                    });
    }
  });
  // The slices of the text: those that start before the first byte 26.
  size_t text_end = SIZE_MAX, kept = 0;
  for (const SliceRead& read : reads) {
    if (!read.read) return Sorted::kNo;
    text_end = std::min(text_end, read.text_end);
  }
  while (kept < slices && reads[kept].first < text_end) ++kept;

  // The parts in the output's order, each of whole cells, and where each slice's lines go in
  // each part.
  size_t total = 0;
  for (size_t s = 0; s < kept; ++s)
    for (size_t bytes : cell_bytes[s]) total += bytes;
  const size_t least = std::max(sizes.least_part, total / std::max<size_t>(sizes.max_parts, 1));
  constexpr uint32_t kNoPart = UINT32_MAX;
  std::vector<uint32_t> part_of(kCells, kNoPart);
  std::vector<Part> parts;
  std::vector<std::vector<size_t>> slice_bytes(kept);  // by part
  for (size_t i = 0; i < kCells; ++i) {
    const size_t cell = descending ? kCells - 1 - i : i;
    size_t bytes = 0, lines = 0;
    for (size_t s = 0; s < kept; ++s) {
      bytes += cell_bytes[s][cell];
      lines += cell_lines[s][cell];
    }
    if (bytes == 0) continue;
    if (parts.empty() || parts.back().size >= least) {
      parts.push_back({parts.empty() ? 0 : parts.back().start + parts.back().size, 0});
      for (std::vector<size_t>& by_part : slice_bytes) by_part.push_back(0);
    }
    part_of[cell] = static_cast<uint32_t>(parts.size() - 1);
    parts.back().size += bytes;
    parts.back().lines += lines;
    for (size_t s = 0; s < kept; ++s) slice_bytes[s].back() += cell_bytes[s][cell];
  }
  if (parts.size() < 2) return Sorted::kAsAWhole;
  // The counts are in the parts now: their memory goes before the next pass takes its own.
  std::vector<std::vector<size_t>>().swap(cell_bytes);
  std::vector<std::vector<size_t>>().swap(cell_lines);

  FileRewrite out(output);
  if (!out.ok()) return Sorted::kNo;
  // Each slice's lines of each part gathered, then written at their next place in the part.
  const size_t gathered = std::max<size_t>(sizes.gathered, 2);
  std::vector<char> same(kept, 1), failed(kept, 0), read(kept, 1);
  next = 0;
  OnThreads(kept, [&] {
    ListArray<char> buffer;
    ListArray<char> gathering(parts.size() * gathered);
    for (size_t s = next++; s < kept; s = next++) {
      std::vector<size_t> held(parts.size()), placed(parts.size()), end(parts.size());
      for (size_t p = 0; p < parts.size(); ++p) {
        placed[p] = parts[p].start;
        for (size_t before = 0; before < s; ++before) placed[p] += slice_bytes[before][p];
        end[p] = placed[p] + slice_bytes[s][p];
      }
      bool slice_failed = false;
      auto flush = [&](size_t p) {
        PlacedWrite(out.fd(), placed[p], &slice_failed)
            .Write(std::string_view(gathering.get() + p * gathered, held[p]));
        placed[p] += held[p];
        held[p] = 0;
      };
      read[s] = ForEachLineOfSlice(fd, from(s), from(s + 1), sizes.read_piece, &buffer,
                                   [&](std::string_view line) {
                                     const size_t p = part_of[cell_of(line)];
                                     const size_t length = line.size() + 2;
                                     if (p == kNoPart || placed[p] + held[p] + length > end[p]) {
                                       same[s] = 0;  // not the lines counted
                                       return;
                                     }
                                     if (held[p] + length > gathered) flush(p);
                                     if (length > gathered) {
                                       PlacedWrite place(out.fd(), placed[p], &slice_failed);
                                       place.Write(line);
                                       place.Write("\r\n");
                                       placed[p] += length;
                                       return;
                                     }
                                     char* at = gathering.get() + p * gathered + held[p];
                                     std::memcpy(at, line.data(), line.size());
                                     at[line.size()] = '\r';
                                     at[line.size() + 1] = '\n';
                                     held[p] += length;
                                   })
                    .read;
      for (size_t p = 0; p < parts.size(); ++p) {
        flush(p);
        if (placed[p] != end[p]) same[s] = 0;
      }
      failed[s] = slice_failed;
    }
  });
  for (size_t s = 0; s < kept; ++s)
    if (!read[s] || failed[s]) return Sorted::kNo;
  for (size_t s = 0; s < kept; ++s)
    if (!same[s]) return Sorted::kAsAWhole;

  if (!SortParts(out.fd(), parts, skip, descending)) out.Fail();
  return out.Commit() ? Sorted::kYes : Sorted::kNo;
}

}  // namespace

bool SortLines(std::string_view input, std::string_view output, bool descending, size_t column,
               const SortSizes& sizes) {
  if (!ValidFileName(input)) return false;
  // Closed however the sort ends: memory it cannot have is raised.
  struct Input {
    int fd;
    ~Input() {
      if (fd >= 0) close(fd);
    }
  } input_file{OpenReadable(ResolveName(input))};
  const int fd = input_file.fd;
  if (fd < 0) return false;
  const size_t skip = column - 1;
  struct stat st;  // a regular file's: nothing else is opened for reading
  if (fstat(fd, &st) != 0) return false;
  Sorted sorted =
      static_cast<size_t>(st.st_size) >= sizes.in_parts_from
          ? SortInParts(fd, static_cast<size_t>(st.st_size), skip, descending, output, sizes)
          : Sorted::kAsAWhole;
  if (sorted == Sorted::kAsAWhole)
    sorted = SortWhole(fd, st, skip, descending, output) ? Sorted::kYes : Sorted::kNo;
  return sorted == Sorted::kYes;
}

}  // namespace sup::detail
