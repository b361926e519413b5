// PrintJCDetailByDay: the daily job cost detail listing ("Daily by Cost
// Code", format "A", and every format letter the detail gatherer does not
// print) of the definition whose limit ID REPORTFILTER holds as text.
//
// The run scans the saved definitions for its own on the frame (reportdefs/
// definition_report.h, the daily listing's row: "Daily Job Cost Detail
// Report.pdf" in the company's folder, a PDF asked for before the run
// forgotten) and, once found: turns to landscape when the definition asks;
// takes the manager the user is limited to (without a notice) and his
// payroll rights; describes the definition into the footer's lines; hides
// the amounts when they are not printed; selects the rows
// (daily_selection.h) and prints them (daily_walk.h). It ends in the shared
// output tail, without an export. The description lines are the session's
// listing state while the run lasts and are cleared at its end.
#pragma once

namespace vltjc {

void PrintJCDetailByDay();

}  // namespace vltjc
