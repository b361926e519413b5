/*
 * Carries one form request from the hand-over to its answer. The edit action is taken and cleared,
 * the search path and file name are joined into a path, and the run goes to the designer or to the
 * print step. The design step works under a slot guard: it binds the form's names, then opens or
 * starts the layout. Either way the response is stored with the session's requests and also
 * returned.
 */
#include "reports/forms/form_entry.h"

#include <optional>

#include "platform/kits/report_builder/runtime_session.h"
#include "platform/suite/data_globals.h"
#include "reports/forms/form_print.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/session.h"

namespace vlt::forms {

namespace {

using report_builder::LayoutFile;
using report_builder::RuntimeSession;

// Frees the designer slot however the design step ends.
class DesignerSlot {
 public:
  explicit DesignerSlot(RuntimeSession& session) : session_(session), held_(session.claimDesigner()) {}
  ~DesignerSlot() {
    // A refused claim must leave the slot to the run that holds it.
    if (held_) session_.releaseDesigner();
  }
  // A copy would release the same claim twice.
  DesignerSlot(const DesignerSlot&) = delete;
  DesignerSlot& operator=(const DesignerSlot&) = delete;
  bool held() const { return held_; }

 private:
  RuntimeSession& session_;
  bool held_;
};

int designStep(const FormMember& member, const std::filesystem::path& file, RuntimeSession& session,
               FormDesigner& designer) {
  // Declared before the names and the layout, so it is destroyed after both.
  DesignerSlot slot(session);
  if (!slot.held()) return ui::RequestCancelled;
  report_builder::BindScope names;
  bindMember(member, names);
  std::optional<LayoutFile> layout;
  if (file.empty()) {
    report_builder::Layout fresh;
    fresh.type = member.type;
    fresh.name = kNewReportName;
    layout = LayoutFile::fresh(std::move(fresh));
  } else {
    Result<LayoutFile> opened = LayoutFile::open(file);
    // The early return still frees the slot, through the guard's destructor.
    if (!opened) {
      ui::Message(opened.error().message, "Report Designer", ui::Icon::Hand);
      return ui::RequestCancelled;
    }
    layout = *opened;
  }
  return designer.design(*layout, member, names);
}

}  // namespace

int runReportForm(const FormMember& member, FormDesigner& designer) {
  RuntimeSession& session = report_builder::runtimeSession();
  suite::ReportBuilderRun& handedOver = suite::REPORTBUILDER();
  const int action = handedOver.editAction;
  handedOver.editAction = 0;
  session.LIBLANGUAGE = "English";
  const std::filesystem::path file =
      report_builder::reportFileName(handedOver.searchPath.str(), handedOver.fileName.str());
  int response = ui::RequestCancelled;
  if (action != 0) {
    response = designStep(member, file, session, designer);
  } else {
    response = printReportForm(member, file);
  }
  ui::thisSession().requests().response = response;
  return response;
}

}  // namespace vlt::forms
