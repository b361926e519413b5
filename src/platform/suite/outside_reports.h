// The job reports of the payables library (VLTAP) and the receivables
// library (VLTAR) that a universal batch can hold. Those libraries lie
// outside this system: here each report takes its definition as the real
// one does (the APLimits or ARLIMITS row whose limit ID REPORTFILTER holds)
// and notes the call with the row it found, so the caller's hand-over can be
// checked, but prints nothing. State and record are process-wide, as the
// libraries are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"

namespace vlt::suite {

void PRINTAPAGINGSERVER();    // payables invoice history ("Posted Invoice Analysis")
void PRINTAPSUBSTATSERVER();  // subcontract status ("Subcontract Report")
void PRINTARHISTORY();        // receivables invoice history ("Posted Invoice Analysis")
void PRINTARJOBSTATUS();      // receivables job status ("Job Status Report")

struct OutsideReportCall {
  std::string procedure;
  std::string reportFilter;                            // as the call found it
  std::optional<tables::APLimitsRecord> payables;      // the definition found, for a payables report
  std::optional<tables::ARLIMITSRecord> receivables;   // the same for a receivables report
};

std::vector<OutsideReportCall> outsideReportCalls();
void forgetOutsideReportCalls();

}  // namespace vlt::suite
