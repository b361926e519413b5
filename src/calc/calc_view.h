// JCCalcView: the figures of every job of a filter and of all their budget
// lines in one call, into JCCALCQUEUE (calc_queue.h).
//
// Only mode "V" computes (trailing blanks ignored, case counts); any other
// mode opens and closes the tables and leaves the queue untouched. The key
// and the results array are not used; the call always returns true.
//
// The options are those of the definition the caller has already read into
// the thread's JCLimits buffer: the date and fiscal-period range, unposted
// time sheets, payables and receivables billings, "Use Budget for Projected
// Cost". Whether a limit ID is given decides whether the ledger within the
// range is read (see batch_run.h); its value is not used. useFieldReports is
// "Field Reports are Current", as for JCCALC.
//
// The jobs are chosen by a typed filter (job_filter.h), never by a filter
// text. Each job's ledger lines are read once, not once per budget line.
//
// In a user session the run shows the progress window "Retrieving Job
// Information ..." (a bar and "Job: " with the job whose ledger is being
// read) and goes on from one timer event to the next; the window cannot be
// closed by the user, and a session that ends meanwhile leaves the queue
// empty. Outside a session it runs without a window. While it runs it is
// the procedure "JCCalcView" of the error manager.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/calc.h"
#include "calc/calc_queue.h"
#include "calc/job_filter.h"

namespace vltjc {

bool JCCalcView(std::string_view mode, std::string_view key, CalcResults& results,
                std::optional<std::string_view> useFieldReports, std::optional<std::uint32_t> limitId,
                const JobFilter& filter);

}  // namespace vltjc
