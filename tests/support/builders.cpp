/*
 * Fills records with plain values that a test can insert, and opens tables on demand. The
 * constructors bind a builder to one table object through RecordBuilder and set keys and defaults;
 * the setters change the in-memory record and return the builder, so calls chain and the last one
 * wins. Nothing is written to a table until insert(), which goes through ensureOpen() first.
 * Budget lines are the hub: ledger, purchase, payables and payroll lines copy their job and cost
 * keys from one at construction, so those keys have to be final by then, though the budget line
 * itself need not be inserted yet.
 */
#include "support/builders.h"

namespace vlt::test {

using namespace vlt::tables;

void ensureOpen(vlt::data::FileBase& file) {
  if (file.isOpen()) return;
  // Zero means success; any other code becomes an exception, so insert() and rowCount() do not go
  // on with a table that failed to open.
  if (const int code = file.open())
    throw std::runtime_error(fmt::format("the test could not open {}: error {}", file.name(), code));
}

std::int64_t rowCount(vlt::data::FileBase& file) {
  ensureOpen(file);
  return file.records();
}

// ---- jobs and budget lines --------------------------------------------------

JobBuilder::JobBuilder(std::string jobId) : RecordBuilder(JCHeader) {
  // The ID is used twice, so it is copied here and not moved: aJob("J1") gets the name "Job J1"
  // until named() replaces it.
  record_.JobID = jobId;
  record_.JobName = "Job " + jobId;
}
JobBuilder& JobBuilder::named(std::string name) { return with(&JCHeaderRecord::JobName, std::move(name)); }
// Sets both figures, so the job starts with no difference between original and current contract.
// For a changed contract, follow it with with(&JCHeaderRecord::CurrentContract, ...); the other
// way round, this call would overwrite the change.
JobBuilder& JobBuilder::withContract(const Decimal& amount) {
  record_.OriginalContract = amount;
  record_.CurrentContract = amount;
  return *this;
}
JobBuilder& JobBuilder::withBilled(const Decimal& amount) { return with(&JCHeaderRecord::Billed, amount); }
JobBuilder& JobBuilder::withReceived(const Decimal& amount) { return with(&JCHeaderRecord::Received, amount); }
JobBuilder& JobBuilder::withRetained(const Decimal& amount) { return with(&JCHeaderRecord::Retained, amount); }
// The released amount is kept in RetentionReconciled; Retained is not reduced by it, so a test
// sets both figures as it wants them.
JobBuilder& JobBuilder::withRetentionReleased(const Decimal& amount) {
  return with(&JCHeaderRecord::RetentionReconciled, amount);
}
JobBuilder aJob(std::string jobId) { return JobBuilder(std::move(jobId)); }

BudgetLineBuilder::BudgetLineBuilder(std::string jobId, std::string costCode, std::string costType,
                                     std::string groupCode)
    : RecordBuilder(JCCost) {
  record_.JobID = jobId;
  record_.CostCode = costCode;
  record_.CostType = costType;
  record_.GroupCode = groupCode;
  // Built from the fields just assigned, not from the arguments, so the four assignments above
  // must come first. Padding each part keeps the parts at fixed positions in the ID. It is
  // computed only here: changing JobID or CostCode later through with() leaves RecordID and
  // EntryMask as they were.
  record_.RecordID =
      record_.JobID.padded() + record_.CostCode.padded() + record_.CostType.padded() + record_.GroupCode.padded();
  // The same parts without the job and without padding: code "100", type "L" and an empty group
  // give "100L".
  record_.EntryMask = record_.CostCode.str() + record_.CostType.str() + record_.GroupCode.str();
}
// Original and current move together; a test that needs a budget change sets CurrentBudget through
// with() after this call.
BudgetLineBuilder& BudgetLineBuilder::withBudget(const Decimal& amount) {
  record_.OriginalBudget = amount;
  record_.CurrentBudget = amount;
  return *this;
}
BudgetLineBuilder& BudgetLineBuilder::withUnitBudget(const Decimal& units) {
  record_.OriginalUnitBudget = units;
  record_.CurrentUnitBudget = units;
  return *this;
}
BudgetLineBuilder& BudgetLineBuilder::withCostToDate(const Decimal& amount) {
  return with(&JCCostRecord::CostToDate, amount);
}
BudgetLineBuilder& BudgetLineBuilder::withUnitsToDate(const Decimal& units) {
  return with(&JCCostRecord::UnitsToDate, units);
}
BudgetLineBuilder& BudgetLineBuilder::withCommitted(const Decimal& amount) {
  return with(&JCCostRecord::CommittedCosts, amount);
}
BudgetLineBuilder& BudgetLineBuilder::withPercentComplete(double percent) {
  return with(&JCCostRecord::PercentComplete, percent);
}
BudgetLineBuilder& BudgetLineBuilder::withInstalledUnits(const Decimal& units) {
  return with(&JCCostRecord::InstalledUnits, units);
}
BudgetLineBuilder& BudgetLineBuilder::withBillingRevenue(const Decimal& amount) {
  return with(&JCCostRecord::BillingRevenue, amount);
}
BudgetLineBuilder& BudgetLineBuilder::withQuantitySource(std::string source) {
  return with(&JCCostRecord::QuantitySource, std::move(source));
}
// The two reported figures are easy to swap: cost at completion goes to CostToCompleteReported,
// while the setter below writes cost to complete to AddlCostToCompleteReported.
BudgetLineBuilder& BudgetLineBuilder::withReportedCostAtCompletion(const Decimal& amount) {
  return with(&JCCostRecord::CostToCompleteReported, amount);
}
BudgetLineBuilder& BudgetLineBuilder::withReportedCostToComplete(const Decimal& amount) {
  return with(&JCCostRecord::AddlCostToCompleteReported, amount);
}
BudgetLineBuilder aBudgetLine(std::string jobId, std::string costCode, std::string costType, std::string groupCode) {
  return BudgetLineBuilder(std::move(jobId), std::move(costCode), std::move(costType), std::move(groupCode));
}

// ---- the ledger -------------------------------------------------------------

LedgerLineBuilder::LedgerLineBuilder() : RecordBuilder(GLTrans) {
  // Defaults shared by both ways to make a ledger line. The constructor is private, so a caller
  // has to start from a budget line or from incomeOf().
  record_.SubsidiaryID = "J";
  record_.JournalID = "J/C";
  record_.CreditDebit = "D";
  record_.Posted = 1;
}
// Delegates first, so the defaults are in place before the keys are copied. The ledger line
// carries the budget line's keys in two forms: RecordID as SubsidiaryCode and EntryMask as
// CodeTypeGroup, beside the separate fields. These are copies; later changes to the budget line do
// not reach it.
LedgerLineBuilder::LedgerLineBuilder(const JCCostRecord& line) : LedgerLineBuilder() {
  record_.SubsidiaryCode = line.RecordID;
  record_.JobID = line.JobID;
  record_.CostCode = line.CostCode;
  record_.CostType = line.CostType;
  record_.GroupCode = line.GroupCode;
  record_.CodeTypeGroup = line.EntryMask;
}
// Belongs to a job but to no budget line, so cost type, group, SubsidiaryCode and CodeTypeGroup
// keep their initial values. Subsidiary "J", the debit side and the posted flag still come from
// the private constructor; an income test normally goes on to call credit().
LedgerLineBuilder LedgerLineBuilder::incomeOf(std::string jobId) {
  LedgerLineBuilder line;
  line.record_.JobID = jobId;
  line.record_.CostCode = "0000";
  line.record_.JournalID = "S/J";
  return line;
}
// Side and amount are set together and the amount is stored as given, without a sign change. A
// later call replaces the earlier one: debit(250) followed by credit(50) leaves a single credit of
// 50, not a net debit of 200.
LedgerLineBuilder& LedgerLineBuilder::debit(const Decimal& amount) {
  record_.CreditDebit = "D";
  record_.Amount = amount;
  return *this;
}
LedgerLineBuilder& LedgerLineBuilder::credit(const Decimal& amount) {
  record_.CreditDebit = "C";
  record_.Amount = amount;
  return *this;
}
LedgerLineBuilder& LedgerLineBuilder::units(const Decimal& quantity) {
  return with(&GLTransRecord::SubsidiaryQuantity, quantity);
}
LedgerLineBuilder& LedgerLineBuilder::on(std::int32_t date) { return with(&GLTransRecord::TransDate, date); }
// The ledger's period is set as a Decimal, whereas the receivables and payables builders below
// cast theirs to a 16-bit integer.
LedgerLineBuilder& LedgerLineBuilder::inPeriod(int period) {
  return with(&GLTransRecord::FiscalPeriod, Decimal(period));
}
// Undoes the Posted = 1 that ledger lines start with.
LedgerLineBuilder& LedgerLineBuilder::unposted() { return with(&GLTransRecord::Posted, 0); }
LedgerLineBuilder& LedgerLineBuilder::asBilling() { return with(&GLTransRecord::JobBilling, 1); }
LedgerLineBuilder& LedgerLineBuilder::inJournal(std::string journal) {
  return with(&GLTransRecord::JournalID, std::move(journal));
}
LedgerLineBuilder& LedgerLineBuilder::forInvoice(std::uint32_t arInvoiceId) {
  return with(&GLTransRecord::ARInvoiceID, arInvoiceId);
}
LedgerLineBuilder& LedgerLineBuilder::inSubsidiary(std::string subsidiary) {
  return with(&GLTransRecord::SubsidiaryID, std::move(subsidiary));
}
// Reads the builder's in-memory record, so the budget line may be inserted before, after or not at
// all.
LedgerLineBuilder aLedgerLine(const BudgetLineBuilder& line) { return LedgerLineBuilder(line.record()); }
LedgerLineBuilder anIncomeLine(std::string jobId) { return LedgerLineBuilder::incomeOf(std::move(jobId)); }

// ---- definitions and settings -----------------------------------------------

DefinitionBuilder::DefinitionBuilder() : RecordBuilder(JCLimits) {
  record_.REPORT = "Analysis Report";
  // The letter is kept as its character code, so 'A' is stored as 65; letter() casts for the same
  // reason.
  record_.ANALYSISTYPE = 'A';
}
DefinitionBuilder& DefinitionBuilder::ofKind(std::string kind) {
  return with(&JCLimitsRecord::REPORT, std::move(kind));
}
DefinitionBuilder& DefinitionBuilder::letter(char letter) {
  return with(&JCLimitsRecord::ANALYSISTYPE, static_cast<std::uint8_t>(letter));
}
// Raises the selection flag along with the range, so a test cannot set one and forget the other.
// The ends are stored as given, without a check of their order. periods() has its own flag:
// calling both leaves both selections on.
DefinitionBuilder& DefinitionBuilder::dates(std::int32_t from, std::int32_t to) {
  record_.SELECTEDDATES = 1;
  record_.DATEFROM = from;
  record_.DATETO = to;
  return *this;
}
DefinitionBuilder& DefinitionBuilder::periods(int from, int to) {
  record_.SELECTEDFP = 1;
  record_.FPFROM = Decimal(from);
  record_.FPTO = Decimal(to);
  return *this;
}
DefinitionBuilder aDefinition() { return DefinitionBuilder(); }

// Only the company name is filled in; the method, tolerance and flags keep their initial values
// until a setter is called.
SettingsBuilder::SettingsBuilder() : RecordBuilder(Systems) { record_.CompanyName = "Test Company"; }
SettingsBuilder& SettingsBuilder::method(int fieldReportMethod) {
  return with(&SystemsRecord::FieldReportMethod, Decimal(fieldReportMethod));
}
SettingsBuilder& SettingsBuilder::tolerance(int percent) {
  return with(&SystemsRecord::CompletionTolerance, Decimal(percent));
}
// This flag and the next can only be switched on here; with(..., 0) switches one off again.
SettingsBuilder& SettingsBuilder::fieldReportQuantities() { return with(&SystemsRecord::FieldReportQuantities, 1); }
SettingsBuilder& SettingsBuilder::subcontractCommitFromBudget() {
  return with(&SystemsRecord::SubcontractCommitFromBudget, 1);
}
SettingsBuilder companySettings() { return SettingsBuilder(); }

// ---- receivables and purchasing -----------------------------------------------

ARInvoiceBuilder::ARInvoiceBuilder(std::string jobId) : RecordBuilder(ARInv) { record_.JobID = jobId; }
ARInvoiceBuilder& ARInvoiceBuilder::dated(std::int32_t date) { return with(&ARInvRecord::InvoiceDate, date); }
ARInvoiceBuilder& ARInvoiceBuilder::inPeriod(int period) {
  // The cast keeps the low 16 bits, so a period is expected to lie within 0 to 65535.
  return with(&ARInvRecord::FiscalPeriod, static_cast<std::uint16_t>(period));
}
// Status 3 marks the invoice as voided; its amounts are left alone.
ARInvoiceBuilder& ARInvoiceBuilder::voided() { return with(&ARInvRecord::Status, 3); }
// Stores three independent amounts. Nothing is derived or checked between them, so a test can set
// up any mix, such as 100 retained, 60 paid and 40 reconciled.
ARInvoiceBuilder& ARInvoiceBuilder::withRetention(const Decimal& retained, const Decimal& paid,
                                                  const Decimal& reconciled) {
  record_.Retention = retained;
  record_.RetentionPaid = paid;
  record_.RetentionReconciled = reconciled;
  return *this;
}
ARInvoiceBuilder anARInvoice(std::string jobId) { return ARInvoiceBuilder(std::move(jobId)); }

PurchaseOrderBuilder::PurchaseOrderBuilder(std::string jobId) : RecordBuilder(POMaster) {
  record_.JobID = jobId;
  // The order's status is text, unlike the numeric status of its lines below.
  record_.Status = "1";
}
PurchaseOrderBuilder& PurchaseOrderBuilder::issued(std::int32_t date) { return with(&POMasterRecord::IssueDate, date); }
PurchaseOrderBuilder aPurchaseOrder(std::string jobId) { return PurchaseOrderBuilder(std::move(jobId)); }

// poId should come from the record that the order's insert() returned, since auto-numbered IDs are
// filled in only there.
PurchaseLineBuilder::PurchaseLineBuilder(std::uint32_t poId, const BudgetLineBuilder& line) : RecordBuilder(PODetail) {
  record_.POID = poId;
  record_.JobID = line.jobId();
  // CostCode receives the whole entry mask, such as "100L", and not the budget line's bare cost
  // code. The payables and time-sheet builders do the same.
  record_.CostCode = line.entryMask();
  record_.DistributionType = "Job";
}
// Both amounts are written on each call. As applied defaults to zero, amount(500, 200) followed by
// amount(600) leaves nothing applied.
PurchaseLineBuilder& PurchaseLineBuilder::amount(const Decimal& ordered, const Decimal& applied) {
  record_.Amount = ordered;
  record_.AppliedAmount = applied;
  return *this;
}
PurchaseLineBuilder& PurchaseLineBuilder::status(int status) {
  return with(&PODetailRecord::Status, static_cast<std::uint8_t>(status));
}
PurchaseLineBuilder aPurchaseLine(std::uint32_t poId, const BudgetLineBuilder& line) {
  return PurchaseLineBuilder(poId, line);
}

// ---- payables -----------------------------------------------------------------

APInvoiceBuilder::APInvoiceBuilder(std::string invoiceType, const BudgetLineBuilder& line) : RecordBuilder(APInv) {
  record_.InvoiceType = invoiceType;
  record_.JobID = line.jobId();
  record_.CostCode = line.entryMask();
}
// An omitted discount is written as zero, so a second call without it clears an earlier discount.
APInvoiceBuilder& APInvoiceBuilder::amount(const Decimal& amount, const Decimal& discount) {
  record_.Amount = amount;
  record_.DiscountAmount = discount;
  return *this;
}
APInvoiceBuilder& APInvoiceBuilder::dated(std::int32_t date) { return with(&APInvRecord::InvoiceDate, date); }
APInvoiceBuilder& APInvoiceBuilder::inPeriod(int period) {
  return with(&APInvRecord::FiscalPeriod, static_cast<std::uint16_t>(period));
}
APInvoiceBuilder anAPInvoice(std::string invoiceType, const BudgetLineBuilder& line) {
  return APInvoiceBuilder(std::move(invoiceType), line);
}

// Linked to its invoice by ID alone; job and cost code are not repeated here. For several payments
// of one invoice, use check() to tell them apart.
APPaymentBuilder::APPaymentBuilder(std::uint32_t invoiceId) : RecordBuilder(APINVPMT) {
  record_.InvoiceID = invoiceId;
  record_.CheckNo = 1;
}
APPaymentBuilder& APPaymentBuilder::paid(const Decimal& amount) { return with(&APINVPMTRecord::AmountPaid, amount); }
APPaymentBuilder& APPaymentBuilder::check(std::uint32_t checkNo) { return with(&APINVPMTRecord::CheckNo, checkNo); }
APPaymentBuilder& APPaymentBuilder::dated(std::int32_t date) { return with(&APINVPMTRecord::PaymentDate, date); }
APPaymentBuilder& APPaymentBuilder::inPeriod(int period) {
  return with(&APINVPMTRecord::FiscalPeriod, static_cast<std::uint16_t>(period));
}
APPaymentBuilder anAPPayment(std::uint32_t invoiceId) { return APPaymentBuilder(invoiceId); }

APDetailBuilder::APDetailBuilder(std::uint32_t invoiceId, const BudgetLineBuilder& line) : RecordBuilder(APDETAIL) {
  record_.InvoiceID = invoiceId;
  record_.DetailType = "Job";
  record_.JobID = line.jobId();
  record_.CostCode = line.entryMask();
}
APDetailBuilder& APDetailBuilder::amount(const Decimal& amount) { return with(&APDETAILRecord::Amount, amount); }
// Changes only the type; the job and cost code taken from the budget line stay filled in.
APDetailBuilder& APDetailBuilder::ofType(std::string detailType) {
  return with(&APDETAILRecord::DetailType, std::move(detailType));
}
APDetailBuilder anAPDetail(std::uint32_t invoiceId, const BudgetLineBuilder& line) {
  return APDetailBuilder(invoiceId, line);
}

// ---- payroll ------------------------------------------------------------------

TimeSheetLineBuilder::TimeSheetLineBuilder(std::int32_t timesheetId, const BudgetLineBuilder& line)
    : RecordBuilder(PRTIMDET) {
  record_.TimesheetID = timesheetId;
  record_.DetailType = "Job";
  record_.JobID = line.jobId();
  record_.CostCode = line.entryMask();
}
// Omitted overtime and premium are written as zero. Pay and hours are not tied together: pay(200)
// leaves the hours untouched, so a test that needs both calls both.
TimeSheetLineBuilder& TimeSheetLineBuilder::pay(const Decimal& regular, const Decimal& overtime,
                                                const Decimal& premium) {
  record_.RegPay = regular;
  record_.OTPay = overtime;
  record_.PTPay = premium;
  return *this;
}
TimeSheetLineBuilder& TimeSheetLineBuilder::hours(const Decimal& regular, const Decimal& overtime,
                                                  const Decimal& premium) {
  record_.RegHours = regular;
  record_.OTHours = overtime;
  record_.PTHours = premium;
  return *this;
}
TimeSheetLineBuilder aTimeSheetLine(std::int32_t timesheetId, const BudgetLineBuilder& line) {
  return TimeSheetLineBuilder(timesheetId, line);
}

PayrollDetailBuilder::PayrollDetailBuilder(std::uint32_t transId, const BudgetLineBuilder& line)
    : RecordBuilder(PRDETAIL) {
  record_.TransID = transId;
  record_.DetailType = "Job";
  record_.JobID = line.jobId();
  const JCCostRecord& budget = line.record();
  // Unlike the other lines, which store the entry mask, this one stores code, type and group each
  // padded: the budget line's RecordID without its job part. Using entryMask() here would shift
  // type and group whenever a part is shorter than its field.
  record_.CostCode = budget.CostCode.padded() + budget.CostType.padded() + budget.GroupCode.padded();
}
PayrollDetailBuilder& PayrollDetailBuilder::gross(const Decimal& amount) {
  return with(&PRDETAILRecord::GrossAmount, amount);
}
PayrollDetailBuilder& PayrollDetailBuilder::dated(std::int32_t date) { return with(&PRDETAILRecord::Date, date); }
PayrollDetailBuilder aPayrollDetail(std::uint32_t transId, const BudgetLineBuilder& line) {
  return PayrollDetailBuilder(transId, line);
}

}  // namespace vlt::test
