/*
 * Runs a program without screen or keyboard, from a script of keys and events and a clock that
 * moves only with the script. The KeyScript builders append items in order and return the script,
 * so calls chain. Poll then plays the items one per call, while Idle, StartProgram and End leave
 * the run by throwing a RunEnd that tells how it finished.
 */
#include "support/headless.h"

#include "runtime.h"
#include "support/system.h"

namespace sup {

KeyScript& KeyScript::Type(std::string_view text) {
  for (char c : text) items.push_back({ScriptItem::kKey, std::string(1, c)});
  return *this;
}

KeyScript& KeyScript::Burst(std::string_view text) {
  items.push_back({ScriptItem::kBurst, std::string(text)});
  return *this;
}

KeyScript& KeyScript::Key(int byte) {
  items.push_back({ScriptItem::kKey, std::string(1, static_cast<char>(byte))});
  return *this;
}

KeyScript& KeyScript::Ext(int scan) {
  items.push_back({ScriptItem::kKey, ExtendedKey(scan)});
  return *this;
}

KeyScript& KeyScript::Idle(int polls) {
  for (int i = 0; i < polls; ++i) items.push_back({ScriptItem::kIdle, ""});
  return *this;
}

KeyScript& KeyScript::Signal(int number) {
  // The signal number travels in the item's seconds field; Poll casts it back to int.
  items.push_back({ScriptItem::kSignal, "", static_cast<double>(number)});
  return *this;
}

KeyScript& KeyScript::Pause(double seconds) {
  items.push_back({ScriptItem::kPause, "", seconds});
  return *this;
}

KeyScript& KeyScript::Append(const KeyScript& more) {
  items.insert(items.end(), more.items.begin(), more.items.end());
  return *this;
}

HeadlessBackend::HeadlessBackend(KeyScript script)
    : script_(std::move(script.items)), programs_(kSuitePrograms.begin(), kSuitePrograms.end()) {
  SetClock(2026, 12, 15, 10, 30, 0);
}

void HeadlessBackend::SetClock(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // timegm here and gmtime_r in LocalTime both work in UTC, so the host's time zone never shifts
  // the scripted hour.
  base_time_ = timegm(&t);
  elapsed_ = 0;
}

void HeadlessBackend::SendPage(const std::vector<std::string>& lines) {
  if (no_printer_) {
    detail::SpoolPage(detail::PageText(lines));
    return;
  }
  pages_.push_back(lines);
}

std::tm HeadlessBackend::LocalTime() {
  // Pauses add up before the fraction is cut: from 10:30:00, two of 0.5 s give 10:30:01, one alone
  // still 10:30:00.
  std::time_t now = base_time_ + static_cast<std::time_t>(elapsed_);
  std::tm t{};
  gmtime_r(&now, &t);
  return t;
}

void HeadlessBackend::Poll(KeyQueue& keys) {
  // The next item waits until the program has taken the keys already queued.
  if (!keys.Empty() || script_.empty()) return;
  if (on_key_wait_) on_key_wait_();
  ScriptItem item = std::move(script_.front());
  script_.pop_front();
  switch (item.kind) {
    case ScriptItem::kKey: keys.Push(std::move(item.key)); break;
    case ScriptItem::kBurst: {
      // A burst enters the queue whole, so it can overfill it; however many keys are refused, one
      // beep sounds.
      bool lost = false;
      for (char c : item.key)
        if (!keys.Push(std::string(1, c))) lost = true;
      if (lost) Beep();
      break;
    }
    case ScriptItem::kIdle: break;
    case ScriptItem::kPause: elapsed_ += item.seconds; break;
    case ScriptItem::kSignal: detail::RequestEnd(static_cast<int>(item.seconds)); break;
  }
}

void HeadlessBackend::Idle(KeyQueue& keys, int) {
  // Without this throw, a program waiting for a key after the script's end would wait forever.
  if (keys.Empty() && script_.empty()) throw RunEnd{RunEnd::kScriptDone, "", 0};
}

bool HeadlessBackend::StartProgram(const std::string& name, const std::string& starter) {
  // An unknown name returns false to the caller; a known one never returns, as a replaced process
  // would not.
  if (programs_.count(name) == 0) return false;
  started_ = name;
  started_as_ = starter;
  throw RunEnd{RunEnd::kStarted, name, 0};
}

void HeadlessBackend::End(int exit_code) { throw RunEnd{RunEnd::kEnded, "", exit_code}; }

}  // namespace sup
