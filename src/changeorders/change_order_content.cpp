/*
 * Turns a print request into the texts, amounts and addressee of one change order or contract.
 * gatherChangeOrder picks one of three gatherers by the request's kind, then adds the kind and the
 * job block. A gatherer prefers a record handed over in memory and otherwise reads it by key.
 * Reads go through the shared table buffers (JCCOH, JCCOD, JCC, ARC, APV), so a row must be copied
 * or used before the next read of its table. A missing order, detail line or budget line ends in
 * an error; a missing customer or vendor does not.
 */
#include "changeorders/change_order_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "changeorders/bookkeeping.h"
#include "frame/city_line.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;

namespace {

// Applied before "|" is turned into a line break, so the finished body can come out longer than
// this.
constexpr std::size_t kDocumentMemoWidth = 2999;
constexpr std::string_view kDocumentLineBreak = "\r\n";

// What an itemised line says its cost type is.
std::string itemCostTypeText(std::string_view type, std::string_view burdenName) {
  // Each text starts with a blank because it is appended straight to the budget line's
  // description. For type "B" the company's own word is used: "Fringe" gives " (Fringe cost)". An
  // unknown or blank type adds nothing.
  if (type == "L") return " (Labor cost)";
  if (type == "M") return " (Material cost)";
  if (type == "S") return " (Subcontract cost)";
  if (type == "E") return " (Equipment cost)";
  if (type == "G") return " (General cost)";
  if (type == "B") return " (" + clip(burdenName) + " cost)";
  return {};
}

// A template because the customer and vendor records share these field names but not a type.
// Contact and email are replaced only by non-blank values, so the "..." defaults survive
// otherwise.
template <class Record>
ChangeOrderAddressee documentAddresseeOf(const Record& party, std::string_view name) {
  ChangeOrderAddressee to;
  to.block = addressBlock(name, party.Address.str(), party.Address2.str(),
                          cityLine(party.City.str(), party.State.str(), party.Zip.str()));
  if (!clip(party.Contact.str()).empty()) to.contact = clip(party.Contact.str());
  if (!clip(party.Email.str()).empty()) to.email = clip(party.Email.str());
  return to;
}

// A missing customer leaves the block blank: the document is never
// addressed to whoever the previous one went to.
ChangeOrderAddressee documentCustomer(std::uint32_t customer) {
  if (ARCust.ensureOpen() == 0) {
    ARCust.clear();
    ARC.CustomerID = customer;
    if (ARCust.fetch(ARCustFile::KEYCUSTOMERID) == 0) return documentAddresseeOf(ARC, ARC.CustomerName.str());
  }
  ARCust.clear();
  return {};
}

// Works like documentCustomer: a failed open or read clears the buffer and returns the default
// addressee instead of an error, so the document still prints.
ChangeOrderAddressee documentVendor(std::uint32_t vendor) {
  if (APVendor.ensureOpen() == 0) {
    APVendor.clear();
    APV.VendorID = vendor;
    if (APVendor.fetch(APVendorFile::KEYVENDORID) == 0) return documentAddresseeOf(APV, APV.VendorName.str());
  }
  APVendor.clear();
  return {};
}

vlt::Error missingDocumentRecord(const vlt::data::FileBase& file) { return vlt::fail(file.def().label); }

// Reads the order by its ID into the JCCOH buffer.
bool readDocumentOrder(std::uint32_t coid) {
  // A table that does not open and an order that is not found both give false; the callers report
  // them alike.
  if (Access_JCCOH.ensureOpen() != 0) return false;
  Access_JCCOH.clear();
  JCCOH.COID = coid;
  return Access_JCCOH.fetch(JCCOHFile::KEYCOID) == 0;
}

// Collects the order's lines as copies, since every next() overwrites the JCCOD buffer. If the
// table does not open or cannot be positioned, the list is empty and the document simply has no
// itemised lines.
std::vector<JCCODRecord> documentDetailLines(std::uint32_t coid) {
  std::vector<JCCODRecord> lines;
  if (Access_JCCOD.ensureOpen() != 0) return lines;
  Access_JCCOD.clear();
  // The key value goes in after clear() and before setFrom(), which positions by what the buffer
  // holds. The loop then stops at the first row of another order.
  JCCOD.COID = coid;
  if (Access_JCCOD.setFrom(JCCODFile::KEYCOID) != 0) return lines;
  while (Access_JCCOD.next() == 0 && JCCOD.COID == coid) lines.push_back(JCCOD);
  return lines;
}

void fillDocumentJob(ChangeOrderContent& content, const JCHeaderRecord& job) {
  content.jobName = clip(job.JobName.str());
  content.jobAddress = clip(job.Address.str());
  content.jobCityLine = cityLine(job.City.str(), job.State.str(), job.Zip.str());
  content.jobId = clip(job.JobID.str());
  content.jobPhone = clip(job.Phone.str());
}

vlt::Result<ChangeOrderContent> ownerOrderContent(const ChangeOrderDocumentRequest& request,
                                                  const SystemsRecord& company) {
  JCCOHRecord order;
  if (request.order) {
    // The order is worked on as a copy, so the rest of the function does not depend on what the
    // JCCOH buffer holds.
    order = *request.order;
  } else {
    if (!readDocumentOrder(request.coid)) return missingDocumentRecord(Access_JCCOH);
    order = JCCOH;
  }
  ChangeOrderContent content;
  content.pdfName = "ChangeOrder.pdf";
  content.logoType = "OwnerCO";
  content.addressee = documentCustomer(request.job.CustomerID);
  const Decimal approved = order.ApprovedAmt.value();
  const Decimal contract = request.job.CurrentContract.value();
  content.changeAmount = approved;
  // An approved order is already in the job's current contract.
  if (clip(order.Status.str()) == "Approved") {
    // With a contract of 100000 and an approved order of 5000, this shows 95000 before and 100000
    // after. The same order not yet approved shows 100000 before and 105000 after.
    content.previousAmount = contract - approved;
    content.revisedAmount = contract;
  } else {
    content.previousAmount = contract;
    content.revisedAmount = contract + approved;
  }
  content.payment = clip(order.PaymentDescription.str());
  content.number = "NUMBER: " + clip(order.ChangeOrderID.str());
  content.date = order.OriginationDate;
  content.memo = order.Memo.str();
  if (request.itemise) {
    Decimal sum;
    // Looks the lines up by the order's own COID, not request.coid, so an order handed over in
    // memory brings its own lines.
    for (const JCCODRecord& line : documentDetailLines(order.COID)) {
      // Leaves the budget line in JCC, from which the description and cost type are taken next.
      // One line without a budget line stops the whole document.
      if (FetchBudgetLineOf(line.JobID.str(), line.CostCode.str()) != 0) return missingDocumentRecord(JCCost);
      content.items.push_back(
          {clip(JCC.Description.str()) + itemCostTypeText(clip(JCC.CostType.str()), company.UDCostType.str()),
           line.BudgetRevisionAmt.value()});
      sum += line.BudgetRevisionAmt.value();
    }
    // The difference between the approved amount and the itemised lines becomes a line of its own,
    // so that the items add up to the change: 1500 approved over lines of 1200 gives "Profit" 300.
    // It turns negative when the lines exceed the approved amount. Without lines, or when they
    // cancel out to zero, no such line appears.
    if (!approved.isZero() && !sum.isZero() && approved != sum)
      content.items.push_back({"Profit", (approved - sum).round(2)});
  }
  content.delay = delayText(order.ApprovedTime.value().toInt64());
  return content;
}

vlt::Result<ChangeOrderContent> subcontractOrderContent(const ChangeOrderDocumentRequest& request) {
  JCCODRecord detail;
  if (request.detail) {
    detail = *request.detail;
  } else {
    if (Access_JCCOD.ensureOpen() != 0) return missingDocumentRecord(Access_JCCOD);
    Access_JCCOD.clear();
    JCCOD.CODID = request.codid;
    if (Access_JCCOD.fetch(JCCODFile::KEYCODID) != 0) return missingDocumentRecord(Access_JCCOD);
    detail = JCCOD;
  }
  JCCOHRecord order;
  // An order in memory counts only if it is the one this detail line belongs to; otherwise the
  // right one is read by the line's COID.
  if (request.order && request.order->COID == detail.COID) {
    order = *request.order;
  } else {
    if (!readDocumentOrder(detail.COID)) return missingDocumentRecord(Access_JCCOH);
    order = JCCOH;
  }
  // Must succeed before the addressee is set: the vendor number comes from the JCC buffer this
  // call fills.
  if (FetchBudgetLineOf(detail.JobID.str(), detail.CostCode.str()) != 0) return missingDocumentRecord(JCCost);
  ChangeOrderContent content;
  content.pdfName = "SubcontractChangeOrder.pdf";
  content.logoType = "SubcontractCO";
  // The subcontract's own change order number wins; when it is blank the owner order's number
  // stands in.
  const std::string own = clip(detail.SubChangeOrderNumber.str());
  content.number = "NUMBER: " + (own.empty() ? clip(order.ChangeOrderID.str()) : own);
  content.changeAmount = detail.BudgetRevisionAmt.value();
  // The caller's total already includes this change, so the earlier amount is found by
  // subtraction: 12000 revised with a change of 2000 gives 10000 before.
  content.previousAmount = request.revisedSubcontract - content.changeAmount;
  content.revisedAmount = request.revisedSubcontract;
  content.payment = clip(detail.PaymentDescription.str());
  content.date = order.OriginationDate;
  content.memo = detail.Specs.str();
  content.addressee = documentVendor(JCC.VendorNo);
  return content;
}

// The sections of a combined contract: every subcontract line of the
// vendor on the job, in key order; the chosen line as the caller holds it.
void combineVendorSubcontracts(ChangeOrderContent& content, const JCCostRecord& chosen) {
  const std::string job = clip(chosen.JobID.str());
  std::string memo;
  Decimal sum;
  // Appends one section to the body: the entry mask in brackets and the description, the line's
  // memo, then three line breaks to set off the next section. The budget is summed here too, so
  // the price covers every section even if the body is cut later.
  const auto add = [&](const JCCostRecord& line) {
    memo += "(" + clip(line.EntryMask.str()) + ") " + clip(line.Description.str());
    memo += kDocumentLineBreak;
    memo += clip(line.Memo.str());
    for (int i = 0; i < 3; ++i) memo += kDocumentLineBreak;
    sum += line.CurrentBudget.value();
  };
  JCCost.clear();
  // Positions on the job alone; the loop ends at the first row of another job and filters by cost
  // type and vendor itself.
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0)
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job) {
      // Swaps the stored row for the caller's copy, so unsaved edits to the chosen line reach both
      // the body and the price. The type and vendor tests below also see the edited values.
      const JCCostRecord& line = JCC.RecordID == chosen.RecordID ? chosen : JCC;
      if (clip(line.CostType.str()) == "S" && line.VendorNo == chosen.VendorNo) add(line);
    }
  content.memo = vlt::cut(memo, kDocumentMemoWidth);
  content.contractPrice = sum;
}

vlt::Result<ChangeOrderContent> contractContent(const ChangeOrderDocumentRequest& request) {
  // Opened even when the budget line is in memory, because a combined contract still walks through
  // the table.
  if (JCCost.ensureOpen() != 0) return missingDocumentRecord(JCCost);
  JCCostRecord chosen;
  if (request.budgetLine) {
    chosen = *request.budgetLine;
  } else {
    JCCost.clear();
    JCC.RecordID = request.budgetLineID;
    if (JCCost.fetch(JCCostFile::KEYRECORDID) != 0) return missingDocumentRecord(JCCost);
    chosen = JCC;
  }
  ChangeOrderContent content;
  content.pdfName = "Contract.pdf";
  content.logoType = "Subcontract";
  content.payment = clip(chosen.PaymentDescription.str());
  content.date = chosen.ContractDate;
  if (request.combined) {
    combineVendorSubcontracts(content, chosen);
  } else {
    content.memo = vlt::cut(chosen.Memo.str(), kDocumentMemoWidth);
    content.contractPrice = chosen.CurrentBudget.value();
  }
  // A "|" in the memo stands for a line break: "Demo|Haul" prints on two lines. This runs for
  // single and combined contracts alike.
  std::string memo;
  for (const char c : content.memo) {
    if (c == '|')
      memo += kDocumentLineBreak;
    else
      memo += c;
  }
  content.memo = std::move(memo);
  content.addressee = documentVendor(chosen.VendorNo);
  return content;
}

}  // namespace

vlt::Result<ChangeOrderContent> gatherChangeOrder(const ChangeOrderDocumentRequest& request,
                                                  const SystemsRecord& company) {
  // Starts as a failure so that a kind outside the switch returns an error instead of empty
  // content.
  vlt::Result<ChangeOrderContent> gathered = vlt::fail("");
  switch (request.kind) {
    case ChangeOrderDocumentKind::Owner:
      gathered = ownerOrderContent(request, company);
      break;
    case ChangeOrderDocumentKind::Subcontract:
      gathered = subcontractOrderContent(request);
      break;
    case ChangeOrderDocumentKind::Contract:
      gathered = contractContent(request);
      break;
  }
  if (!gathered) return gathered;
  ChangeOrderContent content = std::move(gathered).value();
  // Set here for all three kinds; the page layout chooses its wording and its amounts by this
  // value.
  content.kind = request.kind;
  fillDocumentJob(content, request.job);
  return content;
}

std::string addresseeName(std::string_view name) {
  const std::string whole = clip(name);
  // Only the first semicolon splits the name, so "A;B;C" becomes "B;C A".
  const std::size_t semicolon = whole.find(';');
  if (semicolon == std::string::npos) return whole;
  return std::string(vlt::trimmed(std::string_view(whole).substr(semicolon + 1))) + " " + whole.substr(0, semicolon);
}

AddressBlock addressBlock(std::string_view name, std::string_view address1, std::string_view address2,
                          std::string_view city) {
  AddressBlock block;
  block.name = addresseeName(name);
  block.lines = {clip(address1), clip(address2), std::string(city)};
  // Closes the gap a blank second address would leave. The last line is cleared explicitly because
  // a moved-from string has no guaranteed content. A blank first address is not closed up.
  if (block.lines[1].empty()) {
    block.lines[1] = std::move(block.lines[2]);
    block.lines[2].clear();
  }
  return block;
}

AddressBlock companyBlock(const SystemsRecord& company) {
  // Passes a blank name, so the semicolon rule has nothing to turn around; only the line handling
  // is reused.
  AddressBlock block = addressBlock("", company.Address1.str(), company.Address2.str(),
                                    cityLine(company.City.str(), company.State.str(), company.Zip.str()));
  block.name = clip(company.CompanyName.str());  // the company's own name is never turned around
  return block;
}

std::string delayText(long long days) {
  // The blank result tells the printing to leave the sentence out.
  if (days == 0) return {};
  if (days == 1) return "This Change Order will delay the project completion date by one day.";
  return fmt::format("This Change Order will delay the project completion date by {} days.", days);
}

// Fits the picture to the page: pixels become mils, a tall picture is shrunk to the height limit,
// then the row's percentage is applied. A 192 by 96 picture is 2000 by 1000, shrinks to 1700 by
// 850, and at a scale of 50 ends as 850 by 425.
LogoLayout layOutLogo(const std::optional<LogoRow>& row, std::optional<vlt::PictureSize> pixels) {
  constexpr double kMilsPerPixel = 1000.0 / 96.0;
  constexpr double kTallest = 850;
  LogoLayout layout;
  const std::string placement = row ? clip(row->placement) : std::string();
  // Decided before the early return below, so "L" hides the company lines even when no picture can
  // be shown.
  layout.companyHidden = placement == "L" || placement == "B";
  if (!row || clip(row->fileName).empty() || placement == "N" || placement == "B" || !pixels) return layout;
  double width = pixels->width * kMilsPerPixel;
  double height = pixels->height * kMilsPerPixel;
  if (height > kTallest) {
    // The width has to be worked out first, while height still holds the unshrunk value.
    width = width / height * kTallest;
    height = kTallest;
  }
  // A percentage outside 50 to 250, including an unset 0, counts as 100. It applies after the
  // height limit, so a large scale can exceed that limit.
  const std::uint32_t scale = row->scale > 250 || row->scale < 50 ? 100 : row->scale;
  layout.shown = true;
  layout.width = static_cast<int>(std::lround(width * scale / 100.0));
  layout.height = static_cast<int>(std::lround(height * scale / 100.0));
  // The logo moves left to 63 and the company lines follow its width: a logo 850 wide puts them at
  // 1083 - 920 + 850 = 1013.
  if (placement == "C") {
    layout.x -= 270;
    layout.companyX = layout.companyX - 920 + layout.width;
  }
  return layout;
}

}  // namespace vltjc
