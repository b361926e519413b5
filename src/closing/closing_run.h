// The closing run: each tagged job (TAGQUE) closed, re-opened or deleted
// once the posting was granted.
//
// Each job is treated whole in one write transaction while this session
// holds it: its purchase orders reconciled when asked (order_reconciliation.h),
// then deleted (the job list's one delete, joining the transaction) or
// marked. Closing marks it closed, inactive and off the bonding report, with
// the run's period (its low 16 bits) and a date: without ledger transactions
// the run's date; with them the date of the job's last "J/C" ledger line
// (record order among its lines), else the job's stored closing date, else
// today. Re-opening marks it open, active and on the bonding report with
// period and date 0. A crash leaves a job untouched or treated, never half.
//
// A job held by another user session is skipped; a job whose writes fail is
// rolled back; a job with open billings is closed but not deleted. Those
// stay tagged and are listed in the result; the tags of the jobs treated,
// and of rows whose job no longer exists, are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jobs/jobs_module.h"

namespace vltjc {

struct ClosingRun {
  bool reopen = false;
  bool deleteJobs = false;  // never when re-opening
  bool reconcileOrders = false;
  bool ledgerDates = false;  // the closing made ledger transactions
  std::int32_t period = 0;
  std::int32_t date = 0;  // the closing date without ledger transactions
};

struct JobWithOpenBillings {
  std::string jobId;
  std::vector<OpenBilling> billings;
};

struct ClosingResult {
  int treated = 0;
  std::vector<std::string> held;     // job IDs
  std::vector<std::string> failed;   // "<job ID>: <error> Saving <table>"
  std::vector<JobWithOpenBillings> notDeleted;
  std::vector<std::string> unconverted;  // order lines left on order
};

ClosingResult closeTaggedJobs(const ClosingRun& run);

// What the user is told when some jobs were left tagged or lines left on
// order; empty when everything went through.
std::string closingProblemsText(const ClosingResult& result);

}  // namespace vltjc
