/*
 * Stores a small company with one job, its customer, two vendors and seven budget lines, then
 * composes change-order documents for it and keeps the printed pages for tests to read. The
 * constructor writes the fixed rows, and a test adds orders, detail lines or a logo on top. The
 * IDs those calls return go into a request, which print() turns into a sheet and then into pages.
 * Rows pass through record buffers shared by the whole program, so each new row starts with
 * clear(), then its fields, then the insert.
 */
#include "document_fixture.h"

#include <map>
#include <stdexcept>
#include <variant>

#include "changeorders/change_order_layout.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/report/png_writer.h"
#include "platform/report/report.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/attachment_store.h"
#include "platform/suite/data_globals.h"
#include "support/page_rows.h"

namespace vltjc::test {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;

namespace {

// Inserts whatever the table's buffer holds, so the caller fills it first and the open must leave
// it as it is. A failed assertion returns from this helper alone; the caller carries on.
void insertRow(vlt::data::FileBase& file) {
  ASSERT_EQ(file.ensureOpen(), 0) << file.name();
  ASSERT_EQ(file.insert(), 0) << file.name();
}

void addBudgetLine(const std::string& code, const std::string& type, const std::string& description,
                   const Decimal& budget, std::uint32_t vendor = 0, const std::string& memo = "") {
  JCCost.clear();
  JCC.JobID = "J1";
  JCC.CostCode = code;
  JCC.CostType = type;
  JCC.EntryMask = code + type;
  // This key must be built exactly as lineID() builds it, since contract() names a budget line by
  // that string.
  JCC.RecordID = vlt::left("J1", 10) + vlt::left(code, 10) + type + "   ";
  JCC.Description = description;
  JCC.CurrentBudget = budget;
  // Both budgets start equal, so a line begins with no revision in it.
  JCC.OriginalBudget = budget;
  JCC.VendorNo = vendor;
  JCC.Memo = memo;
  JCC.PaymentDescription = "Net 30";
  JCC.ContractDate = vlt::date(4, 2, 2026);
  insertRow(JCCost);
}

// Customer 118 must already be stored, because this updates a row and does not insert one.
void giveCustomerAnAddress() {
  ASSERT_EQ(ARCust.ensureOpen(), 0);
  ARCust.clear();
  ARC.CustomerID = 118;
  // The fetch fills the buffer from the stored row, so it has to come before the assignments.
  // Fields not assigned below, such as the customer's name, then survive the update.
  ASSERT_EQ(ARCust.fetch(ARCustFile::KEYCUSTOMERID), 0);
  ARC.Address = "9 Oak Ave";
  ARC.Address2 = "Suite 4";
  ARC.City = "Golden";
  ARC.State = "CO";
  ARC.Zip = "80401";
  ARC.Contact = "Pat Owner";
  ARC.Email = "pat@acme.example";
  ASSERT_EQ(ARCust.update(), 0);
}

}  // namespace

// ASSERT_ macros return from the function they stand in and cannot be used in a constructor, so
// the checked writes sit in void helpers. A failure there marks the test as failed but does not
// stop the remaining setup.
ChangeOrderDocumentTest::ChangeOrderDocumentTest() {
  changeCompany([](SystemsRecord& s) {
    s.CompanyName = "Summit Builders";
    s.Address1 = "100 Main St";
    s.City = "Denver";
    s.State = "CO";
    s.Zip = "80202";
    s.Phone = "303-555-0100";
    s.UDCostType = "Overhead";
  });
  addJob([](JCHeaderRecord& j) {
    j.JobID = "J1";
    j.JobName = "Alpha Tower";
    j.Address = "1 Tower Rd";
    j.City = "Boulder";
    j.State = "CO";
    j.Zip = "80301";
    j.Phone = "303-555-0199";
    j.CustomerID = 118;
    j.CurrentContract = 100000_d;
  });
  // Read once, here. The requests take their job from this copy, so a later change to the stored
  // job does not reach them.
  job_ = storedJob("J1");

  giveCustomerAnAddress();

  APVendor.clear();
  APV.VendorID = 7;
  APV.VendorName = "Roofing Co;Acme";
  APV.Address = "5 Ridge Rd";
  APV.City = "Lakewood";
  APV.State = "CO";
  APV.Zip = "80226";
  APV.Contact = "Dana Roof";
  APV.Email = "dana@roofing.example";
  insertRow(APVendor);
  // Without this clear, vendor 8 would be stored with vendor 7's address, contact and e-mail still
  // in the buffer.
  APVendor.clear();
  APV.VendorID = 8;
  APV.VendorName = "Plain Paving";
  insertRow(APVendor);

  // Vendor 7 holds three of the four S lines, 25,000 + 3,000 + 1,500 = 29,500 together, and vendor
  // 8 the fourth. The L, B and X lines have no vendor.
  addBudgetLine("0100", "L", "Framing", 40000_d);
  addBudgetLine("0200", "S", "Roofing", 25000_d, 7, "Tear off|Re-roof");
  addBudgetLine("0250", "B", "Site overhead", 2000_d);
  addBudgetLine("0300", "S", "Paving", 12000_d, 8, "Asphalt");
  addBudgetLine("0400", "S", "Gutters", 3000_d, 7, "Seamless");
  addBudgetLine("0450", "X", "Allowance", 1000_d);
  addBudgetLine("0500", "S", "Flashing", 1500_d, 7, "Copper");
}

// COID is not set here; it is read from the buffer after the insert, which supplies it. The checks
// are EXPECT_ because a function that returns a value cannot use ASSERT_, so after a failure the
// returned ID means nothing.
std::uint32_t ChangeOrderDocumentTest::addOrder(const std::string& id, const std::string& status,
                                                const Decimal& approved, int days, const std::string& memo) {
  EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
  Access_JCCOH.clear();
  JCCOH.JobID = "J1";
  JCCOH.ChangeOrderID = id;
  JCCOH.Status = status;
  JCCOH.ApprovedAmt = approved;
  JCCOH.ApprovedTime = Decimal(days);
  JCCOH.Memo = memo;
  JCCOH.OriginationDate = vlt::date(3, 15, 2026);
  JCCOH.PaymentDescription = "Progress payments";
  EXPECT_EQ(Access_JCCOH.insert(), 0);
  return JCCOH.COID;
}

// The mask is code and type in one string, such as "0200S", and goes whole into CostCode.
std::uint32_t ChangeOrderDocumentTest::addDetail(std::uint32_t coid, const std::string& mask, const Decimal& amount,
                                                 const std::function<void(JCCODRecord&)>& fill) {
  EXPECT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOD.clear();
  JCCOD.COID = coid;
  JCCOD.JobID = "J1";
  JCCOD.CostCode = mask;
  JCCOD.BudgetRevisionAmt = amount;
  // Runs after the standard fields are set, so a test can override them as well as add others. The
  // check matters because calling an empty std::function throws.
  if (fill) fill(JCCOD);
  EXPECT_EQ(Access_JCCOD.insert(), 0);
  return JCCOD.CODID;
}

std::string ChangeOrderDocumentTest::lineID(const std::string& code, const std::string& type) {
  return vlt::left("J1", 10) + vlt::left(code, 10) + type + "   ";
}

void ChangeOrderDocumentTest::addLogo(const std::string& type, int width, int height, std::uint32_t scale,
                                      const std::string& placement) {
  vlt::report::Page picture;
  picture.number = 1;
  // At 96 pixels to the inch.
  picture.size = {width * 1000 / vlt::report::kScreenDpi, height * 1000 / vlt::report::kScreenDpi};
  // The box covers the page from corner to corner, so the image is the box alone. Page sizes are
  // in thousandths of an inch: 192 pixels become 192 * 1000 / 96 = 2000, and the integer division
  // drops any fraction.
  picture.items.emplace_back(vlt::report::BoxItem{0, 0, picture.size.width, picture.size.height,
                                                  vlt::report::colors::Black, 10, vlt::Rgb{0, 0, 200}});
  const std::filesystem::path file = company_.folder() / "logo-source.png";
  ASSERT_TRUE(vlt::report::writePng(picture, 100, file).ok());
  addLogoFile(type, file, scale, placement);
}

void ChangeOrderDocumentTest::addLogoFile(const std::string& type, const std::filesystem::path& file,
                                          std::uint32_t scale, const std::string& placement) {
  inSession([&] {
    ASSERT_EQ(Images.ensureOpen(), 0);
    Images.clear();
    IMG.Type = type;
    IMG.NumericID = 1;
    IMG.FileName = file.string();
    IMG.Scale = scale;
    IMG.Placement = placement;
    // The row is inserted before StoreImageFile(), which takes no arguments and so has to find the
    // logo through the shared state set up here.
    ASSERT_EQ(Images.insert(), 0);
    ASSERT_TRUE(vlt::suite::StoreImageFile().ok());
  });
}

ChangeOrderDocumentRequest ChangeOrderDocumentTest::owner(std::uint32_t coid, bool itemise) const {
  ChangeOrderDocumentRequest request;
  request.kind = ChangeOrderDocumentKind::Owner;
  request.job = job_;
  request.coid = coid;
  request.itemise = itemise;
  return request;
}

ChangeOrderDocumentRequest ChangeOrderDocumentTest::contract(const std::string& code, bool combined) const {
  ChangeOrderDocumentRequest request;
  request.kind = ChangeOrderDocumentKind::Contract;
  request.job = job_;
  // The type is fixed as S, so a code whose line has another type, such as 0100, gives an ID that
  // matches no stored line.
  request.budgetLineID = lineID(code, "S");
  request.combined = combined;
  return request;
}

ChangeOrderDocumentRequest ChangeOrderDocumentTest::subcontract(std::uint32_t codid, const Decimal& revised) const {
  ChangeOrderDocumentRequest request;
  request.kind = ChangeOrderDocumentKind::Subcontract;
  request.job = job_;
  request.codid = codid;
  // The revised amount is passed on as given; nothing here checks it against the budget line or
  // the detail's amount.
  request.revisedSubcontract = revised;
  return request;
}

ChangeOrderDocumentTest::Printed ChangeOrderDocumentTest::print(ChangeOrderDocumentRequest request) {
  Printed out;
  inSession([&] {
    vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
    if (!folder) throw std::runtime_error(folder.error().message);
    ASSERT_EQ(Systems.ensureOpen(), 0);
    ASSERT_EQ(Systems.setFileOrder(), 0);
    // Reads the first company record into SYS, which the composition below takes as an argument.
    ASSERT_EQ(Systems.next(), 0);
    vlt::Result<ChangeOrderSheet> sheet = composeChangeOrderSheet(request, SYS, folder->path(), "Thank you");
    // A document that cannot be composed is a result to test, not an error: the message is kept,
    // and sheet and pages stay empty, so at() gives "" and rows() gives no rows.
    if (!sheet) {
      out.missingTable = sheet.error().message;
      return;
    }
    out.sheet = *sheet;
    vlt::report::Report report(changeOrderSetup(), folder->path());
    printChangeOrderSheet(report, out.sheet);
    out.pages = vltjc::testing::finishedPages(report);
  });
  return out;
}

// Coordinates must match exactly; a run one unit away is not found. Pages count from 0, a page
// past the end gives "", and of two runs at the same spot the first in item order is returned.
std::string ChangeOrderDocumentTest::Printed::at(int x, int y, std::size_t page) const {
  if (page >= pages.size()) return {};
  for (const vlt::report::Item& item : pages[page].items)
    if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->x == x && run->y == y) return run->text;
  return {};
}

std::vector<std::string> ChangeOrderDocumentTest::Printed::rows(int top, int bottom) const {
  // The check for no pages comes first because front() on an empty vector is undefined.
  return pages.empty() ? std::vector<std::string>{} : testing::pageRows(pages.front(), top, bottom);
}

std::vector<std::string> ChangeOrderDocumentTest::Printed::body() const {
  return rows(sheet_at::kBodyTop, sheet_at::kBodyBottom);
}

}  // namespace vltjc::test
