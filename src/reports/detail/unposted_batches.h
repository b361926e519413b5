// Costs not yet in the ledger as the unposted batches hold them: the job
// lines of time sheets in payroll batches and of invoices in payables
// batches. A listing reads the batches once per run and keeps their job
// lines by job and cost code, in the batches' own order; each budget line
// then takes its own lines.
//
// Which batches are read is the definition's choice per source: 1 every
// batch, 2 every batch but the repeating ones, anything else none.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/runtime/decimal.h"

namespace vltjc::detail_listing {

// One unposted source line.
struct UnpostedLine {
  enum class Kind { TimeSheet, SubcontractInvoice, TradeInvoice } kind = Kind::TimeSheet;
  std::string jobId;
  std::string codeTypeGroup;
  std::int32_t date = 0;
  std::uint32_t employee = 0;  // time sheets
  vlt::Decimal regularPay, overtimePay, premiumPay, otherPay;
  vlt::Decimal regularHours, overtimeHours, premiumHours;
  std::uint32_t vendor = 0;  // invoices
  std::string invoiceNumber;
  vlt::Decimal amount, quantity;  // invoices
};

// The payroll marker of a time-sheet row, whose payroll transaction does
// not exist yet: every printer's payroll-privacy rule covers it as it
// covers posted payroll.
inline constexpr std::uint32_t kUnpostedPayroll = 99;

// By (job, cost code), both without trailing blanks.
using UnpostedLines = std::map<std::tuple<std::string, std::string>, std::vector<UnpostedLine>>;

// Whether a source option asks for any batch.
bool unpostedSourceWanted(int option);

// The cost code within a code-type-group, by the company's cost-code length
// (the whole text when the length is 0).
std::string costCodeWithin(std::string_view codeTypeGroup, int codeLength);

// The job lines of the batches the two options ask for; a table that cannot
// be opened adds nothing of its source.
UnpostedLines readUnpostedBatches(int timeSheets, int invoices, int codeLength);

}  // namespace vltjc::detail_listing
