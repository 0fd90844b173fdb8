// Text files under a number: lines and fields of the tournament files read and written.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files_impl.h"
#include "numbered_files.h"
#include "statement.h"
#include "support/errors.h"
#include "support/test_hooks.h"

namespace sup {

namespace {

using detail::OpenEntry;

constexpr unsigned char kEndByte = 26;  // nothing after it is part of a text file

// The file whose reads a test makes fail, and how (SetReadFault).
std::string read_fault_name;
int read_fault_errno = 0;

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

// --- Input -----------------------------------------------------------------------------

bool Fill(OpenEntry& f) {
  if (f.ended) return false;
  if (f.pos < f.len) return true;
  ssize_t n;
  do {
    if (!read_fault_name.empty() && f.name == read_fault_name) {
      errno = read_fault_errno;
      n = -1;
    } else {
      n = read(f.fd, f.buffer.get(), detail::kBufferSize);
    }
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    f.ended = true;
    if (n < 0) detail::Refuse(detail::ErrnoCode(errno, false));  // going on, the file ends
    return false;
  }
  f.pos = 0;
  f.len = static_cast<size_t>(n);
  return true;
}

// The next byte without taking it; -1 at the end of the file.
int Peek(OpenEntry& f) {
  if (!Fill(f)) return -1;
  unsigned char c = static_cast<unsigned char>(f.buffer[f.pos]);
  if (c == kEndByte) {
    f.ended = true;
    return -1;
  }
  return c;
}

void Take(OpenEntry& f) { ++f.pos; }

// Takes bytes up to the first one for which `stop` holds (or the end), appending them to
// `out` when given. Scans the buffer in place: the lists are large.
template <typename Stop>
void TakeUntil(OpenEntry& f, std::string* out, Stop stop) {
  while (Fill(f)) {
    const char* begin = f.buffer.get() + f.pos;
    const char* end = f.buffer.get() + f.len;
    const char* p = begin;
    while (p < end && !stop(static_cast<unsigned char>(*p)) &&
           static_cast<unsigned char>(*p) != kEndByte)
      ++p;
    if (out != nullptr) out->append(begin, p);
    f.pos += static_cast<size_t>(p - begin);
    if (p < end) {
      if (static_cast<unsigned char>(*p) == kEndByte) f.ended = true;
      return;
    }
  }
}

// Whether there was a line end to take.
bool TakeLineEnd(OpenEntry& f) {
  int c = Peek(f);
  if (c == '\n') {
    Take(f);
  } else if (c == '\r') {
    Take(f);
    if (Peek(f) == '\n') Take(f);
  } else {
    return false;
  }
  return true;
}

// Whether there was a "," or a line end to take.
bool TakeSeparator(OpenEntry& f) {
  if (Peek(f) != ',') return TakeLineEnd(f);
  Take(f);
  return true;
}

void SkipBlanks(OpenEntry& f) {
  TakeUntil(f, nullptr, [](unsigned char c) { return !IsBlank(c); });
}

// --- Output and append -----------------------------------------------------------------

void Append(OpenEntry& f, std::string_view bytes) {
  if (f.failed) return;  // the rewrite is lost already, and was reported
  f.pending.append(bytes);
  // A report appended is on disk once written, whatever happens to the program next.
  if (f.pending.size() < detail::kBufferSize && f.mode != FileMode::kAppend) return;
  if (!detail::Flush(f)) {
    int code = detail::ErrnoCode(errno, false);
    if (f.mode == FileMode::kOutput) f.failed = true;
    Raise(code);
  }
}

}  // namespace

namespace detail {

void SetReadFault(std::string_view name, int err) {
  read_fault_name = name;
  read_fault_errno = err;
}

}  // namespace detail

// --- Writing ---------------------------------------------------------------------------

void WriteText(int number, std::string_view text, bool end_line) {
  detail::Statement([&] {
    OpenEntry& f = detail::EntryIn(number, {FileMode::kOutput, FileMode::kAppend});
    if (end_line) {
      std::string line(text);
      line += "\r\n";
      Append(f, line);
    } else {
      Append(f, text);
    }
  });
}

void WriteFields(int number, const std::vector<PictureValue>& items) {
  detail::Statement([&] {
    OpenEntry& f = detail::EntryIn(number, {FileMode::kOutput, FileMode::kAppend});
    std::string line;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) line += ',';
      const PictureValue& item = items[i];
      if (item.is_text()) {
        line += '"';
        line += item.text();
        line += '"';
      } else {
        std::string text = item.Text();
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        line += text;
      }
    }
    line += "\r\n";
    Append(f, line);
  });
}

// --- Reading ---------------------------------------------------------------------------

std::string ReadField(int number) {
  return detail::Statement([&] {
    OpenEntry& f = detail::EntryIn(number, {FileMode::kInput});
    if (Peek(f) < 0) Raise(kInputPastEnd);
    SkipBlanks(f);
    std::string item;
    bool closed = true;
    if (Peek(f) == '"') {
      Take(f);
      TakeUntil(f, &item, [](unsigned char c) { return c == '"' || IsLineEnd(c); });
      closed = Peek(f) == '"';
      if (closed) {
        Take(f);
        TakeUntil(f, nullptr, [](unsigned char c) { return c == ',' || IsLineEnd(c); });
      }
    } else {
      TakeUntil(f, &item, [](unsigned char c) { return c == ',' || IsLineEnd(c); });
      while (!item.empty() && IsBlank(static_cast<unsigned char>(item.back()))) item.pop_back();
    }
    const bool separated = TakeSeparator(f);
    // The last line of the file without its line end, or without its closing quote.
    f.cut = (!separated || !closed) && Peek(f) < 0;
    return item;
  });
}

double ReadNumber(int number) {
  return detail::Statement([&] {
    OpenEntry& f = detail::EntryIn(number, {FileMode::kInput});
    TakeUntil(f, nullptr, [](unsigned char c) { return !IsBlank(c) && !IsLineEnd(c); });
    if (Peek(f) < 0) Raise(kInputPastEnd);
    std::string token;
    TakeUntil(f, &token, [](unsigned char c) { return IsBlank(c) || c == ',' || IsLineEnd(c); });
    SkipBlanks(f);
    f.cut = !TakeSeparator(f) && Peek(f) < 0;
    return TextNumber(token);
  });
}

std::string ReadLine(int number) {
  return detail::Statement([&] {
    OpenEntry& f = detail::EntryIn(number, {FileMode::kInput});
    if (Peek(f) < 0) Raise(kInputPastEnd);
    std::string line;
    TakeUntil(f, &line, IsLineEnd);
    f.cut = !TakeLineEnd(f);
    return line;
  });
}

bool EndedInsideLine(int number) {
  return detail::Statement([&] { return detail::EntryIn(number, {FileMode::kInput}).cut; });
}

void RequireWholeLine(int number) {
  detail::Statement([&] {
    if (detail::EntryIn(number, {FileMode::kInput}).cut) Raise(kInputPastEnd);
  });
}

bool AtEndOfFile(int number) {
  return detail::Statement([&] {
    OpenEntry& f = detail::EntryIn(number, {FileMode::kInput, FileMode::kRandom});
    if (f.mode == FileMode::kRandom) return f.past_end;
    return Peek(f) < 0;
  });
}

}  // namespace sup
