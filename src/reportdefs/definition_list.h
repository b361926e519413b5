// The list of one kind's saved report definitions, from which the user
// makes, changes, deletes, marks as a favourite, duplicates and prints them.
// Each kind's list procedure (BrowseChangeOrderListLimits, ...) is this
// window with its own words, form and report.
//
// The window: the definitions of the kind by title ("Report Title", "User
// ID", "Modify Date", even rows shaded); "&Insert", "&Change" and "&Delete"
// open the kind's form with request 1, 2 or 3 (a list opened to view hides
// them); the favourite button ("Add to Favorite Reports"), the duplicate
// button ("Duplicate Highlighted Report"), "&Print", "Close" and "Help".
//   - Delete first tests the lock: another user's locked definition is not
//     deleted while that user is one of the company's ("Report Cannot Be
//     Deleted"); the form's delete then removes the definition with its list
//     rows and favourites (saved_definition_actions.h).
//   - The favourite: "Report Already Added" when the user has it, else
//     "Report Added".
//   - Print: "No Report Format Selected" on an empty list; a definition
//     stored without a number is numbered first; the report runs with the
//     limit ID in REPORTFILTER, and a preview setting turned off for the run
//     (the popup's "Print Report Directly to Default Printer") comes back on.
//     A right click on Print offers "&Preview the Report to Screen", "Print
//     Report Directly to Default Printer" and "Cancel".
//   - A definition deleted elsewhere since the list was filled is neither
//     deleted, marked, copied nor printed: warning 35 ("JCLimits") says so
//     and the list is read again.
//   - Opening and closing the list writes nothing: a value a definition
//     shows by default is stored when the person saves it in its form.
//   - A kind may print a definition by its own hand-off
//     (`printDefinition`), go without the
//     duplicate button (`duplicates`) and add a button of its own (`extra`),
//     after which the list is read again.
//   - GlobalReportLimit not 0 (opened for a favourite): only that definition
//     shows, and Insert, Delete and the favourite button are hidden. The
//     limit ID is compared as the unsigned 32-bit number it is stored as.
//   - A kind may leave a definition stored without a number unnumbered at
//     Print (`numbersUnnumbered`): the report then finds it under 0.
// GLOBALRESPONSE is "cancelled" when the list closes, unless the kind's Close
// completes (`closeCompletes`): then "completed", and "cancelled" only for a
// list opened to select.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/result.h"
#include "platform/ui/message.h"

namespace vltjc {

struct DefinitionListKind {
  std::string_view kind;              // JCL.REPORT (APL.REPORT)
  std::string_view title;             // the window's title
  std::string_view procedure;         // the list procedure's name
  std::string_view helpTopic;
  std::string_view favouriteCaption;  // MemLimit's caption, "J/C ..."
  void (*form)();                     // the definition form (GLOBALREQUEST 1, 2, 3)
  void (*print)();                    // the report (REPORTFILTER)
  // Prints a definition by its limit ID in place of `print`, for a kind
  // whose report takes more than the limit ID; an error is shown.
  vlt::Result<void> (*printDefinition)(std::uint32_t limitId) = nullptr;
  // False: the kind's definitions are not copied, the list has no duplicate button.
  bool duplicates = true;
  // False: Print leaves a definition stored with limit ID 0 as it is.
  bool numbersUnnumbered = true;
  // True: Close answers "completed" (1), or "cancelled" (2) when the list was
  // opened to select; false: Close always answers "cancelled".
  bool closeCompletes = false;
  // A button of the kind's own ("Change Job Parameters") and the window it
  // opens; nullptr: none.
  std::string_view extraCaption{};
  void (*extra)() = nullptr;
  // The "Modify Date" column's width in dialog units.
  int modifyDateWidth = 61;
  // The icon of "Report Cannot Be Deleted", "Report Already Added" and "No
  // Report Format Selected": each kind's list warns with its own.
  vlt::ui::Icon noticeIcon = vlt::ui::Icon::Information;
};

void runDefinitionList(const DefinitionListKind& kind);
// The same list over APLimits, for the kinds kept there (the universal
// definitions): favourites and list rows name the owner table "APLimits".
void runPayablesDefinitionList(const DefinitionListKind& kind);

}  // namespace vltjc
