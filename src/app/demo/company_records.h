// The demo company's own records, apart from its jobs: the settings row,
// users (one of them a project manager restricted to his own jobs),
// employees, customers, vendors, the cost-code dictionary, the chart of
// accounts and fiscal periods, certified crafts, the workers' compensation
// and liability classes, the equipment fleet, payroll states and
// localities, fringe codes, deductions and the union, drop-list values, the captions of the job's user-defined
// fields and the unposted batches. What depends on the jobs — the running
// numbers in the settings, pay checks and time sheets — is filled in once
// every job is made.
#pragma once

#include <vector>

#include "app/demo/directory.h"
#include "app/demo/items.h"
#include "app/demo/job.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/eq.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"

namespace vltjc::demo {

struct CompanyRecords {
  vlt::tables::SystemsRecord settings;
  std::vector<vlt::tables::USERFILERecord> users;
  std::vector<vlt::tables::PREmpRecord> employees;
  std::vector<vlt::tables::ARCustRecord> customers;
  std::vector<vlt::tables::APVendorRecord> vendors;
  std::vector<vlt::tables::JCCodeRecord> costCodes;
  std::vector<vlt::tables::GLMasterRecord> accounts;
  std::vector<vlt::tables::GLDepRecord> departments;
  std::vector<vlt::tables::ARTCODERecord> taxCodes;
  std::vector<vlt::tables::GLFISCALRecord> periods;
  std::vector<vlt::tables::PRCERTRecord> crafts;
  std::vector<vlt::tables::PRWCRecord> compClasses;
  std::vector<vlt::tables::PRLIABRecord> liabilityClasses;
  std::vector<vlt::tables::EQHeaderRecord> equipment;
  std::vector<vlt::tables::PRSTATERecord> states;
  std::vector<vlt::tables::PRLOCALRecord> localities;
  std::vector<vlt::tables::PRFringeRecord> fringeCodes;
  std::vector<vlt::tables::PRDedRecord> deductions;
  std::vector<vlt::tables::PRUNHDRecord> unions;
  std::vector<vlt::tables::DropListRecord> dropLists;
  std::vector<vlt::tables::UserDefRecord> captions;
  std::vector<vlt::tables::APBATCHRecord> invoiceBatches;
  std::vector<vlt::tables::PRBATCHRecord> timeBatches;
  std::vector<vlt::tables::ARBATCHRecord> billingBatches;
  std::vector<vlt::tables::ARBATCHRRecord> receiptBatches;
  DemoItems items;
};

CompanyRecords companyRecords(const Directory& directory);

// The settings' next job and purchase-order numbers, once `jobs` jobs exist.
void setRunningNumbers(vlt::tables::SystemsRecord& settings, int jobs, const Numbering& numbers);

std::vector<vlt::tables::PRTRANSRecord> payChecks(const Payroll& payroll);
std::vector<vlt::tables::PRTIMHDRecord> timesheets(const Payroll& payroll);

}  // namespace vltjc::demo
