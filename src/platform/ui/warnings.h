// The seam between the window model's list and form bases and the library's
// numbered standard warnings.
//
// The bases raise a warning by number where the framework's classes raise
// one (insert, update or delete failed; cancel confirmation; duplicate key;
// delete confirmation; record changed by another station), with up to two
// caller texts, and act on the button the user pressed. The texts, icons,
// buttons and the halts belong to the library frame, which installs its
// handler when the library starts; until one is installed, raising a warning
// is a programmer error and throws.
#pragma once

#include <functional>
#include <string_view>

namespace vlt::ui {

// Warning numbers the bases raise.
namespace warning {
inline constexpr int InsertError = 14;            // "Record Insert Error"
inline constexpr int UpdateOperationError = 15;   // also "changed by another station"
inline constexpr int DeleteOperationError = 17;
inline constexpr int InsertNotAllowed = 19;
inline constexpr int ChangeNotAllowed = 20;
inline constexpr int DeleteNotAllowed = 21;
inline constexpr int ConfirmCancel = 23;          // "Are you sure you want to cancel?"
inline constexpr int DuplicateKey = 24;
inline constexpr int AutoIncrementError = 25;
inline constexpr int ConfirmDelete = 32;
inline constexpr int SaveChanges = 33;            // "Do you want to save the changes to this record?"
inline constexpr int RecordRetrievalError = 35;
inline constexpr int ViewOpenError = 36;
inline constexpr int RecordAdded = 37;
inline constexpr int ChangedByAnotherStation = 38;
}  // namespace warning

using WarningHandler = std::function<int(int number, std::string_view text1, std::string_view text2)>;

// Installs the handler for the whole process (the frame does this once).
void setWarningHandler(WarningHandler handler);

// Raises warning `number`; returns the button pressed (the run time's codes).
int raiseWarning(int number, std::string_view text1 = {}, std::string_view text2 = {});

}  // namespace vlt::ui
