// Record builders for tests: a record of the suite's tables with plain
// defaults, changed by named setters, written through the thread's file
// manager.
//
//   aJob("J1").withContract(100000_d).insert();
//   auto line = aBudgetLine("J1", "100", "L").withBudget(1000_d);
//   line.insert();
//   aLedgerLine(line).debit(250_d).units(10_d).on(vlt::date(3, 1, 2024)).insert();
//   aRow(APBATCH).with(&APBATCHRecord::Repeating, 1).insert();
//
// with(&Record::Field, value) sets any field, so a test never needs a setter
// written for it. insert() opens the table when it is not open, writes the
// record and returns it as stored (auto-numbered IDs filled in); a failure
// throws, so a test never runs on a fixture that is not there. Builders
// hold a copy of their record: one can be inserted twice, or changed and
// inserted again.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/decimal.h"

namespace vlt::test {

// Opens the thread's file manager when needed; throws when it cannot.
void ensureOpen(vlt::data::FileBase& file);

// How many rows the file holds, opened when needed.
std::int64_t rowCount(vlt::data::FileBase& file);

template <class FileT, class Derived>
class RecordBuilder {
 public:
  using Record = typename FileT::Record;

  template <class M, class V>
  Derived& with(M Record::*field, V&& value) {
    record_.*field = std::forward<V>(value);
    return static_cast<Derived&>(*this);
  }

  const Record& record() const { return record_; }

  Record insert() const {
    ensureOpen(*file_);
    file_->record = record_;
    if (const int code = file_->insert())
      throw std::runtime_error(fmt::format("the test could not insert into {}: error {}", file_->name(), code));
    return file_->record;
  }

 protected:
  explicit RecordBuilder(FileT& file) : file_(&file) {}
  Record record_{};

 private:
  FileT* file_;
};

// Any record, by with() alone.
template <class FileT>
class Row : public RecordBuilder<FileT, Row<FileT>> {
 public:
  explicit Row(FileT& file) : RecordBuilder<FileT, Row<FileT>>(file) {}
};

template <class FileT>
Row<FileT> aRow(FileT& file) {
  return Row<FileT>(file);
}

class JobBuilder : public RecordBuilder<vlt::tables::JCHeaderFile, JobBuilder> {
 public:
  explicit JobBuilder(std::string jobId);
  JobBuilder& named(std::string name);
  JobBuilder& withContract(const Decimal& amount);  // original and current
  JobBuilder& withBilled(const Decimal& amount);
  JobBuilder& withReceived(const Decimal& amount);
  JobBuilder& withRetained(const Decimal& amount);
  JobBuilder& withRetentionReleased(const Decimal& amount);
};
JobBuilder aJob(std::string jobId = "JOB1");

// A budget line of a job: record ID and entry mask follow from job, code,
// type and group.
class BudgetLineBuilder : public RecordBuilder<vlt::tables::JCCostFile, BudgetLineBuilder> {
 public:
  BudgetLineBuilder(std::string jobId, std::string costCode, std::string costType, std::string groupCode);
  BudgetLineBuilder& withBudget(const Decimal& amount);  // original and current
  BudgetLineBuilder& withUnitBudget(const Decimal& units);
  BudgetLineBuilder& withCostToDate(const Decimal& amount);
  BudgetLineBuilder& withUnitsToDate(const Decimal& units);
  BudgetLineBuilder& withCommitted(const Decimal& amount);
  BudgetLineBuilder& withPercentComplete(double percent);
  BudgetLineBuilder& withInstalledUnits(const Decimal& units);
  BudgetLineBuilder& withBillingRevenue(const Decimal& amount);
  BudgetLineBuilder& withQuantitySource(std::string source);
  BudgetLineBuilder& withReportedCostAtCompletion(const Decimal& amount);
  BudgetLineBuilder& withReportedCostToComplete(const Decimal& amount);

  std::string recordId() const { return record_.RecordID.padded(); }
  std::string entryMask() const { return record_.EntryMask.str(); }
  std::string jobId() const { return record_.JobID.str(); }
};
BudgetLineBuilder aBudgetLine(std::string jobId, std::string costCode, std::string costType,
                              std::string groupCode = "");

// A posted job-cost ledger line of a budget line, a debit of 0 in journal
// "J/C" until told otherwise.
class LedgerLineBuilder : public RecordBuilder<vlt::tables::GLTransFile, LedgerLineBuilder> {
 public:
  explicit LedgerLineBuilder(const vlt::tables::JCCostRecord& line);
  // An income line of a job (cost code "0000"), in journal "S/J".
  static LedgerLineBuilder incomeOf(std::string jobId);

  LedgerLineBuilder& debit(const Decimal& amount);
  LedgerLineBuilder& credit(const Decimal& amount);
  LedgerLineBuilder& units(const Decimal& quantity);
  LedgerLineBuilder& on(std::int32_t date);
  LedgerLineBuilder& inPeriod(int period);
  LedgerLineBuilder& unposted();
  LedgerLineBuilder& asBilling();
  LedgerLineBuilder& inJournal(std::string journal);
  LedgerLineBuilder& forInvoice(std::uint32_t arInvoiceId);
  LedgerLineBuilder& inSubsidiary(std::string subsidiary);

 private:
  LedgerLineBuilder();
};
LedgerLineBuilder aLedgerLine(const BudgetLineBuilder& line);
LedgerLineBuilder anIncomeLine(std::string jobId);

// A saved definition: kind "Analysis Report" with letter "A" unless told.
class DefinitionBuilder : public RecordBuilder<vlt::tables::JCLimitsFile, DefinitionBuilder> {
 public:
  DefinitionBuilder();
  DefinitionBuilder& ofKind(std::string kind);
  DefinitionBuilder& letter(char letter);
  DefinitionBuilder& dates(std::int32_t from, std::int32_t to);
  DefinitionBuilder& periods(int from, int to);
};
DefinitionBuilder aDefinition();

// The company settings record.
class SettingsBuilder : public RecordBuilder<vlt::tables::SystemsFile, SettingsBuilder> {
 public:
  SettingsBuilder();
  SettingsBuilder& method(int fieldReportMethod);
  SettingsBuilder& tolerance(int percent);
  SettingsBuilder& fieldReportQuantities();
  SettingsBuilder& subcontractCommitFromBudget();
};
SettingsBuilder companySettings();

// A posted receivables invoice of a job.
class ARInvoiceBuilder : public RecordBuilder<vlt::tables::ARInvFile, ARInvoiceBuilder> {
 public:
  explicit ARInvoiceBuilder(std::string jobId);
  ARInvoiceBuilder& dated(std::int32_t date);
  ARInvoiceBuilder& inPeriod(int period);
  ARInvoiceBuilder& voided();
  ARInvoiceBuilder& withRetention(const Decimal& retained, const Decimal& paid, const Decimal& reconciled);
};
ARInvoiceBuilder anARInvoice(std::string jobId);

// A purchase order and one open line of it charged to a budget line.
class PurchaseOrderBuilder : public RecordBuilder<vlt::tables::POMasterFile, PurchaseOrderBuilder> {
 public:
  explicit PurchaseOrderBuilder(std::string jobId);
  PurchaseOrderBuilder& issued(std::int32_t date);
};
PurchaseOrderBuilder aPurchaseOrder(std::string jobId);

class PurchaseLineBuilder : public RecordBuilder<vlt::tables::PODetailFile, PurchaseLineBuilder> {
 public:
  PurchaseLineBuilder(std::uint32_t poId, const BudgetLineBuilder& line);
  PurchaseLineBuilder& amount(const Decimal& ordered, const Decimal& applied = Decimal());
  PurchaseLineBuilder& status(int status);
};
PurchaseLineBuilder aPurchaseLine(std::uint32_t poId, const BudgetLineBuilder& line);

// A posted payables invoice of a job, charged to a budget line's entry mask.
class APInvoiceBuilder : public RecordBuilder<vlt::tables::APInvFile, APInvoiceBuilder> {
 public:
  APInvoiceBuilder(std::string invoiceType, const BudgetLineBuilder& line);
  APInvoiceBuilder& amount(const Decimal& amount, const Decimal& discount = Decimal());
  APInvoiceBuilder& dated(std::int32_t date);
  APInvoiceBuilder& inPeriod(int period);
};
APInvoiceBuilder anAPInvoice(std::string invoiceType, const BudgetLineBuilder& line);

// A payment of a posted payables invoice (check number 1 unless told).
class APPaymentBuilder : public RecordBuilder<vlt::tables::APINVPMTFile, APPaymentBuilder> {
 public:
  explicit APPaymentBuilder(std::uint32_t invoiceId);
  APPaymentBuilder& paid(const Decimal& amount);
  APPaymentBuilder& check(std::uint32_t checkNo);
  APPaymentBuilder& dated(std::int32_t date);
  APPaymentBuilder& inPeriod(int period);
};
APPaymentBuilder anAPPayment(std::uint32_t invoiceId);

// A distribution line ("Job") of a posted payables invoice.
class APDetailBuilder : public RecordBuilder<vlt::tables::APDETAILFile, APDetailBuilder> {
 public:
  APDetailBuilder(std::uint32_t invoiceId, const BudgetLineBuilder& line);
  APDetailBuilder& amount(const Decimal& amount);
  APDetailBuilder& ofType(std::string detailType);
};
APDetailBuilder anAPDetail(std::uint32_t invoiceId, const BudgetLineBuilder& line);

// A time-sheet line ("Job") of a budget line in an unposted payroll batch.
class TimeSheetLineBuilder : public RecordBuilder<vlt::tables::PRTIMDETFile, TimeSheetLineBuilder> {
 public:
  TimeSheetLineBuilder(std::int32_t timesheetId, const BudgetLineBuilder& line);
  TimeSheetLineBuilder& pay(const Decimal& regular, const Decimal& overtime = Decimal(),
                            const Decimal& premium = Decimal());
  TimeSheetLineBuilder& hours(const Decimal& regular, const Decimal& overtime = Decimal(),
                              const Decimal& premium = Decimal());
};
TimeSheetLineBuilder aTimeSheetLine(std::int32_t timesheetId, const BudgetLineBuilder& line);

// A payroll distribution line ("Job") of a budget line.
class PayrollDetailBuilder : public RecordBuilder<vlt::tables::PRDETAILFile, PayrollDetailBuilder> {
 public:
  PayrollDetailBuilder(std::uint32_t transId, const BudgetLineBuilder& line);
  PayrollDetailBuilder& gross(const Decimal& amount);
  PayrollDetailBuilder& dated(std::int32_t date);
};
PayrollDetailBuilder aPayrollDetail(std::uint32_t transId, const BudgetLineBuilder& line);

}  // namespace vlt::test
