// A report form's layout printed onto report pages, row by row.
//
// The layout's page header and footer become the report's page bands; for
// each row the rows give, the group footers of the groups whose key changed
// print (innermost first) with the values of the group's last row, then the
// group headers (outermost first) with the new row's, then the detail bands.
// After the last row the open groups' footers and the summary print. A
// group is one key: a header and a footer with the same key belong to one
// group; groups nest in the order their headers come (footers listed alone
// nest inside, the last one outermost).
//
// A footer prints its group's last row because the run keeps images of the
// imaged tables' records and of the values the form keeps, row by row: before
// a break the previous row is put back in the buffers, and after the footers
// the current one. After the last row the last printed row is put back before
// the closing footers, the summary and the last page's footer print, so they
// never show a row the filter turned away or what the end of the view left.
//
// Fields and expressions show their value through their picture (none: a
// number with its places, a date as @d2); a total item in a group footer or
// the summary shows the sum or count of its value over the group's (or the
// report's) rows; with a `once` key, over the first row of each group that
// key makes among them. A picture that cannot be read or an expression that does
// not compile is an error before anything prints, naming the band and item.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/kits/report_builder/bind_scope.h"
#include "platform/kits/report_builder/layout.h"
#include "platform/report/report.h"
#include "platform/runtime/result.h"
#include "reports/forms/form_members.h"
#include "reports/forms/form_view.h"

namespace vlt::forms {

// The report's set-up from the layout: paper, orientation, margins, copies,
// the report's name as the print job's title.
report::ReportSetup layoutSetup(const report_builder::Layout& layout);

// Told after each row with the number of rows printed so far; false stops
// the run there (the caller that said so knows the run was cut short).
using RowsPrinted = std::function<bool(int printed)>;

// The slots of the bound names the layout's items, group keys and totals
// read (FormRows::readOnly takes them). Parts that do not compile are left
// out: printing refuses them anyway.
std::vector<int> layoutSlots(const report_builder::Layout& layout, const report_builder::BindScope& names);

// The rows printed as lines of an export: a first line naming the fields
// and expressions of the group headers and detail bands (band by band, each
// band's left to right), then one line for each row printed with their
// values as shown (a group header's as they stand for that row), the cells
// apart by tabs.
using ExportLines = std::vector<std::string>;

// The rows printed. The report is finished by the caller. `exported`, when
// given, receives the export's lines.
Result<int> printLayout(const FormMember& member, const report_builder::Layout& layout,
                        const report_builder::BindScope& names, FormRows& rows, report::Report& report,
                        const RowsPrinted& rowPrinted = {}, ExportLines* exported = nullptr);

}  // namespace vlt::forms
