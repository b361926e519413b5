// The print step of a designed report form: the keyed forms' choice of
// record, the preview question, the form's tables and names, the type test,
// the print dialog, the company's settings, the rows onto pages, and the
// preview or the printer.
//
// In this order:
//   1. A keyed form takes its key: the change order or line handed over in
//      DecimalVariable (the subcontract's line in REPORTFILTER), else the one
//      the person picks in the form's pick list; nothing chosen ends the run
//      (2) before any table opens. Records the caller's open form hands over
//      (held_records.h) stand in for the stored ones (form_view.h).
//   2. PrintChangeOrdersDW asks "Do You want to preview this report from
//      screen?" ("Print preview": Yes previews, No prints, Cancel ends with
//      2); every other form previews.
//   3. The form's tables are opened (those this run opened are closed at the
//      end, in the form's order; a table the caller holds open stays open),
//      its names bound, the layout read. A layout of another type (or one that
//      cannot be read: its reader says why first; or no file named) beeps and is refused with
//      "<file> File contain report of type "<type>". Required report type:
//      "<form>"!" under "Different report type", and the run ends with 2.
//   4. Printing without preview asks for printer and copies (platform/ui/print_dialog.h,
//      the spooler's printers offered, platform/report/printer_list.h),
//      unless the session prints with its saved settings (USESAVEDDEVMODE);
//      Cancel ends with 2.
//   5. A form that prints the company's address reads the first Systems
//      record.
//      A form over jobs' records decides which jobs the user sees
//      (form_jobs.h): a user restricted to the jobs he manages gets their
//      rows alone; when that cannot be decided nothing is printed (2).
//   6. The rows print onto pages (form_view.h, form_pages.h) under the run's
//      progress window, "Progress..." (frame/report_output_job.h): the rows
//      printed against the records of the member's counted table, the whole
//      table whatever the filter passes. Its Cancel, once confirmed, ends the
//      run with 2 and nothing of it is previewed, printed or written. No row
//      at all tells "<report name>||No records found!" under "Report".
//   7. Previewing ("Nothing to Preview." under "NOTE..." when there is no
//      page): the pages end as every report's do (frame/report_output_tail.h),
//      the previewer with its e-mail, "Generate PDF File" and export buttons;
//      the export holds the rows printed (form_pages.h), with no definition's
//      description, and the e-mail goes to whom the person enters. Print
//      there prints the layout's copies of the pages, collated; the printer's
//      copies setting is 1 meanwhile, and as it was before the run once it
//      ends. Printing directly prints the chosen copies on the chosen printer.
// The answer, also left in GLOBALRESPONSE by the entry: 1 when the rows were
// processed, 2 when the run ended before.
//
// A run to a PDF (the host's batch command) never asks or previews: its
// pages go to the PDF named, and no page at all makes no file (answer 2).
#pragma once

#include <filesystem>

#include "platform/kits/report_builder/layout.h"
#include "reports/forms/form_members.h"

namespace vlt::forms {

// The run prints the layout file `file`, or to a PDF when `pdf` is given.
int printReportForm(const FormMember& member, const std::filesystem::path& file, const std::filesystem::path& pdf = {});
// The designer's Preview: the print step on the layout being edited, always
// previewed (`fileName` names it in the messages).
int previewReportForm(const FormMember& member, const report_builder::Layout& layout,
                      const std::filesystem::path& fileName);

}  // namespace vlt::forms
