#include "reports/detail/line_descriptions.h"

#include <fmt/format.h>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"
#include "reports/detail/detail_queues.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

std::string firstOf(std::string_view text, std::size_t count) {
  const std::string clipped = vlt::clip(text);
  return clipped.substr(0, count);
}

std::string leftTrimmed(std::string_view text) {
  const std::size_t at = text.find_first_not_of(' ');
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at));
}

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

std::string vendorName(std::uint32_t vendor) {
  APVendor.clear();
  APV.VendorID = vendor;
  return APVendor.ensureOpen() == 0 && APVendor.fetch(APVendor.KEYVENDORID) == 0 ? vlt::clip(APV.VendorName.str())
                                                                                 : std::string();
}

std::string customerName(std::uint32_t customer) {
  ARCust.clear();
  ARC.CustomerID = customer;
  return ARCust.ensureOpen() == 0 && ARCust.fetch(ARCust.KEYCUSTOMERID) == 0 ? vlt::clip(ARC.CustomerName.str())
                                                                             : std::string();
}

struct PayablesInvoice {
  bool found = false;
  std::string number;
  std::string checkNo;
};

// A posted payables invoice and the check that paid it (its first payment
// that is a check, not a credit).
PayablesInvoice payablesInvoice(std::uint32_t invoice) {
  PayablesInvoice out;
  APInv.clear();
  API.InvoiceID = invoice;
  if (APInv.ensureOpen() != 0 || APInv.fetch(APInv.KEYINVOICEID) != 0) return out;
  out.found = true;
  out.number = vlt::clip(API.InvoiceNumber.str());
  if (APINVPMT.ensureOpen() != 0) return out;
  APINVPMT.clear();
  APIP.InvoiceID = invoice;
  if (APINVPMT.setFrom(APINVPMT.KEYINVOICEID) != 0) return out;
  while (APINVPMT.next() == 0 && APIP.InvoiceID == invoice) {
    if (APIP.CheckNo != 0) {
      out.checkNo = fmt::format("{}", static_cast<std::uint32_t>(APIP.CheckNo));
      break;
    }
  }
  return out;
}

std::optional<std::string> payrollCheck(std::uint32_t transaction) {
  PRTRANS.clear();
  PRTR.TransID = transaction;
  if (PRTRANS.ensureOpen() != 0 || PRTRANS.fetch(PRTRANS.KEYTRANSID) != 0) return std::nullopt;
  return fmt::format("{}", static_cast<std::uint32_t>(PRTR.CheckNo));
}

// The number of a receivables invoice; nullopt when there is none. `kind` gets its type.
std::optional<std::string> receivablesInvoice(std::uint32_t invoice, std::string* kind = nullptr) {
  ARInv.clear();
  ARI.InvoiceID = invoice;
  if (ARInv.ensureOpen() != 0 || ARInv.fetch(ARInv.KEYINVOICEID) != 0) return std::nullopt;
  if (kind) *kind = vlt::clip(ARI.InvoiceType.str());
  return vlt::clip(ARI.InvoiceNo.str());
}

// "Item: 123, 4 ea" on an inventory line becomes "(123)" the item's
// description and ", 4 ea".
std::string withItem(const std::string& description, std::string_view itemId) {
  const std::string text = leftTrimmed(description);
  if (!startsWith(text, "Item:")) return description;
  INMaster.clear();
  INM.ItemID = itemId;
  if (INMaster.ensureOpen() != 0 || INMaster.fetch(INMaster.KeyItemID) != 0) return description;
  const std::string after = text.size() > 6 ? text.substr(6) : std::string();
  const std::size_t comma = after.find(',');
  const std::string item = comma == std::string::npos ? after : after.substr(0, comma);
  const std::string rest = comma == std::string::npos ? std::string() : after.substr(comma);
  return "(" + item + ")" + vlt::clip(INM.Description.str()) + rest;
}

// "... EMP(12) ..." names the employee the line was for.
std::string withNamedEmployee(const GLTransRecord& line, const std::string& description) {
  const std::string ledger = vlt::clip(line.Description.str());
  const std::size_t at = ledger.find("EMP(");
  if (at == std::string::npos) return description;
  const std::size_t close = ledger.find(')', at + 4);
  const std::string digits = ledger.substr(at + 4, close == std::string::npos ? std::string::npos : close - at - 4);
  const vlt::Result<vlt::Decimal> number = vlt::Decimal::parse(digits);
  if (!number.ok() || number->sign() <= 0) return description;
  const EmployeeName named = employeeName(static_cast<std::uint32_t>(number->toInt64()));
  if (!named.found) return description;
  return ledger + " " + named.last + ", " + named.first.substr(0, 1) + ".";
}

}  // namespace

std::optional<std::string> receivablesInvoiceKind(std::uint32_t invoice) {
  std::string kind;
  if (!receivablesInvoice(invoice, &kind)) return std::nullopt;
  return kind;
}

EmployeeName employeeName(std::uint32_t employee) {
  EmployeeName out;
  if (employee == 0 || employee > 65535) return out;
  PREmp.clear();
  PRE.EMPLOYEEID = static_cast<std::uint16_t>(employee);
  if (PREmp.ensureOpen() != 0 || PREmp.fetch(PREmp.KEYEMPLOYEEID) != 0) return out;
  out.found = true;
  out.last = vlt::clip(PRE.LastName.str());
  out.first = vlt::clip(PRE.FirstName.str());
  return out;
}

std::string journalString(const GLTransRecord& line) {
  return fmt::format("{} {}-{}", vlt::clip(line.JournalID.str()), static_cast<std::uint32_t>(line.JournalNo),
                     static_cast<unsigned>(line.LineNo));
}

std::string labourUnit(const GLTransRecord& line) {
  const vlt::Decimal& quantity = line.SubsidiaryQuantity;
  const vlt::Decimal& overtime = line.PRQuantityOT;
  const vlt::Decimal& premium = line.PRQuantityPT;
  if (overtime == quantity && premium.isZero()) return "Ovt Hrs";
  if (premium == quantity && overtime.isZero()) return "Prem Hrs";
  return vlt::clip(line.SubsidiaryUnit.str());
}

std::uint32_t payrollMarker(const GLTransRecord& line) {
  if (line.PRTransIID != 0) return line.PRTransIID;
  return startsWith(line.Description.str(), "Use Log") ? 0 : 99;
}

CostLineText costLineText(const GLTransRecord& line, bool fullNames) {
  CostLineText out;
  const std::string ledger = vlt::clip(line.Description.str());
  std::string text;
  if (line.EmployeeID != 0) {
    const EmployeeName named = employeeName(line.EmployeeID);
    text = fmt::format("({}) {}, ", static_cast<std::uint32_t>(line.EmployeeID), named.last) +
           (fullNames ? named.first + " - " : named.first.substr(0, 1) + ". - ");
    text = vlt::clip(text) + " " + ledger;
  } else if (!fullNames) {
    if (line.VendorID != 0)
      text += fmt::format("({}) {} - ", static_cast<std::uint32_t>(line.VendorID), firstOf(vendorName(line.VendorID), 10));
    if (line.CustomerID != 0)
      text += fmt::format("({}) {} - ", static_cast<std::uint32_t>(line.CustomerID),
                          firstOf(customerName(line.CustomerID), 10));
    text = vlt::clip(text) + " " + ledger;
  } else {
    if (line.VendorID != 0) text += fmt::format("({}) {}", static_cast<std::uint32_t>(line.VendorID), vendorName(line.VendorID));
    if (line.CustomerID != 0)
      text += fmt::format("({}) {}", static_cast<std::uint32_t>(line.CustomerID), customerName(line.CustomerID));
    // Without names the full form shows the ledger's own text, and the
    // invoice and item texts below build on it.
    if (text.empty()) text = ledger;
  }
  text = withNamedEmployee(line, text);
  out.checkNo = firstOf(line.CheckNo.str(), 8);
  if (line.APInvoiceID != 0) {
    const PayablesInvoice invoice = payablesInvoice(line.APInvoiceID);
    if (invoice.found) {
      out.checkNo = invoice.checkNo.substr(0, 8);
      if (!invoice.number.empty()) text = "APInv#" + invoice.number + " - " + text;
    }
  }
  if (line.PRTransIID != 0)
    if (const auto check = payrollCheck(line.PRTransIID)) out.checkNo = check->substr(0, 8);
  if (line.ARInvoiceID != 0 && line.Billed == 0)
    if (const auto number = receivablesInvoice(line.ARInvoiceID); number && !number->empty())
      text = "ARInv#" + *number + " - " + text;
  if (vlt::clip(line.JournalID.str()) == "INV" && !vlt::clip(line.ItemID.str()).empty())
    text = withItem(text, line.ItemID.str());
  if (vlt::clip(text).empty()) text = ledger;
  out.description = text;
  return out;
}

CostLineText incomeLineText(const GLTransRecord& line, bool withName) {
  CostLineText out;
  const std::string ledger = vlt::clip(line.Description.str());
  if (line.CustomerID == 0) {
    out.description = ledger;
  } else {
    const std::string name = customerName(line.CustomerID);
    const auto id = static_cast<std::uint32_t>(line.CustomerID);
    out.description = withName ? fmt::format("({}) {}", id, name)
                               : fmt::format("({}) {} - {}", id, firstOf(name, 10), ledger);
  }
  out.checkNo = firstOf(line.CheckNo.str(), 8);
  if (line.ARInvoiceID != 0)
    if (const auto number = receivablesInvoice(line.ARInvoiceID))
      out.description = "ARInv#" + *number + " - " + out.description;
  return out;
}

std::string receiptLineText(const GLTransRecord& line) {
  std::string text;
  if (line.EmployeeID != 0) {
    const EmployeeName named = employeeName(line.EmployeeID);
    text += fmt::format("({}) {} {}: ", static_cast<std::uint32_t>(line.EmployeeID), named.last,
                        named.first.substr(0, 1));
  }
  if (line.VendorID != 0)
    text += fmt::format("({}) {}: ", static_cast<std::uint32_t>(line.VendorID), firstOf(vendorName(line.VendorID), 10));
  if (line.CustomerID != 0)
    text += fmt::format("({}) {}: ", static_cast<std::uint32_t>(line.CustomerID),
                        firstOf(customerName(line.CustomerID), 10));
  text += vlt::clip(line.Description.str());
  if (!vlt::clip(line.CheckNo.str()).empty()) text = "CK#" + vlt::clip(line.CheckNo.str()) + "-" + text;
  if (line.APInvoiceID != 0)
    if (const PayablesInvoice invoice = payablesInvoice(line.APInvoiceID); invoice.found && !invoice.number.empty())
      text = "APInv#" + invoice.number + " - " + text;
  if (line.ARInvoiceID != 0)
    if (const auto number = receivablesInvoice(line.ARInvoiceID); number && !number->empty())
      text = "ARInv#" + *number + " - " + text;
  return text;
}

std::string cashLineText(const GLTransRecord& line) {
  std::string text;
  if (line.CustomerID != 0)
    text += fmt::format("({}) {}: ", static_cast<std::uint32_t>(line.CustomerID),
                        firstOf(customerName(line.CustomerID), 10));
  text += vlt::clip(line.Description.str());
  if (!vlt::clip(line.CheckNo.str()).empty()) text = "CK#" + vlt::clip(line.CheckNo.str()) + "-" + text;
  return text;
}

std::string codeDescription(std::string_view jobId, std::string_view key, std::string_view costCode,
                            const JCCostRecord& walked) {
  if (key == kIncomeKey) return std::string(kIncomeCategory);
  if (vlt::clip(walked.EntryMask.str()) == key) return vlt::clip(walked.Description.str());
  JCCostAlias.clear();
  JCC1.JobID = jobId;
  JCC1.EntryMask = key;
  if (JCCostAlias.ensureOpen() == 0 && JCCostAlias.fetch(JCCostAlias.KEYJOBCODETYPE) == 0)
    return vlt::clip(JCC1.Description.str());
  JCCode.clear();
  JCD.CostCode = costCode;
  if (JCCode.ensureOpen() == 0 && JCCode.fetch(JCCode.KEYCOSTCODE) == 0) return vlt::clip(JCD.Description.str());
  return "Not Found";
}

}  // namespace vltjc::detail_listing
