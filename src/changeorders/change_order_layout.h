// The change-order document on paper: a letter page with the company's
// letterhead and the signature blocks on its page form, the heading band
// (addressee, job, date), the body text, the itemised lines and the amounts
// in the page footer. Positions are thousandths of an inch; the page form
// sits at (250, 500) of the sheet, the body starts at 250 from the top and
// ends where the footer starts, at 8250.
//
// A change order shows the amount of the change with the contract before and
// after it; a contract shows its price in the contract boxes. Amounts print
// as "n-19.2", dates as "d1b".
#pragma once

#include "changeorders/change_order_sheet.h"
#include "platform/report/report.h"

namespace vltjc {

vlt::report::ReportSetup changeOrderSetup();

// Adds the page form, the page footer and the bands to `report` (made with
// changeOrderSetup) and prints the document: the heading, the body when it
// is not blank, the itemised lines, then the delay sentence.
void printChangeOrderSheet(vlt::report::Report& report, const ChangeOrderSheet& sheet);

}  // namespace vltjc
