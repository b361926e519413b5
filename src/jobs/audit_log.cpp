/*
 * Writes rows to the user activity log and makes the texts that go into them. The two sides are
 * separate: the text functions only read the records passed in and return strings, which a caller
 * then hands to AuditLog::write one at a time. An AuditLog reads the logging switch, user, date
 * and time when it is constructed, so later changes to them do not reach it. Job changes are found
 * by comparing stored values, change-order changes by comparing the finished texts.
 */
#include "jobs/audit_log.h"

#include <fmt/format.h>

#include <utility>

#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/write_record.h"
#include "jobs/job_rules.h"

namespace vltjc {

using vlt::tables::JCHeaderRecord;

namespace {

constexpr std::uint8_t kLogActivity = 2;

// The picture has a fixed width and pads short amounts with blanks; trimming them lets the amount
// sit tight in the sentence.
std::string auditAmount(const vlt::Decimal& amount) {
  return std::string(vlt::trimmed(vlt::formatNumber(amount, "@n-20.2").value()));
}

// The order matters: left first moves the padding behind the number, where clip can then drop it.
std::string changeOrderAmount(const vlt::Decimal& amount) {
  return vlt::clip(vlt::left(vlt::formatNumber(amount, "@n-19.2").value()));
}

std::string auditDate(std::int32_t date) { return vlt::formatDate(date, "@d1").value(); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Walks the table's own field definitions, so a field added to the table is compared without a
// change here.
bool sameRecord(const JCHeaderRecord& a, const JCHeaderRecord& b) {
  for (const vlt::data::FieldDef& field : vlt::tables::JCHeaderTable::def().fields)
    if (!(field.access->get(&a) == field.access->get(&b))) return false;
  return true;
}

}  // namespace

AuditLog::AuditLog(std::string_view area)
    : enabled_(vlt::suite::GLO::LOGUSERACTIVITY() == kLogActivity),
      userId_(vlt::suite::USERID().str()),
      date_(vlt::today()),
      time_(vlt::clock()),
      area_(area) {}

// Returns 0 both when the row was written and when logging is off, so 0 does not prove that a row
// exists. With logging off the table is not even opened.
int AuditLog::write(std::string_view description) {
  using vlt::tables::USERLOG;
  using vlt::tables::USL;
  if (!enabled_) return 0;
  if (const int code = USERLOG.ensureOpen()) return code;
  // Clears the shared record buffer first, so fields not set below do not keep values from an
  // earlier row. Anything a caller had left in that buffer is lost.
  USERLOG.clear();
  USL.UserID = userId_;
  USL.Date = date_;
  USL.Time = time_;
  USL.Area = area_;
  USL.Description = description;  // the field keeps its first 100 characters
  return vlt::ui::writeRecord(USERLOG, true, {});
}

std::string addedJobText(const JCHeaderRecord& job) {
  return "Added job (" + vlt::clip(job.JobID.str()) + ") " + job.JobName.str();
}

std::vector<std::string> changedJobTexts(const JCHeaderRecord& before, const JCHeaderRecord& after) {
  std::vector<std::string> rows;
  // The ID after the change heads the rows. A changed ID has no row of its own; if nothing tracked
  // changed with it, it leads to the general row at the end.
  const std::string job = "Job " + vlt::clip(after.JobID.str());
  // Adds a row without comparing anything, so its callers must test for a change first. A result
  // reads "Job 1001: Changed City from Reno to Boise".
  auto text = [&](const char* what, const std::string& from, const std::string& to) {
    rows.push_back(job + ": Changed " + what + " from " + from + " to " + to);
  };
  // Compares the clipped texts, so a difference in trailing blanks alone gives no row.
  auto textField = [&](const char* what, const auto& from, const auto& to) {
    if (vlt::clip(from.str()) != vlt::clip(to.str())) text(what, vlt::clip(from.str()), vlt::clip(to.str()));
  };
  // Compares the amounts themselves; they are formatted only for the row.
  auto amount = [&](const char* what, const auto& from, const auto& to) {
    if (from.value() != to.value()) text(what, auditAmount(from.value()), auditAmount(to.value()));
  };
  auto date = [&](const char* what, std::int32_t from, std::int32_t to) {
    if (from != to) text(what, auditDate(from), auditDate(to));
  };

  textField("Job Name", before.JobName, after.JobName);
  amount("Original Contract", before.OriginalContract, after.OriginalContract);
  amount("Current Contract", before.CurrentContract, after.CurrentContract);
  amount("Amount Billed", before.Billed, after.Billed);
  amount("Amount Received", before.Received, after.Received);
  amount("Amount Retained", before.Retained, after.Retained);
  // The wording follows from the old value alone, since the two are known to differ: from 1 to 0
  // reads "Marked Job Inactive", from 0 to 1 "Marked Job Active".
  if (before.Active != after.Active)
    rows.push_back(job + (before.Active == 1 ? ": Marked Job Inactive" : ": Marked Job Active"));
  if (before.CustomerID != after.CustomerID)
    text("Customer ID", std::to_string(before.CustomerID), std::to_string(after.CustomerID));
  textField("Income Account", before.IncomeControl, after.IncomeControl);
  textField("Address", before.Address, after.Address);
  textField("Address 2", before.Address2, after.Address2);
  textField("City", before.City, after.City);
  textField("State", before.State, after.State);
  textField("Zip code", before.Zip, after.Zip);
  date("Construction Start Date", before.BeginConstDate, after.BeginConstDate);
  date("Estimated Completion Date", before.EstimatedCompletionDate, after.EstimatedCompletionDate);
  date("Substantial Completion Date", before.SubstantialCompletionDate, after.SubstantialCompletionDate);
  date("Completion Date", before.CompletionDate, after.CompletionDate);
  // Again told from the old value: a job that was certified, with 1, is now set to FALSE.
  if (before.CertifiedJob != after.CertifiedJob)
    rows.push_back(job + ": Set \"Certified Job\"" + (before.CertifiedJob == 1 ? " to FALSE" : " to TRUE"));
  textField("Department", before.DepartmentID, after.DepartmentID);
  textField("Classification", before.Classification, after.Classification);
  // The stored codes decide whether there is a row; the labels are looked up only for its wording.
  if (before.BillingType != after.BillingType)
    rows.push_back(job + ": Changed Billing Type from " + quoted(billingTypeLabel(before.BillingType.str())) +
                   " to " + quoted(billingTypeLabel(after.BillingType.str())));
  if (before.Category != after.Category)
    rows.push_back(job + ": Changed Category from " + quoted(categoryLabel(before.Category.str())) + " to " +
                   quoted(categoryLabel(after.Category.str())));

  // The full comparison runs only when no tracked field gave a row. An identical record leaves the
  // list empty, so the caller has nothing to write.
  if (rows.empty() && !sameRecord(before, after))
    rows.push_back("Changed job (" + vlt::clip(after.JobID.str()) + ") " + after.JobName.str());
  return rows;
}

std::string addedChangeOrderText(const vlt::tables::JCCOHRecord& order) {
  using vlt::clip;
  std::string text = "Inserted " + clip(order.Status.str()) + " Change Order: Job " + clip(order.JobID.str()) +
                     ", CO: " + clip(order.ChangeOrderID.str()) + ", Description: " + clip(order.Description.str());
  // The order of this list is the order of preference. With 500 approved and 700 requested, only
  // the approved amount is logged; with all three at zero the text ends after the description.
  const std::pair<const char*, vlt::Decimal> amounts[] = {{", Approved Amount: ", order.ApprovedAmt.value()},
                                                          {", Requested Amount: ", order.RequestedAmt.value()},
                                                          {", Budget Change Amount: ", order.BudgetAmt.value()}};
  for (const auto& [label, amount] : amounts)
    if (amount != vlt::Decimal()) return text + label + changeOrderAmount(amount);
  return text;
}

std::vector<std::string> changedChangeOrderTexts(const vlt::tables::JCCOHRecord& before,
                                                 const vlt::tables::JCCOHRecord& after) {
  using vlt::clip;
  std::vector<std::string> rows;
  const std::string order = "Job " + clip(after.JobID.str()) + ", Change Order " + clip(after.ChangeOrderID.str());
  // Compares the texts as they would be printed, unlike the job rows. Two amounts that format
  // alike therefore give no row, and a row always shows two different values.
  auto row = [&](const char* what, const std::string& from, const std::string& to) {
    if (from != to) rows.push_back(order + "; Changed " + what + " from " + from + " to " + to);
  };
  // Since the rows are headed by the new ID, this one is the link to the old: "Job 100, Change
  // Order 2; Changed Change Order ID from 1 to 2".
  row("Change Order ID", clip(before.ChangeOrderID.str()), clip(after.ChangeOrderID.str()));
  row("Status", clip(before.Status.str()), clip(after.Status.str()));
  row("Description", clip(before.Description.str()), clip(after.Description.str()));
  row("Origination Date", auditDate(before.OriginationDate), auditDate(after.OriginationDate));
  row("A/E Submission Date", auditDate(before.AEDate), auditDate(after.AEDate));
  row("Response Needed Date", auditDate(before.ResponseNeededDate), auditDate(after.ResponseNeededDate));
  row("A/E Response Date", auditDate(before.ResponseRecvdDate), auditDate(after.ResponseRecvdDate));
  row("Requested Amount", changeOrderAmount(before.RequestedAmt.value()), changeOrderAmount(after.RequestedAmt.value()));
  row("Approved Amount", changeOrderAmount(before.ApprovedAmt.value()), changeOrderAmount(after.ApprovedAmt.value()));
  row("Total Cost", changeOrderAmount(before.BudgetAmt.value()), changeOrderAmount(after.BudgetAmt.value()));
  return rows;
}

}  // namespace vltjc
