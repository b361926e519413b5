// What a listed line says: the journal text, the unit, the description and
// check number of a posted cost, income or receipt line, and the texts of the
// budget-line rows, each built from the ledger line and the records its IDs
// name. A record an ID names but the company lacks adds nothing to the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"

namespace vltjc::detail_listing {

// Journal ID, a blank, journal number, "-", line number.
std::string journalString(const vlt::tables::GLTransRecord& line);

// The unit of a labour line with a quantity: the ledger's, or "Ovt Hrs" /
// "Prem Hrs" when the whole quantity is overtime / premium time.
std::string labourUnit(const vlt::tables::GLTransRecord& line);

// The payroll marker: the payroll transaction; else 0 for an equipment "Use
// Log" line, else 99 (a payroll line of unknown transaction).
std::uint32_t payrollMarker(const vlt::tables::GLTransRecord& line);

struct CostLineText {
  std::string description;
  std::string checkNo;
};

// The description of a posted cost line, in the short form (first letter of
// the first name, names cut to 10) or the full form.
CostLineText costLineText(const vlt::tables::GLTransRecord& line, bool fullNames);

// The description and check number of an income line. `withName` is the
// definition's name option set at all (any letter).
CostLineText incomeLineText(const vlt::tables::GLTransRecord& line, bool withName);

// The description of a receipt line met among a job's income lines.
std::string receiptLineText(const vlt::tables::GLTransRecord& line);
// The description of the cash line of a receipt.
std::string cashLineText(const vlt::tables::GLTransRecord& line);

// The description of a code row first made by a ledger line: the walked
// budget line's when it has this key, else the job's budget line of the key,
// else the cost code's, else "Not Found".
std::string codeDescription(std::string_view jobId, std::string_view key, std::string_view costCode,
                            const vlt::tables::JCCostRecord& walked);

// The kind (ARI.InvoiceType) of a receivables invoice; nullopt when there is none.
std::optional<std::string> receivablesInvoiceKind(std::uint32_t invoice);

// Reads an employee, "(" number ") " last name ", " first-name part.
struct EmployeeName {
  bool found = false;
  std::string last;
  std::string first;
};
EmployeeName employeeName(std::uint32_t employee);

}  // namespace vltjc::detail_listing
