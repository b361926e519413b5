// Printing a saved analysis definition: what the definitions list's "&Print",
// the definition form's "Save and &Print" and the host's `vltjc report` hand
// the report servers, in one place.
//
// printAnalysisDefinition(limitId), on a user session's thread:
//   - reads the stored definition by its limit ID; one stored with limit ID 0
//     is numbered first and stored again under its number;
//   - sets JCLIMITID and DecimalVariable to the limit ID;
//   - fills JOBLISTQ with the "JobID" list rows when the definition selects
//     jobs by list (else empties it), GROUPQ from its group codes,
//     FIELDRPTPASSER from "Field Reports are Current";
//   - for the first server's letters builds the definition's filter
//     (BuildAnalysisFilter) and runs JCANALYSISSERVER, for the others
//     JCANALYSISSERVER2;
//   - afterwards the user's preview setting is on again, as it is after
//     "Print Report Directly to Default Printer".
// An error when there is no such definition or JCLimits cannot be read or
// written; what the run says otherwise, it says in its windows.
//
// BuildAnalysisFilter reads the definition again by JCL.LimitID (the stored
// version, which its callers have just written) and, from it, JOBLISTQ,
// GROUPQ and the "CustomerID" and "CostCode" list rows, keeps the filter in
// the run for report format "P", renders it into REPORTFILTER and sets
// FIELDRPTPASSER. A definition that ticks no cost type prints all six: the
// JCLimits buffer then has all six ticked (the stored row keeps them off).
#pragma once

#include <cstdint>

#include "platform/runtime/result.h"

namespace vltjc {

vlt::Result<void> printAnalysisDefinition(std::uint32_t limitId);

vlt::Result<void> BuildAnalysisFilter();

}  // namespace vltjc
