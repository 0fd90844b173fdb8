// Record files under a number: records of a fixed length read and written in place, through
// fields laid over the record buffer.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files_impl.h"
#include "numbered_files.h"
#include "statement.h"
#include "support/errors.h"

namespace sup {

namespace {

using detail::Field;
using detail::OpenEntry;

constexpr long long kMaxRecordNumber = 1LL << 31;
constexpr int kFieldOverflow = 50;

// Reads up to `size` bytes at `offset`; fewer only at the end of the file. -1 on error.
ssize_t ReadAllAt(int fd, char* data, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

OpenEntry& RandomEntry(int number) { return detail::EntryIn(number, {FileMode::kRandom}); }

// The field `field` of the random file `f`; error 9 when it has no such field.
const Field& FieldOf(const OpenEntry& f, int field) {
  if (field < 1 || field > static_cast<int>(f.fields.size())) Raise(kSubscriptOutOfRange);
  return f.fields[static_cast<size_t>(field - 1)];
}

void PutJustified(int number, int field, std::string_view text, bool right) {
  detail::Statement([&] {
    OpenEntry& f = RandomEntry(number);
    const Field& slot = FieldOf(f, field);
    size_t width = static_cast<size_t>(slot.width);
    std::string_view cut = text.substr(0, std::min(text.size(), width));
    std::string value(width, ' ');
    value.replace(right ? width - cut.size() : 0, cut.size(), cut);
    f.record.replace(static_cast<size_t>(slot.offset), width, value);
  });
}

// Where record `record` of `f` begins; error 63 for a number out of range.
long long OffsetOf(const OpenEntry& f, long long record) {
  if (record < 1 || record > kMaxRecordNumber) Raise(kBadRecordNumber);
  return (record - 1) * f.record_length;
}

// Where the bytes of the read cache end.
long long CacheEnd(const OpenEntry& f) {
  return f.cache_start + static_cast<long long>(f.cache.size());
}

}  // namespace

void BindFields(int number, const std::vector<int>& widths) {
  detail::Statement([&] {
    OpenEntry& f = RandomEntry(number);
    std::vector<Field> fields;
    long long offset = 0;
    for (int width : widths) {
      if (width < 0) Raise(kIllegalFunctionCall);
      if (offset + width > f.record_length) Raise(kFieldOverflow);
      fields.push_back({static_cast<int>(offset), width});
      offset += width;
    }
    f.fields = std::move(fields);
  });
}

void PutField(int number, int field, std::string_view text) {
  PutJustified(number, field, text, false);
}

void PutFieldRight(int number, int field, std::string_view text) {
  PutJustified(number, field, text, true);
}

std::string FieldText(int number, int field) {
  return detail::Statement([&] {
    const OpenEntry& f = RandomEntry(number);
    const Field& slot = FieldOf(f, field);
    return f.record.substr(static_cast<size_t>(slot.offset), static_cast<size_t>(slot.width));
  });
}

std::string RecordText(int number) {
  return detail::Statement([&] { return RandomEntry(number).record; });
}

std::string_view RecordView(int number) {
  return detail::Statement([&] { return std::string_view(RandomEntry(number).record); });
}

void ReadRecord(int number, long long record) {
  detail::Statement([&] {
    OpenEntry& f = RandomEntry(number);
    const long long offset = OffsetOf(f, record);
    const long long length = f.record_length;
    if (offset < f.cache_start || offset + length > CacheEnd(f)) {
      // Sequential reading of a large list: fetch the records that follow at once.
      f.cache.resize(std::max<size_t>(detail::kBufferSize, static_cast<size_t>(length)));
      ssize_t n = ReadAllAt(f.fd, f.cache.data(), f.cache.size(), offset);
      f.cache.resize(n < 0 ? 0 : static_cast<size_t>(n));
      f.cache_start = offset;
      // Going on, the record reads as past the end.
      if (n < 0) detail::Refuse(detail::ErrnoCode(errno, false));
    }
    const long long available = std::clamp<long long>(CacheEnd(f) - offset, 0, length);
    std::fill(f.record.begin(), f.record.end(), '\0');
    std::memcpy(f.record.data(), f.cache.data() + (offset - f.cache_start),
                static_cast<size_t>(available));
    f.past_end = available < length;
  });
}

void WriteRecord(int number, long long record) {
  detail::Statement([&] {
    OpenEntry& f = RandomEntry(number);
    const long long offset = OffsetOf(f, record);
    const long long length = f.record_length;
    if (!detail::WriteAll(f.fd, f.record.data(), f.record.size(), offset))
      Raise(detail::ErrnoCode(errno, false));
    f.size = std::max(f.size, offset + length);
    // Keep the read cache equal to the disk where the record overlaps it.
    const long long from = std::max(offset, f.cache_start);
    const long long to = std::min(offset + length, CacheEnd(f));
    if (from < to)
      std::memcpy(f.cache.data() + (from - f.cache_start), f.record.data() + (from - offset),
                  static_cast<size_t>(to - from));
  });
}

void SyncRecords(int number) {
  detail::Statement([&] {
    if (!detail::SyncFile(RandomEntry(number).fd)) Raise(detail::ErrnoCode(errno, false));
  });
}

}  // namespace sup
