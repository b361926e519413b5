// The last error of the table layer, one per thread.
//
// Every table operation sets it: 0 after success, else the run time's error
// code, whose text the messages quote ("Record Not Found Getting JCCost
// Record"). Code 90 is the file driver's own failure; the driver's code and
// message come with it. Each thread has its own state, so one user's failed
// read never shows up in another thread's message.
#pragma once

#include <string>
#include <string_view>

namespace vlt {

// The codes the module tests for: vlt::err::RecordNotFound and so on.
namespace err {
inline constexpr int NoError = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int AccessDenied = 5;
inline constexpr int InsufficientMemory = 8;
inline constexpr int EntryNotFound = 30;
inline constexpr int FileLocked = 32;
inline constexpr int RecordNotAvailable = 33;
inline constexpr int RecordNotFound = 35;
inline constexpr int FileNotOpen = 37;
inline constexpr int DuplicateKey = 40;
inline constexpr int RecordHeld = 43;
inline constexpr int RebuildKeys = 46;
inline constexpr int InvalidRecordDeclaration = 47;
inline constexpr int TransactionLog = 48;
inline constexpr int FileAlreadyOpen = 52;
inline constexpr int TransactionActive = 56;
inline constexpr int InvalidFieldType = 75;
inline constexpr int RecordChanged = 89;
inline constexpr int FileSystem = 90;
}  // namespace err

struct ErrorState {
  int code = err::NoError;
  std::string text;           // the run time's text for the code
  std::string fileErrorCode;  // the driver's own code (code 90), as text
  std::string fileError;      // the driver's own message (code 90)
  int systemError = 0;        // the system's errno behind the driver's failure (code 90), or 0
  std::string fileName;       // the table or file the failure concerns
};

// The run time's text for a code: "" for 0, "Unknown Error" for a code it does
// not know.
std::string_view errorTextFor(int code);

// Sets this thread's last error; the driver fields are cleared.
void setError(int code, std::string_view fileName = {});
// A failure reported by the file driver: code 90 with the driver's own code
// and message, and the system's errno behind it when the driver knows one.
void setFileError(std::string_view driverCode, std::string_view driverMessage, std::string_view fileName = {},
                  int systemError = 0);
void clearError();

const ErrorState& lastError();
int errorCode();
std::string errorText();
std::string fileErrorCode();
std::string fileError();
std::string errorFile();

}  // namespace vlt
