// One demo job, made whole before it is written: the job record, its budget
// lines, change orders, billing phases, managers and wage rates, and
// everything the rest of the suite would have posted for it — payroll,
// payables, equipment charges, burden, transfers, billings and receipts in
// the ledger with their payables, payroll and receivables records, purchase
// orders with their open lines, and this week's unposted time sheets and
// invoices.
//
// The job's stored to-date figures (cost, units, billing revenue, billed,
// received, retained, committed) are added up from the records made here by
// the same rules the calculation engine reads them with (jobFigures), so a
// report from the stored figures and one from the ledger agree.
//
// Numbers that the suite gives on insert (record IDs, check numbers, journal
// entry numbers) come from one Numbering for the whole company, so they run
// on from job to job; pay checks and time sheets gather an employee's lines of
// every job (Payroll).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/demo/directory.h"
#include "app/demo/random.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"

namespace vltjc::demo {

// The next number of each numbered record, company-wide.
struct Numbering {
  std::uint32_t job = 0, line = 0, changeOrder = 0, changeOrderLine = 0, phase = 0, billCode = 0, manager = 0, wage = 0;
  std::uint32_t fringeTable = 0, fringeLine = 0;
  std::uint32_t note = 0;
  std::uint32_t activity = 0, activityLink = 0, activityPrerequisite = 0, activityDelay = 0;
  std::uint32_t ledgerLine = 0, ledgerEntry = 0;
  std::map<std::string, std::uint32_t> journalEntries;  // by journal
  std::uint32_t apInvoice = 0, apDetail = 0, apPayment = 0, apDetailPayment = 0, apCheck = 20000;
  std::uint32_t arInvoice = 0, arReceipt = 0;
  std::uint32_t prDetail = 0, prTimeLine = 0;
  std::uint32_t purchaseOrder = 0, purchaseOrderLine = 0, purchaseOrderNumber = 5000;
  std::int32_t unpostedInvoice = 0;
  std::uint32_t unpostedBilling = 0;
  std::uint32_t unpostedReceipt = 0;
  std::uint32_t unpostedInvoiceLine = 0;
};

// Pay checks and time sheets: one per employee and pay day (or batch),
// whatever jobs the employee worked on.
class Payroll {
 public:
  struct Check {
    std::uint32_t transaction = 0;
    int employee = 0;
    std::int32_t payDay = 0;
    Cents gross = 0;
  };
  struct Timesheet {
    std::int32_t id = 0;
    int employee = 0;
    int batch = 0;
  };

  // The pay check of an employee's pay day, numbered on first use.
  Check& check(int employee, std::int32_t payDay);
  // The time sheet of an employee in an unposted batch, numbered on first use.
  std::int32_t timesheet(int batch, int employee);

  const std::vector<Check>& checks() const { return checks_; }
  const std::vector<Timesheet>& timesheets() const { return timesheets_; }

 private:
  std::vector<Check> checks_;
  std::map<std::pair<int, std::int32_t>, std::size_t> checkIndex_;
  std::vector<Timesheet> timesheets_;
  std::map<std::pair<int, int>, std::size_t> timesheetIndex_;
};

// The unposted batches every job's time sheets and invoices go into.
inline constexpr int kTimeBatch = 1;         // this week's time sheets
inline constexpr int kSupervisionBatch = 2;  // salaried supervision, kept and posted every week
inline constexpr int kInvoiceBatch = 1;      // invoices waiting for approval
inline constexpr int kRentalBatch = 2;       // monthly rentals, kept and posted every month
inline constexpr int kBillingBatch = 1;      // progress billings waiting for review
inline constexpr int kRetainerBatch = 2;     // monthly retainer billings, kept and posted every month
inline constexpr int kDepositBatch = 1;      // customers' cheques waiting to be deposited
inline constexpr int kStandingReceiptBatch = 2;  // monthly retainer payments, kept and posted every month

struct JobRecords {
  vlt::tables::JCHeaderRecord header;
  std::vector<vlt::tables::JCCostRecord> lines;
  std::vector<vlt::tables::JCPieceRecord> pieceRates;  // of some labour lines
  std::vector<vlt::tables::JCCOHRecord> changeOrders;
  std::vector<vlt::tables::JCCODRecord> changeOrderLines;
  std::vector<vlt::tables::JCPhaseRecord> phases;
  std::vector<vlt::tables::JCBillCodeRecord> billCodes;
  std::vector<vlt::tables::JCManagerRecord> managers;
  std::vector<vlt::tables::JCWageRecord> wages;
  std::vector<vlt::tables::JCEXCEPTRecord> exceptions;  // of its statement of compliance
  std::vector<vlt::tables::PRUnTablRecord> fringeTables;  // the job's own, with their lines
  std::vector<vlt::tables::PRUnDetRecord> fringeLines;
  std::vector<vlt::tables::NotesRecord> notes;
  std::vector<vlt::tables::GLTransRecord> ledger;
  std::vector<vlt::tables::APInvRecord> apInvoices;
  std::vector<vlt::tables::APDETAILRecord> apDetails;
  std::vector<vlt::tables::APINVPMTRecord> apPayments;
  std::vector<vlt::tables::APDETPMTRecord> apDetailPayments;
  std::vector<vlt::tables::APINVBRecord> unpostedInvoices;
  std::vector<vlt::tables::APDETBRecord> unpostedInvoiceLines;
  std::vector<vlt::tables::ARINVBRecord> unpostedBillings;
  std::vector<vlt::tables::ARRCPTBRecord> unpostedReceipts;
  std::vector<vlt::tables::ARInvRecord> arInvoices;
  std::vector<vlt::tables::ARRCPTRecord> arReceipts;
  std::vector<vlt::tables::PRDETAILRecord> payrollLines;
  std::vector<vlt::tables::PRTIMDETRecord> timeLines;
  std::vector<vlt::tables::POMasterRecord> purchaseOrders;
  std::vector<vlt::tables::PODetailRecord> purchaseOrderLines;
  // The schedule: activities, their links to budget lines, the order they
  // follow one another in and the delays change orders put on them.
  std::vector<vlt::tables::JCActRecord> activities;
  std::vector<vlt::tables::JCActLnkRecord> activityLinks;
  std::vector<vlt::tables::JCActPreRecord> activityPrerequisites;
  std::vector<vlt::tables::JCActCORecord> activityDelays;
};

// The job of the given 0-based index, drawn from its own stream of the seed.
JobRecords makeJob(int index, std::uint64_t seed, const Directory& directory, Numbering& numbers, Payroll& payroll);

// The job ID of the given 0-based index: every job ID of the company has
// six digits, the first job's is 100001.
std::string jobId(int index);

// Adds up the job's ledger into the stored figures of its budget lines and
// job record, and its open purchase-order lines into committed cost.
void jobFigures(JobRecords& job);

// Money and quantities as the tables hold them, and back: amounts in
// cents, quantities in hundredths (or ten-thousandths where a table keeps
// four places).
vlt::Decimal money(Cents cents);
vlt::Decimal hundredths(std::int64_t value);
vlt::Decimal tenThousandths(std::int64_t value);
// A stored amount or quantity in hundredths, rounded half away from zero.
std::int64_t hundredthsOf(const vlt::Decimal& value);

}  // namespace vltjc::demo
