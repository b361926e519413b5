// What a listed line says: the journal text, the unit, the description and
// check number of a posted cost, income or receipt line, and the texts of the
// budget-line rows, each built from the ledger line and the records its IDs
// name. A record an ID names but the company lacks adds nothing to the text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"

namespace vltjc::detail_listing {

struct EmployeeName {
  bool found = false;
  std::string last;
  std::string first;
};

// The records the texts name, each read once per run: a listing names the
// same employees, vendors and invoices on line after line.
class RecordCache {
 public:
  EmployeeName employee(std::uint32_t id);
  std::string vendorName(std::uint32_t id);
  std::string customerName(std::uint32_t id);
  // The name, or nothing when the vendor or customer is not on file.
  std::optional<std::string> vendorOnFile(std::uint32_t id);
  std::optional<std::string> customerOnFile(std::uint32_t id);
  struct PayablesInvoice {
    bool found = false;
    std::string number;
    std::string checkNo;
  };
  // A posted payables invoice and the check that paid it (its first payment
  // that is a check, not a credit).
  const PayablesInvoice& payablesInvoice(std::uint32_t id);
  // The check of a payroll transaction; nullopt when there is none.
  std::optional<std::string> payrollCheck(std::uint32_t id);
  struct ReceivablesInvoice {
    std::string number;
    std::string kind;
  };
  // A receivables invoice; nullopt when there is none.
  std::optional<ReceivablesInvoice> receivablesInvoice(std::uint32_t id);

 private:
  std::map<std::uint32_t, EmployeeName> employees_;
  std::map<std::uint32_t, std::optional<std::string>> vendors_;
  std::map<std::uint32_t, std::optional<std::string>> customers_;
  std::map<std::uint32_t, PayablesInvoice> payables_;
  std::map<std::uint32_t, std::optional<std::string>> payroll_;
  std::map<std::uint32_t, std::optional<ReceivablesInvoice>> receivables_;
};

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
// the first name, names cut to 10) or the full form. `nameEmployeeRefs`: an
// "EMP(n)" reference in the ledger text is followed by the employee's name
// (the view gatherer lists the ledger text as written).
CostLineText costLineText(RecordCache& cache, const vlt::tables::GLTransRecord& line, bool fullNames,
                          bool nameEmployeeRefs = true);

// The description of a ledger line on the job cost sheet by cost code, at
// most 40 characters, each step cut to 40 as it is made: the party prefix
// ("(n) Last, F. - " of an employee, else "(n) " and the first 10 characters
// of the vendor's and then the customer's name and " - "; one not on file
// reads "Unknown"), a blank and the ledger text; an "EMP(n)" reference
// replaces all that by the ledger text, a blank and employee n's "Last, F.";
// then the "APInv#" and "ARInv#" prefixes as the listings make them, and an
// inventory line's "Item:" text becomes "(item)" with the item's description
// (blank when the item is not on file) and what followed the first comma.
std::string costSheetLineText(RecordCache& cache, const vlt::tables::GLTransRecord& line);

// The description and check number of an income line. `withName` is the
// definition's name option set at all (any letter).
CostLineText incomeLineText(RecordCache& cache, const vlt::tables::GLTransRecord& line, bool withName);

// The description of a receipt line met among a job's income lines.
std::string receiptLineText(RecordCache& cache, const vlt::tables::GLTransRecord& line);
// The description of the cash line of a receipt.
std::string cashLineText(RecordCache& cache, const vlt::tables::GLTransRecord& line);

// The description of a code row first made by a ledger line: the walked
// budget line's when it has this key, else the job's budget line of the key,
// else the cost code's, else "Not Found".
std::string codeDescription(std::string_view jobId, std::string_view key, std::string_view costCode,
                            const vlt::tables::JCCostRecord& walked);

}  // namespace vltjc::detail_listing
