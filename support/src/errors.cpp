#include "support/errors.h"

#include <map>
#include <new>
#include <stdexcept>

#include "runtime.h"
#include "support/system.h"

namespace sup {

Error::Error(int code, int line, std::string message)
    : code_(code),
      line_(line),
      message_(message.empty() ? ErrorMessage(code) : std::move(message)),
      text_("error " + std::to_string(code) + " at " + std::to_string(line) + ": " + message_) {}

std::string ErrorMessage(int code) {
  static const std::map<int, std::string> messages = {
      {5, "Illegal function call"},    {6, "Overflow"},           {7, "Out of memory"},
      {9, "Subscript out of range"},   {11, "Division by zero"},  {13, "Type mismatch"},
      {24, "Device timeout"},          {25, "Device fault"},      {27, "Out of paper"},
      {52, "Bad file name or number"}, {53, "File not found"},    {54, "Bad file mode"},
      {55, "File already open"},       {57, "Device I/O error"},  {61, "Disk full"},
      {62, "Input past end of file"},  {63, "Bad record number"}, {64, "Bad file name"},
      {67, "Too many files"},          {70, "Permission denied"}, {75, "Path/File access error"},
      {76, "Path not found"},
  };
  auto it = messages.find(code);
  return it == messages.end() ? "Unprintable error" : it->second;
}

void SetStep(int label) { RT().step = label; }
int CurrentStep() { return RT().step; }
void InstallHandler(bool installed) { RT().handler_installed = installed; }
bool HandlerInstalled() { return RT().handler_installed; }
int ErrorCode() { return RT().error_code; }
int ErrorLine() { return RT().error_line; }
std::string LatestErrorMessage() {
  const Runtime& rt = RT();
  return rt.error_message.empty() ? ErrorMessage(rt.error_code) : rt.error_message;
}

void Raise(int code) { Raise(code, std::string()); }

void Raise(int code, std::string message) {
  Runtime& rt = RT();
  rt.error_code = code;
  rt.error_line = rt.step;
  rt.error_message = message;
  if (rt.handler_installed) throw Error(code, rt.step, std::move(message));
  if (!detail::UnhandledErrorBox(code, rt.step, LatestErrorMessage())) EndProgram(1);
}

Error ErrorOf(const std::exception& fault) {
  if (const auto* error = dynamic_cast<const Error*>(&fault)) return *error;
  int code = kIllegalFunctionCall;
  if (dynamic_cast<const std::out_of_range*>(&fault) ||
      dynamic_cast<const std::length_error*>(&fault))
    code = kSubscriptOutOfRange;
  else if (dynamic_cast<const std::bad_alloc*>(&fault))
    code = 7;
  Runtime& rt = RT();
  rt.error_code = code;
  rt.error_line = rt.step;
  rt.error_message.clear();
  return Error(code, rt.step);
}

void Fail(int code) {
  Raise(code);
  EndProgram(1);
}

}  // namespace sup
