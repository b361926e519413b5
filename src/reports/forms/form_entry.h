// The entry every designed report form shares, and its design step.
//
// The caller chooses print or design mode and names the report file through
// the user session's REPORTBUILDER hand-over; the entry reads the edit action and
// resets it at once, so a design request holds for one call only. Design
// mode takes the session's one designer slot (a second request while it is
// held does nothing and answers 2), binds the form's names, opens the named
// file (one of another report type opens unchanged) or starts a new report
// of the form's type named "New report", runs the designer and frees the
// slot, whatever happens in between. The answer, 1 when the designer saved
// and 2 otherwise, is left in GLOBALRESPONSE and returned.
//
// Print mode runs the form's print step (form_print.h) on the named file.
#pragma once

#include <filesystem>

#include "platform/kits/report_builder/bind_scope.h"
#include "platform/kits/report_builder/layout_file.h"
#include "reports/forms/form_members.h"

namespace vlt::forms {

inline constexpr const char* kNewReportName = "New report";

// The designer a design run opens on its layout.
class FormDesigner {
 public:
  virtual ~FormDesigner() = default;
  // 1 when the layout was saved, 2 otherwise.
  virtual int design(report_builder::LayoutFile& file, const FormMember& member,
                     const report_builder::BindScope& names) = 0;
};

int runReportForm(const FormMember& member, FormDesigner& designer);

}  // namespace vlt::forms
