// The numbered standard warnings: their texts and boxes, and the halts after
// the fatal ones.
#include <string>

#include "frame/frame.h"
#include "platform/runtime/error.h"
#include "platform/runtime/halt.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

using vlt::ui::Icon;
namespace button = vlt::ui::button;

constexpr int kOK = button::OK;
// Or-ing buttons makes the set a box offers. The default button, and the sparing one if there is
// one, must be single buttons out of that set.
constexpr int kYesNo = button::Yes | button::No;
constexpr int kOKCancel = button::OK | button::Cancel;
constexpr int kYesNoCancel = button::Yes | button::No | button::Cancel;
constexpr int kRetryCancel = button::Retry | button::Cancel;
// The limit covers the finished error text, bracketed code included, because the cut comes after
// the two are joined.
constexpr std::size_t kErrorTextWidth = 150;

// The braces fill StandardWarning by position, so these four helpers depend on the order of its
// fields. An empty halt text means the program goes on after the box, and ShowStandardWarning just
// returns the button.
StandardWarning notice(std::string caption, std::string text) {
  return {std::move(caption), std::move(text), Icon::Exclamation, kOK, button::OK, {}, 0};
}

// A halt text together with spares at 0 makes ShowStandardWarning end the program whichever button
// closes the box.
StandardWarning fatal(std::string caption, std::string text, std::string halt) {
  return {std::move(caption), std::move(text), Icon::Exclamation, kOK, button::OK, std::move(halt), 0};
}

// An exclamation box that asks.
StandardWarning choice(std::string caption, std::string text, int buttons, int defaultButton) {
  return {std::move(caption), std::move(text), Icon::Exclamation, buttons, defaultButton, {}, 0};
}

// Differs from choice only in the icon. The answer is returned to the caller, and nothing here
// acts on it.
StandardWarning question(std::string caption, std::string text, int buttons, int defaultButton) {
  return {std::move(caption), std::move(text), Icon::Question, buttons, defaultButton, {}, 0};
}

// Takes the verb and the plural noun separately because one cannot be formed from the other:
// "insert" goes with "inserts", but "delete" goes with "deletions".
std::string requestRefused(std::string_view what, std::string_view refused) {
  return "This procedure was called to " + std::string(what) + " a record, however " + std::string(refused) +
         " are not allowed for this procedure.  Press OK to return to the calling procedure";
}

}  // namespace

// Reads the runtime's last error, so it has to run before any other call that could replace that
// error. A file system error is told by its own file error text and code; any other error by its
// text and number, so text "Disk full" with code 99 would read "Disk full (99)".
std::string standardErrorText() {
  const vlt::ErrorState& last = vlt::lastError();
  std::string text = last.code == vlt::err::FileSystem
                         ? vlt::clip(last.fileError) + " (" + vlt::clip(last.fileErrorCode) + ")"
                         : vlt::clip(last.text) + " (" + std::to_string(last.code) + ")";
  return vlt::cut(text, kErrorTextWidth);
}

// Only builds the warning; showing it and halting are left to ShowStandardWarning. The error text
// is taken on entry for every number, including those that do not use it, so a caller should ask
// for a warning before doing more work that might change the last error.
std::optional<StandardWarning> standardWarning(int number, std::string_view text1, std::string_view text2) {
  const std::string E = standardErrorText();
  const std::string T1 = vlt::clip(text1);
  const std::string T2 = vlt::clip(text2);
  // Starts with its own full stop, so the text put before it must not end in one.
  const std::string endApplication = ".  Press OK to end this application.";
  switch (number) {
    case 1: return fatal("Invalid File", "Error: (" + E + ") accessing " + T1 + endApplication, "Invalid File!");
    case 2: {
      // Starts as an ordinary question and then gains a halt text with Yes as the sparing answer.
      // Yes returns to the caller, which can rebuild the key; No, or any other result, ends the
      // program with "Invalid Key!".
      StandardWarning w = question("Invalid Key", T1 + " key file is invalid.  Do you want to rebuild the key?", kYesNo,
                                   button::Yes);
      w.halt = "Invalid Key!";
      w.spares = button::Yes;
      return w;
    }
    case 3:
      return fatal("Key Rebuild Error", "Error: (" + E + ") repairing key for " + T1 + endApplication,
                   "Error Rebuilding Key!");
    case 4:
      return fatal("File Creation Error", "Error: (" + E + ") creating " + T1 + endApplication, "File Creation Error!");
    case 5:
      return fatal("File Creation Error", "Error: (" + E + ") opening created file:" + T1 + endApplication,
                   "File Creation Error!");
    case 6: return notice("Procedure not defined", "The Procedure " + T1 + " has not been defined.");
    case 7: return notice("", "Unable to read keyed record.  Error: " + E + ".  Insert Aborted");
    case 8: return notice("Range Error", "The value of " + T1 + " must be lower than " + T2 + ".");
    case 9: return notice("Range Error", "The value of " + T1 + " must be higher than " + T2 + ".");
    // One argument carries both bounds: a second text of "1 and 10" gives "must be between 1 and
    // 10."
    case 10: return notice("Range Error", "The value of " + T1 + " must be between " + T2 + ".");
    case 11: return notice("Field Contents Error", "The value for " + T1 + " must be found in the " + T2 + " file.");
    case 12:
      return notice("Referential Integrity Update Error",
                    "This record is referenced from the file " + T1 +
                        ".  Linking field(s) have been restricted from change and have been reset to original values.");
    case 13:
      return notice("Referential Integrity Delete Error",
                    "This record is referenced from the file " + T1 +
                        ".  This record cannot be deleted while these references exist.");
    case 14: return notice("Record Insert Error", "An error was experienced during the update of record.  Error: " + E + ".");
    case 15: {
      // The code picks the wording. No error at all is treated like a changed record, so both give
      // the text about another station; any other code shows the error, with the first text as its
      // probable cause.
      const int code = vlt::errorCode();
      return notice("Update Operation Error",
                    code != vlt::err::NoError && code != vlt::err::RecordChanged
                        ? "An error (" + E + ") was experienced when attempting to update a record from the file.  Probable Cause: " +
                              T1 + "."
                        : "This record was changed by another station.");
    }
    // The box only asks. Saving again is up to the caller, which must act on the button returned.
    case 16:
      return choice("Record Update Error", "An error was experienced changing this record.  Do you want to try to save again?",
                    kYesNoCancel, button::Cancel);
    case 17:
      return notice("Delete Operation Error",
                    "An error (" + E + ") was experienced when attempting to delete a record from the file " + T1 + ".");
    case 18:
      return choice("Record Update Error", "An error was experienced deleting this record.  Do you want to try to save again?",
                    kYesNoCancel, button::Cancel);
    case 19: return notice("Invalid Request", requestRefused("insert", "inserts"));
    case 20: return notice("Invalid Request", requestRefused("change", "changes"));
    case 21: return notice("Invalid Request", requestRefused("delete", "deletions"));
    case 22:
      // The name runs into "was not found" as the message has always read.
      return fatal("File Creation Not Allowed",
                   "The File " + T1 + "was not found, and creation of the file is not allowed" + endApplication,
                   "File Creation Error!");
    // No is the default here, so the preselected answer is the one that does not cancel the
    // update.
    case 23: return question("Update Cancelled", "Are you sure you want to cancel?", kYesNo, button::No);
    case 24: return notice("Duplicate Key Error", "Adding this record creates a duplicate entry for the key:" + T1);
    case 25:
      return choice("Auto Increment Error", "Attempts to automatically number this record have failed.  Error: " + E + ".",
                    kRetryCancel, button::Cancel);
    case 26: return notice("File Load Error", T1 + " File Load Error.  Error: " + E + ".");
    case 27: return question("Cancel Request", "Are you certain you want to stop loading " + T1 + "?", kOKCancel, button::Cancel);
    case 28: return notice("File Load Error", T1 + " File Load Error.  The file you've requested contains no text.");
    case 29:
      // The first text is a direction, matched exactly after clipping. Only "Down" gives the
      // end-of-file question; "down", "Up" or an empty text all give the beginning-of-file one.
      return T1 == "Down"
                 ? question("End of File Error",
                            "The end of the viewed file was encountered.  Do you want to start again from the beginning?",
                            kYesNo, button::Yes)
                 : question("Beginning of File Error",
                            "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?",
                            kYesNo, button::Yes);
    case 30: return notice("File Access Error", "File (" + T1 + ") could not be opened.  Error: " + E + ".");
    case 31:
      // The first text selects the operation and is not shown itself. Anything but "Put" is
      // reported as a delete, and the second text names the file in both cases.
      return T1 == "Put" ? notice("Process PUT Error",
                                  "An error was experienced when making changes to the " + T2 + " file.  Error: " + E)
                         : notice("Process DELETE Error",
                                  "An error was experienced when deleting a record from the " + T2 + " file.  Error: " + E);
    case 32:
      return question("Confirm Delete",
                      "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.",
                      kOKCancel, button::Cancel);
    // Shares its caption with number 23 but offers three answers, so a caller has to tell No from
    // Cancel.
    case 33: return question("Update Cancelled", "Do you want to save the changes to this record?", kYesNoCancel, button::No);
    case 34:
      // The first text appears twice, lowered inside the sentence and as given at the start of the
      // next: "Insert" reads "frame the insert transaction on" and later "Insert transaction
      // cancelled."
      return notice("Transaction Framing Error", "Error: (" + E + ") attempting to frame the " + vlt::lower(T1) +
                                                     " transaction on " + T2 + ".  " + T1 + " transaction cancelled.");
    case 35:
      return notice("Record Retrieval Error",
                    "Error: (" + E + ") attempting to access a record from the " + T1 + " file.  Returning to previous window.");
    case 36:
      return notice("View Open Error",
                    "Error: (" + E + ") attempting to open the current VIEW. Filter and Range Limits ignored.");
    case 37:
      return question("Record Added", "This record has been added to the file. Do you want to add another record?",
                      kYesNo, button::Yes);
    case 38:
      return notice("Record Was Not Updated",
                    "This record was changed by another station. Those changes will now be displayed. Use the Ditto "
                    "Button or Ctrl+' to recall your changes.");
    // A number without a warning is not an error here: ShowStandardWarning turns the empty result
    // into a return of 0 and shows no box.
    default: return std::nullopt;
  }
}

int ShowStandardWarning(int number, std::string_view text1, std::string_view text2) {
  const std::optional<StandardWarning> warning = standardWarning(number, text1, text2);
  if (!warning) return 0;
  // The whole text was built before the box opens, so it tells of the error as it stood at the
  // call, even if showing the box changes the last error.
  const int pressed = vlt::ui::Message(warning->text, warning->caption, warning->icon, warning->buttons,
                                       warning->defaultButton);
  // A box that ends the program ends it whatever closed it, unless the one
  // sparing answer was given: no caller code runs after it.
  if (!warning->halt.empty() && (warning->spares == 0 || pressed != warning->spares)) vlt::halt(warning->halt);
  return pressed;
}

// Leaves the second text empty, so it suits numbers that use at most the first. Number 8 would end
// in "must be lower than ." and needs ShowStandardWarning.
int ShowWarningText(int number, std::string_view text) { return ShowStandardWarning(number, text, {}); }

// For numbers that use neither text, such as 23 or 32.
int ShowWarning(int number) { return ShowStandardWarning(number, {}, {}); }

}  // namespace vltjc
