// The report designer: the window a design run opens on a layout.
//
// Its title is "Report Designer - " and the report's name. On the left the
// form's field dictionary, indented by level; on the right the layout's bands
// with their items. The person names the report, sets its filter, order and
// copies (filter and order are compiled over the form's bound names and
// refused with the evaluator's message), adds bands, adds a dictionary field
// to the highlighted band (the button, or a double click), adds text,
// expression, line and box items, edits (a double click on the layout) and
// deletes them. Save writes over the file it was opened from (a new report
// asks for a name first); Save As asks for a file and whether to replace one
// that exists. Close, Esc or the close box ask first when the layout has
// unsaved changes. The answer is 1 when the layout was saved, else 2.
#pragma once

#include "reports/forms/form_entry.h"

namespace vlt::forms {

class ReportDesigner : public FormDesigner {
 public:
  int design(report_builder::LayoutFile& file, const FormMember& member,
             const report_builder::BindScope& names) override;
};

}  // namespace vlt::forms
