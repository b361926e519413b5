// Who prints each report of a universal batch: by the report's family and
// letter, the server or report procedure that takes its temporary
// definition.
//
// When the printer is called, the temporary definition is stored, stands in
// its table's buffer and its limit ID is in REPORTFILTER:
//   summaries      PRINTJOBSUMMARYSERVER (letter in JCL.SUMMARYTYPE)
//   analyses       the print hand-off of a saved analysis definition, which
//                  fills JOBLISTQ, GROUPQ (empty: a temporary definition has
//                  no groups) and FIELDRPTPASSER and runs the letter's server
//   bonding        PrintJCBonding (format in JCL.BONDINGFORMAT)
//   detail         PRINTJCDETAILBUILD for "D", "L", "S"; PrintJCDetailByDay
//                  for "A"
//   payables       PRINTAPAGINGSERVER, PRINTAPSUBSTATSERVER
//   receivables    PRINTARHISTORY, PRINTARJOBSTATUS
// A report whose printer is not built yet has none here (an empty function):
// the run names it as not available instead of printing nothing in silence.
// A family's printer joins with one line in universal_printers.cpp.
#pragma once

#include <functional>

#include "platform/runtime/result.h"
#include "reportdefs/universal_codes.h"

namespace vltjc {

using UniversalPrinter = std::function<vlt::Result<void>()>;

UniversalPrinter universalPrinter(const UniversalCode& report);

}  // namespace vltjc
