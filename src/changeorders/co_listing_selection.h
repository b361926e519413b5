// Which change orders a change-order listing definition prints, and in what
// order.
//
// chooseChangeOrders reads JCCOH in job order (from the range's first job
// when the definition takes a job range) and keeps an order when, in turn:
//   - its job is in the range (an open "To" is no upper bound) or in the
//     definition's "JobID" list;
//   - with "Select Dates", its origination date lies in the range (an empty
//     "To" is no upper bound);
//   - its status box is ticked: "Internal", "Approved", "Pending" and
//     "Rejected" each need theirs, any other status always passes;
//   - its job exists and passes the job tests of the change-order listing
//     (reports/analysis/job_selection.h: customers, inactive and closed jobs,
//     the restricted manager and the definition's managers, the user-defined
//     criteria).
// Every test compares values; nothing is parsed from a filter text.
//
// The rows come back sorted by job, then (sorting by billing phase) by the
// phase's sort number with orders without a readable phase after every
// phase of their job, then by the chosen key (origination date, description
// or status; change-order ID order adds none) and last by change-order ID.
//
// A table that cannot be read ends the reading: the rows read so far are
// kept, and the thread's last error says what failed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

// A job's orders without a billing phase sort after all its phases.
inline constexpr std::uint32_t kUnphasedSort = 2000000000;

struct ListedChangeOrder {
  std::uint32_t QCOID = 0;
  std::string QCONUMBER;     // the change-order ID
  std::int32_t QDATE = 0;    // the origination date
  std::string QDESCRIPTION;  // the first 30 characters of the description
  std::string QSTATUS;
  std::string QJOBID;
  std::uint32_t QPHASEID = 0;    // sorting by billing phase only
  std::uint32_t QPHASESORT = 0;  // sorting by billing phase only
};

// forcedManager: the employee the user is restricted to, 0 for none.
std::vector<ListedChangeOrder> chooseChangeOrders(const vlt::tables::JCLimitsRecord& definition,
                                                  std::int32_t forcedManager);

// Whether the definition's status boxes let an order of `status` through.
bool statusChosen(const vlt::tables::JCLimitsRecord& definition, std::string_view status);

}  // namespace vltjc
