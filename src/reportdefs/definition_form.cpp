/*
 * Carries out the steps shared by the forms of saved report definitions: title, access rights,
 * resetting to defaults, and storing and printing. The print functions work on the global record
 * buffers JCL and APL, which a write or a report may overwrite. They therefore copy the buffer
 * first, run the report, then read the row again by its limit ID, falling back on the copy.
 */
#include "reportdefs/definition_form.h"

#include "frame/report_output.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/write_record.h"
#include "reportdefs/saved_definition_actions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

std::string definitionFormTitle(int request, std::string_view noun, const JCLimitsRecord& definition) {
  if (request == ui::InsertRecord) return "Adding " + std::string(noun) + "  (New)";
  if (request == ui::ChangeRecord) return "Changing " + std::string(noun) + "  (" + vlt::clip(definition.ReportTitle.str()) + ")";
  return "View Record";
}

namespace {

// One body for both record types, which share the fields it needs; the public overloads only
// choose the type.
template <class Record>
vlt::Result<DefinitionAccess> accessTo(const Record& definition, std::string_view userId) {
  DefinitionAccess access;
  const std::string owner = vlt::clip(definition.USERID.str());
  // A definition without an owner counts as the user's own, so anyone may change its ownership.
  access.owner = owner.empty() || vlt::compareText(owner, userId) == 0;
  const vlt::Result<std::optional<std::string>> locking = lockingOwner(definition, userId);
  if (!locking) return locking.error();
  // lockingOwner() gives a value only when somebody else's lock applies, so its presence is the
  // whole answer.
  access.lockedByOther = locking->has_value();
  return access;
}

}  // namespace

vlt::Result<DefinitionAccess> definitionAccess(const JCLimitsRecord& definition, std::string_view userId) {
  return accessTo(definition, userId);
}

vlt::Result<DefinitionAccess> definitionAccess(const APLimitsRecord& definition, std::string_view userId) {
  return accessTo(definition, userId);
}

bool loadDefinitionDefaults(JCLimitsRecord& definition, const std::function<void(JCLimitsRecord&)>& defaults,
                            ListRows listRows) {
  // 1 is the first button, Yes; any other answer leaves the definition untouched.
  if (ui::Message("Are you sure you want to replace the displayed|limits with default limits?",
                  "Confirm Loading Default Limits", ui::Icon::Warning, "&Yes|&No") != 1)
    return false;
  // Starts from an empty record so that an option the defaults do not set is cleared instead of
  // keeping its old value.
  JCLimitsRecord fresh{};
  fresh.LimitID = definition.LimitID;
  fresh.ReportTitle = definition.ReportTitle;
  defaults(fresh);
  // Replaced before the list rows are deleted; the limit ID was carried over, so the deletion
  // below still finds them.
  definition = fresh;
  if (listRows == ListRows::None) return true;
  if (vlt::Result<void> emptied = deleteListRows(definition.LimitID); !emptied)
    ui::Message(emptied.error().message, "Load Defaults", ui::Icon::Exclamation);
  return true;
}

bool saveAndPrint(bool store, const std::function<void()>& print, OnFailedWrite onFailure) {
  // Taken before the write and the run, as both work with the shared buffer; the limit ID and the
  // fallback below come from this copy.
  const JCLimitsRecord shown = JCL;
  if (store) {
    if (onFailure == OnFailedWrite::Stop) {
      // The report would read the stored row again and print options the
      // user never saw saved.
      if (ui::writeRecord(JCLimits, false, [] { return ui::duplicatedKey(JCLimits, JCLimits.position()); }) != 0) {
        JCL = shown;
        return false;
      }
    } else {
      // Not told: the report then prints the definition as last stored.
      (void)JCLimits.update();
    }
  }
  // Must be set before print(), which gets no argument and so cannot be told the limit ID
  // directly.
  vlt::suite::REPORTFILTER() = std::to_string(shown.LimitID);
  print();
  std::uint8_t& preview = reportOutput().GLO.PRINTPREVIEW;
  // Only 0 is changed; any other preview setting stays as it is.
  if (preview == 0) preview = 1;
  JCLimits.clear();
  // The key comes from the copy, since the buffer has just been cleared. If the row cannot be
  // read, the form gets back the options it showed.
  JCL.LimitID = shown.LimitID;
  if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0) JCL = shown;
  return true;
}

bool saveAndPrintPayables(bool store, const std::function<void(std::uint32_t)>& print) {
  const APLimitsRecord shown = APL;
  // The run reads the stored row again: options not written are not printed.
  if (store && ui::writeRecord(APLimits, false, [] { return ui::duplicatedKey(APLimits, APLimits.position()); }) != 0) {
    APL = shown;
    return false;
  }
  // The limit ID is handed over as an argument here; REPORTFILTER is not touched.
  print(shown.LIMITID);
  std::uint8_t& preview = reportOutput().GLO.PRINTPREVIEW;
  if (preview == 0) preview = 1;
  APLimits.clear();
  APL.LIMITID = shown.LIMITID;
  if (APLimits.fetch(APLimits.KEYLIMITID) != 0) APL = shown;
  return true;
}

}  // namespace vltjc
