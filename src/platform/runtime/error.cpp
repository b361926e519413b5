/*
 * Holds the calling thread's last error and gives it back in parts. setError rewrites the whole
 * record and takes the text from a fixed table. setFileError calls it and then adds the driver's
 * details, and clearError is the same rewrite with code 0. The string readers return copies, while
 * lastError returns a reference that shows whatever is set next.
 */
#include "platform/runtime/error.h"

namespace vlt {

namespace {

thread_local ErrorState state;

struct CodeText {
  int code;
  std::string_view text;
};

constexpr CodeText kTexts[] = {
    {err::FileNotFound, "File Not Found"},
    {err::AccessDenied, "Access Denied"},
    {err::InsufficientMemory, "Insufficient Memory"},
    {err::EntryNotFound, "Entry Not Found"},
    {err::FileLocked, "File Is Already Locked"},
    {err::RecordNotAvailable, "Record Not Available"},
    {err::RecordNotFound, "Record Not Found"},
    {err::FileNotOpen, "File Not Open"},
    {err::DuplicateKey, "Creates Duplicate Key"},
    {err::RecordHeld, "Record Is Already Held"},
    {err::RebuildKeys, "Keys Need Rebuilding"},
    {err::InvalidRecordDeclaration, "Invalid Record Declaration"},
    {err::TransactionLog, "Unable To Log Transaction"},
    {err::FileAlreadyOpen, "File Already Open"},
    {err::TransactionActive, "Transaction Already Active"},
    {err::InvalidFieldType, "Invalid Field Type Descriptor"},
    {err::RecordChanged, "Record Changed By Another Station"},
    {err::FileSystem, "File System Error"},
};

}  // namespace

std::string_view errorTextFor(int code) {
  if (code == err::NoError) return {};
  for (const CodeText& entry : kTexts) {
    if (entry.code == code) return entry.text;
  }
  return "Unknown Error";
}

void setError(int code, std::string_view fileName) {
  state.code = code;
  state.text = errorTextFor(code);
  // Without this clearing, a code 35 set after a code 90 would still carry the earlier driver's
  // message.
  state.fileErrorCode.clear();
  state.fileError.clear();
  state.systemError = 0;
  state.fileName = fileName;
}

void setFileError(std::string_view driverCode, std::string_view driverMessage, std::string_view fileName,
                  int systemError) {
  // Must come first, since it empties the driver fields filled below. For the same reason
  // driverCode and driverMessage must not be views into this thread's own state.
  setError(err::FileSystem, fileName);
  state.fileErrorCode = driverCode;
  state.fileError = driverMessage;
  state.systemError = systemError;
}

void clearError() { setError(err::NoError); }

const ErrorState& lastError() { return state; }
int errorCode() { return state.code; }
std::string errorText() { return state.text; }
std::string fileErrorCode() { return state.fileErrorCode; }
std::string fileError() { return state.fileError; }
std::string errorFile() { return state.fileName; }

}  // namespace vlt
