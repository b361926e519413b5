// Windows of the suite's shared utilities that the job windows open but that
// this installation does not include: the job overview (OvViewJCHeader), the
// envelope and label printer (BrowseEnvelope), the printing of a job's
// notes (LimitPrintNotes) and the purchase-order overview (OVVIEWPO, given
// the order line, its order and vendor in the buffers).
//
// Each one keeps a record of its call, with the hand-off values its caller
// set (JobField, REPORTFILTER, GlobalReportLimit), and tells the user that
// the window is not part of this installation. The record is what a caller
// can check that it handed over the right job and tags; it is process-wide
// and guarded, for sessions run on threads of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vlt::suite {

struct OutsideCall {
  std::string procedure;
  std::string jobField;      // clipped
  std::string reportFilter;  // as handed over, trailing blanks removed
  std::int32_t reportLimit = 0;
  friend bool operator==(const OutsideCall&, const OutsideCall&) = default;
};

// Every call since the last clear, oldest first.
std::vector<OutsideCall> outsideCalls();
void clearOutsideCalls();

void OvViewJCHeader();
void BrowseEnvelope();
void LimitPrintNotes();
void OVVIEWPO();

}  // namespace vlt::suite
