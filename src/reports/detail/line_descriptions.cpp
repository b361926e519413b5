/*
 * Turns a ledger line into the wording a report prints for it, looking up the employees, vendors,
 * customers, invoices and items its IDs point to. The two cost builders work in a fixed order:
 * party prefix, ledger text, "EMP(n)" reference, invoice prefixes in front, and last the inventory
 * item rewrite, which looks at how the text begins by then. The income, receipt and cash builders
 * use shorter chains. Names, invoices and checks come through the RecordCache the caller passes
 * along, while item and budget descriptions are read afresh on every call. Lookups put their
 * results in the tables' shared records, so values are copied out before the next read.
 */
#include "reports/detail/line_descriptions.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reports/detail/detail_queues.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

// Clips before it cuts, so the cut itself can leave a blank at the end: "Acme Tool Supply" cut to
// 10 gives "Acme Tool " with its blank.
std::string firstOf(std::string_view text, std::size_t count) {
  const std::string clipped = vlt::clip(text);
  return clipped.substr(0, count);
}

// Takes off blanks only, no tabs; a text of nothing but blanks becomes empty.
std::string leftTrimmed(std::string_view text) {
  const std::size_t at = text.find_first_not_of(' ');
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at));
}

// A text shorter than the head compares unequal, as substr stops at the end of the text.
bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// "Item: 123, 4 ea" on an inventory line becomes "(123)" the item's
// description and ", 4 ea".
std::string withItem(const std::string& description, std::string_view itemId) {
  // A cost line without a party prefix starts with the blank that joins the prefix to the ledger
  // text, so the test needs the trimmed text. Where the rewrite does not apply, the description
  // goes back untouched, leading blank included.
  const std::string text = leftTrimmed(description);
  if (!startsWith(text, "Item:")) return description;
  INMaster.clear();
  // The lookup goes by the line's own item ID; the number written in the text is only copied
  // between the brackets.
  INM.ItemID = itemId;
  if (INMaster.ensureOpen() != 0 || INMaster.fetch(INMaster.KeyItemID) != 0) return description;
  // Skips "Item:" and the blank after it. The size test matters because substr throws when it
  // starts past the end, as it would for a bare "Item:" of 5 characters.
  const std::string after = text.size() > 6 ? text.substr(6) : std::string();
  // In "123, 4 ea" the comma is at 3, so the item is "123" and the rest ", 4 ea", comma kept.
  // Without a comma everything is the item.
  const std::size_t comma = after.find(',');
  const std::string item = comma == std::string::npos ? after : after.substr(0, comma);
  const std::string rest = comma == std::string::npos ? std::string() : after.substr(comma);
  return "(" + item + ")" + vlt::clip(INM.Description.str()) + rest;
}

// "... EMP(12) ..." names the employee the line was for.
std::string withNamedEmployee(RecordCache& cache, const GLTransRecord& line, const std::string& description) {
  // Searches the ledger's text, not the description built so far, and on success returns the
  // ledger text plus the name: a party prefix already in the description is dropped.
  const std::string ledger = vlt::clip(line.Description.str());
  const std::size_t at = ledger.find("EMP(");
  if (at == std::string::npos) return description;
  const std::size_t close = ledger.find(')', at + 4);
  // For "EMP(12)" the bracket closes 6 after the start, so 6 - 4 = 2 characters are taken: "12".
  // Without a closing bracket the rest of the text is tried as the number.
  const std::string digits = ledger.substr(at + 4, close == std::string::npos ? std::string::npos : close - at - 4);
  const vlt::Result<vlt::Decimal> number = vlt::Decimal::parse(digits);
  // Text that is no number, or a number not above zero, leaves the description as it was; so does
  // an employee not on file.
  if (!number.ok() || number->sign() <= 0) return description;
  const EmployeeName named = cache.employee(static_cast<std::uint32_t>(number->toInt64()));
  if (!named.found) return description;
  return ledger + " " + named.last + ", " + named.first.substr(0, 1) + ".";
}

}  // namespace

EmployeeName RecordCache::employee(std::uint32_t id) {
  if (const auto kept = employees_.find(id); kept != employees_.end()) return kept->second;
  EmployeeName out;
  // The key field is 16 bits wide: without the upper bound 65537 would wrap to 1 and name another
  // employee. Zero stands for no employee and is not looked up.
  if (id != 0 && id <= 65535) {
    PREmp.clear();
    PRE.EMPLOYEEID = static_cast<std::uint16_t>(id);
    if (PREmp.ensureOpen() == 0 && PREmp.fetch(PREmp.KEYEMPLOYEEID) == 0)
      out = {true, vlt::clip(PRE.LastName.str()), vlt::clip(PRE.FirstName.str())};
  }
  // A miss is kept too, so an ID that is not on file costs one read and not one per line.
  return employees_[id] = out;
}

// Gives an empty string both for a vendor not on file and for one with a blank name; callers that
// must tell them apart use vendorOnFile.
std::string RecordCache::vendorName(std::uint32_t id) { return vendorOnFile(id).value_or(std::string()); }

std::string RecordCache::customerName(std::uint32_t id) { return customerOnFile(id).value_or(std::string()); }

// Two kinds of absence meet here: no entry in the map means not looked up yet, an entry holding
// nullopt means looked up and not found.
std::optional<std::string> RecordCache::vendorOnFile(std::uint32_t id) {
  if (const auto kept = vendors_.find(id); kept != vendors_.end()) return kept->second;
  APVendor.clear();
  // fetch finds the row by the key field set in the record, so the ID must be set after the clear
  // and before the fetch.
  APV.VendorID = id;
  std::optional<std::string> out;
  if (APVendor.ensureOpen() == 0 && APVendor.fetch(APVendor.KEYVENDORID) == 0) out = vlt::clip(APV.VendorName.str());
  return vendors_[id] = out;
}

std::optional<std::string> RecordCache::customerOnFile(std::uint32_t id) {
  if (const auto kept = customers_.find(id); kept != customers_.end()) return kept->second;
  ARCust.clear();
  ARC.CustomerID = id;
  std::optional<std::string> out;
  if (ARCust.ensureOpen() == 0 && ARCust.fetch(ARCust.KEYCUSTOMERID) == 0) out = vlt::clip(ARC.CustomerName.str());
  return customers_[id] = out;
}

// The invoices and payroll transactions are read for their number and check
// alone, each through a read of those fields: a listing of every job names
// tens of thousands of them, and their records are wide.
const RecordCache::PayablesInvoice& RecordCache::payablesInvoice(std::uint32_t id) {
  // The result refers to the entry in the map. Adding to a std::map moves no entries and this
  // cache removes none, so the reference holds as long as the cache does.
  if (const auto kept = payables_.find(id); kept != payables_.end()) return kept->second;
  PayablesInvoice out;
  if (APInv.ensureOpen() == 0) {
    vlt::data::View invoice(APInv);
    invoice.order(APInv.KEYINVOICEID).range(&APInvRecord::InvoiceID, id).project(&APInvRecord::InvoiceNumber);
    if (invoice.set() == 0 && invoice.next() == 0) {
      out.found = true;
      out.number = vlt::clip(API.InvoiceNumber.str());
      // The first payment that is a check, not a credit.
      if (APINVPMT.ensureOpen() == 0) {
        vlt::data::View payments(APINVPMT);
        // An invoice paid only by entries with check number 0 stays found with an empty checkNo,
        // which costLineText shows in place of the ledger's.
        payments.order(APINVPMT.KEYINVOICEID)
            .range(&APINVPMTRecord::InvoiceID, id)
            .where(vlt::data::ne(&APINVPMTRecord::CheckNo, 0u))
            .project(&APINVPMTRecord::CheckNo);
        if (payments.set() == 0 && payments.next() == 0)
          out.checkNo = fmt::format("{}", static_cast<std::uint32_t>(APIP.CheckNo));
      }
    }
  }
  return payables_[id] = out;
}

// A transaction on file gives its number even when that is 0, as "0"; nullopt means that no
// transaction could be read.
std::optional<std::string> RecordCache::payrollCheck(std::uint32_t id) {
  if (const auto kept = payroll_.find(id); kept != payroll_.end()) return kept->second;
  std::optional<std::string> out;
  if (PRTRANS.ensureOpen() == 0) {
    vlt::data::View transaction(PRTRANS);
    transaction.order(PRTRANS.KEYTRANSID).range(&PRTRANSRecord::TransID, id).project(&PRTRANSRecord::CheckNo);
    if (transaction.set() == 0 && transaction.next() == 0)
      out = fmt::format("{}", static_cast<std::uint32_t>(PRTR.CheckNo));
  }
  return payroll_[id] = out;
}

std::optional<RecordCache::ReceivablesInvoice> RecordCache::receivablesInvoice(std::uint32_t id) {
  if (const auto kept = receivables_.find(id); kept != receivables_.end()) return kept->second;
  ARInv.clear();
  ARI.InvoiceID = id;
  std::optional<ReceivablesInvoice> out;
  if (ARInv.ensureOpen() == 0 && ARInv.fetch(ARInv.KEYINVOICEID) == 0)
    out = ReceivablesInvoice{vlt::clip(ARI.InvoiceNo.str()), vlt::clip(ARI.InvoiceType.str())};
  return receivables_[id] = out;
}

std::string journalString(const GLTransRecord& line) {
  return fmt::format("{} {}-{}", vlt::clip(line.JournalID.str()), static_cast<std::uint32_t>(line.JournalNo),
                     static_cast<unsigned>(line.LineNo));
}

std::string labourUnit(const GLTransRecord& line) {
  const vlt::Decimal& quantity = line.SubsidiaryQuantity;
  const vlt::Decimal& overtime = line.PRQuantityOT;
  const vlt::Decimal& premium = line.PRQuantityPT;
  // With quantity 8, overtime 8 and premium 0 the unit is "Ovt Hrs"; with overtime 3 it stays the
  // ledger's. A line of quantity 0 without overtime or premium would pass this test as well, hence
  // the need for a quantity.
  if (overtime == quantity && premium.isZero()) return "Ovt Hrs";
  if (premium == quantity && overtime.isZero()) return "Prem Hrs";
  return vlt::clip(line.SubsidiaryUnit.str());
}

std::uint32_t payrollMarker(const GLTransRecord& line) {
  if (line.PRTransIID != 0) return line.PRTransIID;
  // The words must stand at the very start of the ledger text; nothing is trimmed before the test.
  return startsWith(line.Description.str(), "Use Log") ? 0 : 99;
}

CostLineText costLineText(RecordCache& cache, const GLTransRecord& line, bool fullNames, bool nameEmployeeRefs) {
  CostLineText out;
  const std::string ledger = vlt::clip(line.Description.str());
  std::string text;
  // An employee takes precedence: a vendor or customer on the same line is then not named. In the
  // short form employee 12, John Smith, and the ledger text "Framing" give "(12) Smith, J. -
  // Framing".
  if (line.EmployeeID != 0) {
    const EmployeeName named = cache.employee(line.EmployeeID);
    text = fmt::format("({}) {}, ", static_cast<std::uint32_t>(line.EmployeeID), named.last) +
           (fullNames ? named.first + " - " : named.first.substr(0, 1) + ". - ");
    text = vlt::clip(text) + " " + ledger;
  } else if (!fullNames) {
    if (line.VendorID != 0)
      text += fmt::format("({}) {} - ", static_cast<std::uint32_t>(line.VendorID), firstOf(cache.vendorName(line.VendorID), 10));
    if (line.CustomerID != 0)
      text += fmt::format("({}) {} - ", static_cast<std::uint32_t>(line.CustomerID),
                          firstOf(cache.customerName(line.CustomerID), 10));
    // With neither vendor nor customer the text is a blank and the ledger text; withItem and the
    // last check below allow for that blank.
    text = vlt::clip(text) + " " + ledger;
  } else {
    // The full form with a vendor or customer shows number and name alone, without the ledger
    // text.
    if (line.VendorID != 0) text += fmt::format("({}) {}", static_cast<std::uint32_t>(line.VendorID), cache.vendorName(line.VendorID));
    if (line.CustomerID != 0)
      text += fmt::format("({}) {}", static_cast<std::uint32_t>(line.CustomerID), cache.customerName(line.CustomerID));
    // Without names the full form shows the ledger's own text, and the
    // invoice and item texts below build on it.
    if (text.empty()) text = ledger;
  }
  // Must come before the invoice prefixes: a named reference replaces the whole text and would
  // wipe them out.
  if (nameEmployeeRefs) text = withNamedEmployee(cache, line, text);
  // The ledger's check number is only the starting value; a payables invoice on file replaces it,
  // and after that a payroll transaction on file does.
  out.checkNo = firstOf(line.CheckNo.str(), 8);
  if (line.APInvoiceID != 0) {
    const RecordCache::PayablesInvoice& invoice = cache.payablesInvoice(line.APInvoiceID);
    if (invoice.found) {
      out.checkNo = invoice.checkNo.substr(0, 8);
      if (!invoice.number.empty()) text = "APInv#" + invoice.number + " - " + text;
    }
  }
  if (line.PRTransIID != 0)
    if (const auto check = cache.payrollCheck(line.PRTransIID)) out.checkNo = check->substr(0, 8);
  // Put on after the payables prefix, so it stands first when a line has both: "ARInv#7 - APInv#5
  // - ...".
  if (line.ARInvoiceID != 0 && line.Billed == 0)
    if (const auto invoice = cache.receivablesInvoice(line.ARInvoiceID); invoice && !invoice->number.empty())
      text = "ARInv#" + invoice->number + " - " + text;
  // Takes effect only on text that still begins with "Item:"; once a party or invoice prefix is in
  // front, withItem hands the text back as it is.
  if (vlt::clip(line.JournalID.str()) == "INV" && !vlt::clip(line.ItemID.str()).empty())
    text = withItem(text, line.ItemID.str());
  // Reached with blank text when there is no prefix and the ledger text is empty; this drops the
  // lone joining blank.
  if (vlt::clip(text).empty()) text = ledger;
  out.description = text;
  return out;
}

namespace {

constexpr std::size_t kSheetDescription = 40;

// Only shortens, never pads, and does not clip, so a cut text may end in a blank.
std::string sheetCut(std::string text) {
  if (text.size() > kSheetDescription) text.resize(kSheetDescription);
  return text;
}

// An employee as the cost sheet names one: "Last, F" ("Unknown" and no
// initial when not on file).
std::string sheetEmployee(RecordCache& cache, std::uint32_t id) {
  const EmployeeName named = cache.employee(id);
  const std::string last = named.found ? named.last : "Unknown";
  // Leading blanks go first, or the initial of a name stored with one would be a blank.
  const std::string first = leftTrimmed(named.found ? named.first : std::string());
  return last + ", " + first.substr(0, 1);
}

// A vendor or customer as the cost sheet names one: the first 10
// characters of its name, "Unknown" when it is not on file.
std::string sheetParty(const std::optional<std::string>& name) { return firstOf(name.value_or("Unknown"), 10); }

}  // namespace

// Since every step is cut at once, what a later prefix pushes past 40 characters is lost for good;
// changing the order of the steps changes the printed text.
std::string costSheetLineText(RecordCache& cache, const GLTransRecord& line) {
  const std::string ledger = vlt::clip(line.Description.str());
  std::string text;
  if (line.EmployeeID != 0) {
    text = sheetCut(fmt::format("({}) ", static_cast<std::uint32_t>(line.EmployeeID)) +
                    sheetEmployee(cache, line.EmployeeID) + ". - ");
  } else {
    if (line.VendorID != 0)
      text = sheetCut(vlt::clip(text) + fmt::format("({}) {} - ", static_cast<std::uint32_t>(line.VendorID),
                                                    sheetParty(cache.vendorOnFile(line.VendorID))));
    // The clip takes off the blank after the vendor's dash, so vendor 3 "Acme" and customer 7
    // "Bolt" join as "(3) Acme -(7) Bolt - ", where costLineText keeps that blank.
    if (line.CustomerID != 0)
      text = sheetCut(vlt::clip(text) + fmt::format("({}) {} - ", static_cast<std::uint32_t>(line.CustomerID),
                                                    sheetParty(cache.customerOnFile(line.CustomerID))));
  }
  text = sheetCut(vlt::clip(text) + " " + ledger);
  if (const std::size_t at = ledger.find("EMP("); at != std::string::npos) {
    const std::size_t close = ledger.find(')', at + 4);
    // Unlike in withNamedEmployee, the reference replaces the text even when its number cannot be
    // used. The number then stays 0, which is never on file, and the line ends in "Unknown, .".
    std::uint32_t number = 0;
    if (close != std::string::npos) {
      const vlt::Result<vlt::Decimal> parsed = vlt::Decimal::parse(ledger.substr(at + 4, close - at - 4));
      // The upper bound is tested on the decimal, before the conversion, so a larger number counts
      // as unknown and cannot wrap to a real ID.
      if (parsed.ok() && parsed->sign() > 0 && *parsed <= vlt::Decimal(65535))
        number = static_cast<std::uint32_t>(parsed->toInt64());
    }
    text = sheetCut(ledger + " " + sheetEmployee(cache, number) + ".");
  }
  if (line.APInvoiceID != 0) {
    const RecordCache::PayablesInvoice& invoice = cache.payablesInvoice(line.APInvoiceID);
    // "APInv#5 - " takes 10 characters, so a text already 40 long keeps its first 30.
    if (invoice.found && !invoice.number.empty()) text = sheetCut("APInv#" + invoice.number + " - " + text);
  }
  if (line.ARInvoiceID != 0 && line.Billed == 0)
    if (const auto invoice = cache.receivablesInvoice(line.ARInvoiceID); invoice && !invoice->number.empty())
      text = sheetCut("ARInv#" + invoice->number + " - " + text);
  if (vlt::clip(line.JournalID.str()) == "INV" && !vlt::clip(line.ItemID.str()).empty() &&
      startsWith(leftTrimmed(text), "Item:")) {
    // Positions as the text stands, its leading blank included: the item
    // runs from the seventh character to the first comma.
    const std::string clipped = vlt::clip(text);
    // Without a comma this is the length of the text: the item runs to the end and the substr
    // below yields nothing.
    const std::size_t comma = std::min(clipped.find(','), clipped.size());
    // In " Item: 123, 4 ea" the comma is at 10, so the 4 characters from position 6 give " 123"
    // and the line reads "( 123)...". Without the leading blank, as after an "EMP(n)" replacement,
    // the item would be "123". A comma at 6 or before leaves the item empty.
    const std::string item = comma > 6 ? clipped.substr(6, comma - 6) : std::string();
    INMaster.clear();
    INM.ItemID = line.ItemID;
    // An item not on file still gets the rewrite, with no description, where withItem would leave
    // the text alone.
    const bool found = INMaster.ensureOpen() == 0 && INMaster.fetch(INMaster.KeyItemID) == 0;
    const std::string description = found ? vlt::clip(INM.Description.str()) : std::string();
    text = sheetCut("(" + item + ")" + description + clipped.substr(comma));
  }
  return text;
}

CostLineText incomeLineText(RecordCache& cache, const GLTransRecord& line, bool withName) {
  CostLineText out;
  const std::string ledger = vlt::clip(line.Description.str());
  // Without a customer the ledger text stands whatever `withName` says; with one, `withName` gives
  // the whole name and leaves the ledger text out.
  if (line.CustomerID == 0) {
    out.description = ledger;
  } else {
    const std::string name = cache.customerName(line.CustomerID);
    const auto id = static_cast<std::uint32_t>(line.CustomerID);
    out.description = withName ? fmt::format("({}) {}", id, name)
                               : fmt::format("({}) {} - {}", id, firstOf(name, 10), ledger);
  }
  out.checkNo = firstOf(line.CheckNo.str(), 8);
  // An invoice on file is enough here: neither its number nor the line's Billed field is tested,
  // unlike in costLineText.
  if (line.ARInvoiceID != 0)
    if (const auto invoice = cache.receivablesInvoice(line.ARInvoiceID))
      out.description = "ARInv#" + invoice->number + " - " + out.description;
  return out;
}

// Parties are added left to right, then the check and invoice prefixes each go in front, so the
// last one added reads first: "ARInv#7 - APInv#5 - CK#101-(3) Acme: Deposit". Employee, vendor and
// customer may all appear.
std::string receiptLineText(RecordCache& cache, const GLTransRecord& line) {
  std::string text;
  if (line.EmployeeID != 0) {
    const EmployeeName named = cache.employee(line.EmployeeID);
    text += fmt::format("({}) {} {}: ", static_cast<std::uint32_t>(line.EmployeeID), named.last,
                        named.first.substr(0, 1));
  }
  if (line.VendorID != 0)
    text += fmt::format("({}) {}: ", static_cast<std::uint32_t>(line.VendorID), firstOf(cache.vendorName(line.VendorID), 10));
  if (line.CustomerID != 0)
    text += fmt::format("({}) {}: ", static_cast<std::uint32_t>(line.CustomerID),
                        firstOf(cache.customerName(line.CustomerID), 10));
  text += vlt::clip(line.Description.str());
  if (!vlt::clip(line.CheckNo.str()).empty()) text = "CK#" + vlt::clip(line.CheckNo.str()) + "-" + text;
  if (line.APInvoiceID != 0)
    if (const RecordCache::PayablesInvoice& invoice = cache.payablesInvoice(line.APInvoiceID); invoice.found && !invoice.number.empty())
      text = "APInv#" + invoice.number + " - " + text;
  if (line.ARInvoiceID != 0)
    if (const auto invoice = cache.receivablesInvoice(line.ARInvoiceID); invoice && !invoice->number.empty())
      text = "ARInv#" + invoice->number + " - " + text;
  return text;
}

// Names the customer and the check only; the line's invoices are left to receiptLineText.
std::string cashLineText(RecordCache& cache, const GLTransRecord& line) {
  std::string text;
  if (line.CustomerID != 0)
    text += fmt::format("({}) {}: ", static_cast<std::uint32_t>(line.CustomerID),
                        firstOf(cache.customerName(line.CustomerID), 10));
  text += vlt::clip(line.Description.str());
  if (!vlt::clip(line.CheckNo.str()).empty()) text = "CK#" + vlt::clip(line.CheckNo.str()) + "-" + text;
  return text;
}

std::string codeDescription(std::string_view jobId, std::string_view key, std::string_view costCode,
                            const JCCostRecord& walked) {
  if (key == kIncomeKey) return std::string(kIncomeCategory);
  // Tested before any read, so the usual case of a line under its own budget line costs no lookup.
  // Only the mask is clipped, so `key` must come without trailing blanks.
  if (vlt::clip(walked.EntryMask.str()) == key) return vlt::clip(walked.Description.str());
  JCCostAlias.clear();
  JCC1.JobID = jobId;
  JCC1.EntryMask = key;
  if (JCCostAlias.ensureOpen() == 0 && JCCostAlias.fetch(JCCostAlias.KEYJOBCODETYPE) == 0)
    return vlt::clip(JCC1.Description.str());
  // The cost code's general description serves only when the job has no budget line of this key.
  JCCode.clear();
  JCD.CostCode = costCode;
  if (JCCode.ensureOpen() == 0 && JCCode.fetch(JCCode.KEYCOSTCODE) == 0) return vlt::clip(JCD.Description.str());
  return "Not Found";
}

}  // namespace vltjc::detail_listing
