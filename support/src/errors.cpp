/*
 * Turns numeric error codes into recorded errors and C++ exceptions. The running program sets its
 * step label, and raising an error copies that label with the code and texts into the shared
 * Runtime record, which the Latest and Error getters read back. Whether a handler is installed
 * then decides between throwing an Error and asking the operator through a box. Foreign exceptions
 * are mapped onto the same codes and record.
 */
#include "support/errors.h"

#include <map>
#include <new>
#include <stdexcept>
#include <utility>

#include "runtime.h"
#include "statement.h"
#include "support/system.h"

namespace sup {

namespace {

struct CodeTexts {
  const char* message;  // English, the support layer's own
  const char* text;     // Italian, for the programs' screens
};

// Gives null for a code outside the table. The map is static and const, so the returned pointer
// stays good after the call.
const CodeTexts* TextsOf(int code) {
  static const std::map<int, CodeTexts> texts = {
      {5, {"Illegal function call", "Chiamata di funzione non valida"}},
      {6, {"Overflow", "Numero troppo grande"}},
      {7, {"Out of memory", "Memoria esaurita"}},
      {9, {"Subscript out of range", "Indice fuori dai limiti della tabella"}},
      {11, {"Division by zero", "Divisione per zero"}},
      {13, {"Type mismatch", "Tipo di dato errato"}},
      {24, {"Device timeout", "La stampante non risponde"}},
      {25, {"Device fault", "Guasto della stampante"}},
      {27, {"Out of paper", "Carta esaurita"}},
      {50, {"FIELD overflow", "Campo oltre la fine del record"}},
      {52, {"Bad file name or number", "Nome o numero di file errato"}},
      {53, {"File not found", "File non trovato"}},
      {54, {"Bad file mode", "Modo di accesso al file errato"}},
      {55, {"File already open", "File gia' aperto"}},
      {57, {"Device I/O error", "Errore di lettura o scrittura"}},
      {61, {"Disk full", "Disco pieno"}},
      {62, {"Input past end of file", "Lettura oltre la fine del file"}},
      {63, {"Bad record number", "Numero di record errato"}},
      {64, {"Bad file name", "Nome di file non valido"}},
      {67, {"Too many files", "Troppi file aperti"}},
      {70, {"Permission denied", "Accesso negato"}},
      {75, {"Path/File access error", "Errore di accesso al file o alla cartella"}},
      {76, {"Path not found", "Cartella non trovata"}},
  };
  auto it = texts.find(code);
  return it == texts.end() ? nullptr : &it->second;
}

}  // namespace

// Empty texts are filled from the table. what_ reads message_, since the parameter may be moved
// from by then, so message_ must be declared before what_. Error(53, 120, "", "") reads "error 53
// at 120: File not found".
Error::Error(int code, int line, std::string message, std::string text)
    : code_(code),
      line_(line),
      message_(message.empty() ? ErrorMessage(code) : std::move(message)),
      text_(text.empty() ? ErrorText(code) : std::move(text)),
      what_("error " + std::to_string(code) + " at " + std::to_string(line) + ": " + message_) {}

// Goes through the constructor so that what_ names the new line; printing_ is no constructor
// argument and is carried over by hand.
Error Error::AtStep(int line) const {
  Error moved(code_, line, message_, text_);
  moved.printing_ = printing_;
  return moved;
}

Error Error::WhilePrinting() const {
  Error printing = *this;
  printing.printing_ = true;
  return printing;
}

std::string ErrorMessage(int code) {
  const CodeTexts* texts = TextsOf(code);
  return texts == nullptr ? "Unprintable error" : texts->message;
}

// An unknown code gives an empty text here, where ErrorMessage gives a fallback sentence.
std::string ErrorText(int code) {
  const CodeTexts* texts = TextsOf(code);
  return texts == nullptr ? std::string() : texts->text;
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
Error LatestError() {
  const Runtime& rt = RT();
  return Error(rt.error_code, rt.error_line, rt.error_message, rt.error_text);
}

void Raise(int code) { Raise(code, std::string()); }

// Does not return to its caller. The record is written before the throw, so a handler can already
// query it.
void Raise(int code, std::string message, std::string text) {
  Runtime& rt = RT();
  rt.error_code = code;
  rt.error_line = rt.step;
  rt.error_message = message;
  rt.error_text = text;
  if (rt.handler_installed) throw Error(code, rt.step, std::move(message), std::move(text));
  // LatestErrorMessage reads the record just written, so an empty message shows the table's one.
  if (!detail::UnhandledErrorBox(code, rt.step, LatestErrorMessage())) EndProgram(1);
  throw detail::GoOn{};
}

// An Error passes through with the record untouched; other exceptions get a code and are recorded
// at the current step.
Error ErrorOf(const std::exception& fault) {
  if (const auto* error = dynamic_cast<const Error*>(&fault)) return *error;
  int code = kIllegalFunctionCall;
  if (dynamic_cast<const std::out_of_range*>(&fault) ||
      dynamic_cast<const std::length_error*>(&fault))
    code = kSubscriptOutOfRange;
  else if (dynamic_cast<const std::bad_alloc*>(&fault))
    code = 7;
  // Without clearing both texts, LatestErrorMessage would pair an earlier error's message with
  // this code.
  Runtime& rt = RT();
  rt.error_code = code;
  rt.error_line = rt.step;
  rt.error_message.clear();
  rt.error_text.clear();
  return Error(code, rt.step);
}

// Unlike Raise, does not consult handler_installed.
void Fail(int code) {
  // The operator who would go on ends the program all the same.
  detail::Refuse(code);
  EndProgram(1);
}

}  // namespace sup
