// The change-order form: an order's road from a new approved order to a
// pending one, booked on OK with its audit rows; the duplicate-ID question;
// the billing phase offered; Cancel of a new order; its attachments.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "forms_fixture.h"
#include "jobs/job_form.h"
#include "jobs/job_rows.h"
#include "jobs/procedures.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/file.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace fs = std::filesystem;
namespace ui = vlt::ui;

// Fixture for tests that work the order form through its controls and then read the tables back.
// The helpers below read tables directly, so a check can look at what is stored while the form is
// still open.
class OrderForm : public ChangeOrderForms {
 protected:
  // The cancel question is answered Yes ahead of time, so a test can leave the form with Cancel
  // without handling a dialog.
  OrderForm() { warnings_.answer(ui::warning::ConfirmCancel, ui::button::Yes); }

  // Reads the log from its first row in file order and clips the padding off each text. A second
  // call returns the earlier rows again, so a test that books twice has to skip what it has
  // already compared.
  static std::vector<std::string> auditTexts() {
    std::vector<std::string> texts;
    EXPECT_EQ(USERLOG.ensureOpen(), 0);
    EXPECT_EQ(USERLOG.setFileOrder(), 0);
    while (USERLOG.next() == 0) texts.push_back(vlt::clip(USL.Description.str()));
    return texts;
  }
  // The COID of the order the form is adding (its row is written at once).
  static std::uint32_t newestOrder() {
    // COIDs are compared rather than the last row taken, so the result does not depend on the
    // order the rows are read in. With no orders stored the answer is 0.
    std::uint32_t newest = 0;
    EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
    EXPECT_EQ(Access_JCCOH.setFileOrder(), 0);
    while (Access_JCCOH.next() == 0) newest = std::max(newest, JCCOH.COID);
    return newest;
  }
  // Expects the order form to be in front, and leaves it there: OK closes the detail form only.
  // The code may be typed with a digit for the cost type or with its letter; 01001 and 0100L reach
  // the same budget line in the tests below.
  void addLineInForm(const char* code, const char* amount) {
    press("?InsertDetail");
    must(driver_->type("?JCCOD:CostCode", code));
    must(driver_->type("?JCCOD:BudgetRevisionAmt", amount));
    press("?OK");
  }
};

// Follows one order through both bookings. OK on the approved order adds its amounts to contract,
// phase and budget; changing it to Pending must take out exactly what was added, whatever amount
// is typed in the same edit.
TEST_F(OrderForm, AnApprovedOrderIsBookedOnOKAndMovedToPendingLater) {
  openOrder(ui::InsertRecord);
  EXPECT_EQ(title(), "Adding a Change Order");
  EXPECT_EQ(text("?JCCOH:Status"), "Approved");
  EXPECT_EQ(control("?PhaseList").choices, (std::vector<std::string>{"None", "Roof", "Foundations"}));
  EXPECT_EQ(text("?PhaseList"), "None");
  must(driver_->type("?JCCOH:ChangeOrderID", "CO7"));
  must(driver_->type("?JCCOH:Description", "Roof vents"));
  must(driver_->choose("?PhaseList", "Foundations"));
  must(driver_->type("?JCCOH:ApprovedAmt", "5000"));
  // Estimated profit is the approved amount less the total costs. With no lines yet that is
  // 5,000.00 - 0.00; the line of 1,200.00 added next brings it to 3,800.00.
  EXPECT_EQ(vlt::trimmed(text("?EstimatedProfit")), "5,000.00");
  addLineInForm("01001", "1200");
  EXPECT_EQ(title(), "Adding a Change Order");
  EXPECT_EQ(columnTexts(control("?DetailList"), 1), (std::vector<std::string>{"0100L"}));
  EXPECT_EQ(vlt::trimmed(text("?TotalCosts")), "1,200.00");
  EXPECT_EQ(vlt::trimmed(text("?EstimatedProfit")), "3,800.00");
  // The detail line is already listed in the form, yet the budget has to wait for the order's OK.
  // Booking at the line's own OK would show 41,200 here.
  EXPECT_EQ(stored("0100L").current, 40000_d) << "booked only on OK";
  finish("?OK");
  EXPECT_EQ(response_, ui::RequestCompleted);

  const std::uint32_t coid = newestOrder();
  const JCCOHRecord order = storedOrder(coid);
  EXPECT_EQ(order.ChangeOrderID.str(), "CO7");
  EXPECT_EQ(order.PhaseID, phaseOne_);
  // The order stores the sum of its lines, here the single one of 1,200. The contract grows by the
  // approved amount instead, 100,000 + 5,000, and the budget line by the cost, 40,000 + 1,200.
  EXPECT_EQ(order.BudgetAmt.value(), 1200_d);
  EXPECT_EQ(jobContract_, 105000_d);
  EXPECT_EQ(stored("0100L").current, 41200_d);
  // The first figure is what change orders have added to the phase, the second the phase's
  // contract with that included: 40,000 + 5,000 = 45,000.
  EXPECT_EQ(storedPhase(phaseOne_), (Phase{5000_d, 45000_d}));
  expectBooksAgree();
  EXPECT_EQ(auditTexts(), (std::vector<std::string>{"Inserted Approved Change Order: Job J1, CO: CO7, Description: "
                                                    "Roof vents, Approved Amount: 5,000.00"}));

  // Pending: out of the contract, the phase and the budgets.
  openOrder(ui::ChangeRecord, coid);
  EXPECT_EQ(title(), "Changing a Change Order");
  EXPECT_EQ(text("?PhaseList"), "Foundations");
  // The prompt follows the status at once, before anything is saved: the same amount field reads
  // as approved here and as anticipated after Pending is chosen.
  EXPECT_EQ(text("?ApprovedPrompt"), "Approved");
  must(driver_->choose("?JCCOH:Status", "Pending"));
  EXPECT_EQ(text("?ApprovedPrompt"), "Anticipated");
  // The amount changes together with the status. Unbooking has to use the stored 5,000, not the
  // typed 5,500: 105,000 - 5,000 gives the 100,000 expected below, while 105,000 - 5,500 would
  // leave 99,500.
  must(driver_->type("?JCCOH:ApprovedAmt", "5500"));
  finish("?OK");
  EXPECT_EQ(jobContract_, 100000_d);
  EXPECT_EQ(stored("0100L").current, 40000_d);
  EXPECT_EQ(storedPhase(phaseOne_), (Phase{0_d, 40000_d}));
  expectBooksAgree();
  const std::vector<std::string> audit = auditTexts();
  // The first row is the insert compared above, so the comparison starts at the second. One OK
  // writes a row for each of the two changed fields, status before amount.
  EXPECT_EQ(std::vector<std::string>(audit.begin() + 1, audit.end()),
            (std::vector<std::string>{"Job J1, Change Order CO7; Changed Status from Approved to Pending",
                                      "Job J1, Change Order CO7; Changed Approved Amount from 5,000.00 to 5,500.00"}));
}

// A line saved in the detail form outlives Cancel of the order form. Because the order is already
// booked, the budget has to keep counting that line, or the books would no longer agree with the
// stored details.
TEST_F(OrderForm, CancelUndoesTheDetailEditsOfABookedOrder) {
  ChangeOrderBooks::HeaderForm booked = openNew();
  // The detail is stored under the new order's COID before the order is booked, so ok() finds it
  // when it books the order.
  addDetail(booked.coid, "0300M", 100_d, 0_d);
  booked.changeOrderID = "CO3";
  booked.status = "Internal";
  ASSERT_TRUE(ok(booked));
  openOrder(ui::ChangeRecord, booked.coid);
  addLineInForm("0100L", "250");
  finish("?Cancel");
  EXPECT_EQ(response_, ui::RequestCancelled);
  EXPECT_EQ(detailLinesOf(booked.coid).size(), 2u) << "the line stays as the detail form wrote it";
  // An Internal order counts in the budgets, so the line of 250 that stays makes 40,000 + 250.
  EXPECT_EQ(stored("0100L").current, 40250_d) << "and counts as the order's status says";
  expectBooksAgree();
  // The whole log is read, so this covers both steps: neither booking through ChangeOrderBooks nor
  // the cancelled form has left an audit row.
  EXPECT_TRUE(auditTexts().empty());
}

// The check for a repeated ID runs when the field is entered, not at OK. It has to leave out the
// order being edited, or retyping an unchanged ID would raise the question.
TEST_F(OrderForm, ARepeatedIDIsAskedAboutAndKeptOnlyWhenConfirmed) {
  const std::uint32_t first = storeOrder("CO1", "Pending", 0_d);
  // The order's own number is no repeat.
  openOrder(ui::ChangeRecord, first);
  must(driver_->type("?JCCOH:ChangeOrderID", "CO1"));
  EXPECT_EQ(title(), "Changing a Change Order");
  finish("?Cancel");

  openOrder(ui::InsertRecord);
  must(driver_->type("?JCCOH:ChangeOrderID", "CO1"));
  EXPECT_EQ(title(), "Confirm Duplicate Change Order ID");
  EXPECT_EQ(messageText(), "Change Order ID CO1 has already been entered for this job.  Are you sure you want to "
                           "create another change order with the same number?");
  // No empties the field and puts the focus back on it. Typing the same ID again asks again, since
  // a refusal is not remembered; Yes then lets the repeated ID through to the stored row.
  answer("&No");
  EXPECT_EQ(text("?JCCOH:ChangeOrderID"), "");
  EXPECT_TRUE(control("?JCCOH:ChangeOrderID").focused);
  must(driver_->type("?JCCOH:ChangeOrderID", "CO1"));
  answer("&Yes");
  EXPECT_EQ(text("?JCCOH:ChangeOrderID"), "CO1");
  finish("?OK");
  EXPECT_EQ(storedOrder(newestOrder()).ChangeOrderID.str(), "CO1");
}

// Two cases where the form shows no phase, with opposite results on OK. A phase ID that matches no
// phase is shown as None and stored as 0, while a phase hidden by the job's setting keeps its
// stored ID.
TEST_F(OrderForm, AnOrdersPhaseIsOfferedAndAMissingOneStartsOnNone) {
  const std::uint32_t onRoof = storeOrder("CO1", "Pending", 0_d, phaseTwo_);
  // No phase of the job has the ID 4242, so the list cannot select it.
  const std::uint32_t gone = storeOrder("CO2", "Pending", 0_d, 4242);
  openOrder(ui::ChangeRecord, onRoof);
  EXPECT_EQ(text("?PhaseList"), "Roof");
  finish("?Cancel");
  openOrder(ui::ChangeRecord, gone);
  EXPECT_EQ(text("?PhaseList"), "None");
  finish("?OK");
  EXPECT_EQ(storedOrder(gone).PhaseID, 0u);

  // A job that does not track change orders by phase shows no phase.
  JCHeader.clear();
  JCH.JobID = "J1";
  // The fetch by job ID fills the whole record first, so the update below changes one field and
  // writes the others back as they were.
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  JCH.ChangeOrdersInPhase = 0;
  ASSERT_EQ(JCHeader.update(), 0);
  openOrder(ui::ChangeRecord, onRoof);
  EXPECT_FALSE(control("?PhaseList").visible);
  finish("?OK");
  EXPECT_EQ(storedOrder(onRoof).PhaseID, phaseTwo_) << "kept as it was";
}

// A new order has its row from the moment the form opens, which lets lines, notes and attachments
// refer to its COID before OK. Cancel therefore has to delete all of them along with the order,
// and the counts before and after show that it does.
TEST_F(OrderForm, ANewOrderCancelledTakesItsLinesDelaysNotesAndAttachments) {
  const fs::path sketch = company_.folder() / "sketch.pdf";
  ASSERT_TRUE(vlt::replaceFile(sketch, "pdf", 0644).ok());
  openOrder(ui::InsertRecord);
  must(driver_->type("?JCCOH:ChangeOrderID", "CO9"));
  addLineInForm("01001", "100");
  press("?Notes");
  EXPECT_EQ(title(), "Notes for Change Order CO9 on Job J1");
  press("?Insert");
  must(driver_->type("?NOTE:Heading", "Site walk"));
  press("OK");
  EXPECT_EQ(control("?Browse:1").rows.size(), 1u);
  press("?Close");
  must(driver_->dropFiles("?Attachments", {sketch.string()}));
  answer("&Yes");
  // The order can be looked up before OK because its row already exists; it is the only one here,
  // so the highest COID is its own.
  const std::uint32_t coid = newestOrder();
  EXPECT_EQ(rows(Notes), 1);
  // There is exactly one note, so the first row in file order is the one just entered. Reading it
  // into NOTE shows that it is filed under this order's COID.
  Notes.clear();
  ASSERT_EQ(Notes.setFileOrder(), 0);
  ASSERT_EQ(Notes.next(), 0);
  EXPECT_EQ(NOTE.EntityID.str(), changeOrderNoteID(coid));
  EXPECT_EQ(rows(Images), 1);
  // Two delay rows belong to the order although the test enters none, so Cancel has these to
  // remove as well.
  EXPECT_EQ(delayRows(), 2);
  finish("?Cancel");
  EXPECT_EQ(response_, ui::RequestCancelled);
  EXPECT_EQ(rows(Notes), 0);
  EXPECT_EQ(rows(Images), 0);
  EXPECT_EQ(delayRows(), 0);
  EXPECT_EQ(rows(Access_JCCOD), 0);
  EXPECT_EQ(rows(Access_JCCOH), 0);
  EXPECT_EQ(jobContract_, 100000_d);
  EXPECT_TRUE(fs::exists(sketch)) << "the user's file stays";
}

// Here the order form is opened from the job form, so booking and storing are two steps: the
// order's OK moves the contract in the job record, and the job form's own OK writes it to the
// table.
TEST_F(OrderForm, TheJobFormsChangeOrderTabOpensItAndStoresTheContractItMoved) {
  JCHeader.clear();
  JCH.JobID = "J1";
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  JCH.JobName = "Alpha Tower";
  JCH.CustomerID = 118;
  ASSERT_EQ(JCHeader.update(), 0);
  // The job row and the request are set up in the same callback as UpdateJCHeader, just before the
  // call, so the form opens on J1 in change mode. The code length of 4 fits codes such as 0100.
  must(driver_->start([] {
    vlt::suite::COSTCODELEN() = 4;
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = "J1";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    ui::GLOBALREQUEST() = ui::ChangeRecord;
    UpdateJCHeader();
  }));
  must(driver_->pickTab("?Tab3"));
  press("?INSERT");
  EXPECT_EQ(title(), "Adding a Change Order");
  must(driver_->type("?JCCOH:ChangeOrderID", "CO1"));
  must(driver_->type("?JCCOH:ApprovedAmt", "2000"));
  must(driver_->choose("?PhaseList", "Foundations"));  // the phases add up to the contract
  // This OK closes the order form and returns to the job form, whose list now shows CO1. The job
  // form is still running, so finish() is kept for its own OK.
  press("?OK");
  EXPECT_EQ(columnTexts(control("?LIST"), 1), (std::vector<std::string>{"CO1"}));
  finish("?OK");
  // The stored job now has 100,000 + 2,000. The phase gets the same 2,000, 40,000 becoming 42,000,
  // since the order was put on Foundations.
  EXPECT_EQ(storedJob("J1").CurrentContract.value(), 102000_d);
  EXPECT_EQ(storedPhase(phaseOne_), (Phase{2000_d, 42000_d}));
}

// The owner change order printed from the form: the document shows the
// order as the form holds it and nothing is written.
class OrderPrint : public OrderForm {
 protected:
  // An approved order of 5,000.00 booked: the job buffer's contract is
  // 105,000.00, the stored job's still 100,000.00 (the job form writes it).
  std::uint32_t bookedOrder() {
    ChangeOrderBooks::HeaderForm booked = openNew();
    // The line's cost, 1,234, differs from the other amounts in these tests, so finding 1,234.00
    // in a printed document means that the detail lines were itemised.
    addDetail(booked.coid, "0100L", 1234_d, 0_d);
    booked.changeOrderID = "CO6";
    booked.approved = 5000_d;
    EXPECT_TRUE(ok(booked));
    EXPECT_EQ(jobContract_, 105000_d);
    return booked.coid;
  }
  // A plain substring search, so the amount must be written as printed, with commas and cents.
  // Short amounts can mislead: 5,000.00 is also found inside 105,000.00.
  static bool shows(const std::string& document, const char* amount) {
    return document.find(amount) != std::string::npos;
  }
};

// Printing uses the status chosen in the form, not the stored one. The booked contract of
// 105,000.00 still contains this order, so its 5,000.00 has to come out before the order is shown
// as pending.
TEST_F(OrderPrint, AnOrderMovedToPendingPrintsTheContractWithoutItAndWritesNothing) {
  const std::uint32_t coid = bookedOrder();
  // The tables are copied after booking and before the form opens, so any difference found later
  // comes from the form or from printing.
  const TableRows before = everyTable();
  openOrder(ui::ChangeRecord, coid);
  must(driver_->choose("?JCCOH:Status", "Pending"));
  press("?PrintChangeOrder");
  EXPECT_EQ(title(), "Itemize Detail");
  EXPECT_EQ(messageText(),
            "Do you want to include a list of the change order \ndetail line items on the printed change order?");
  answer("&No");
  const std::string document = printedDocument("ChangeOrder.pdf");
  EXPECT_EQ(previews_, 1);
  // Pending on the contract without the order: from 100,000.00 to 105,000.00.
  EXPECT_TRUE(shows(document, "100,000.00")) << document;
  EXPECT_TRUE(shows(document, "105,000.00")) << document;
  // This total would appear if the order's 5,000.00 were added to a contract that already includes
  // it.
  EXPECT_FALSE(shows(document, "110,000.00")) << document;
  EXPECT_FALSE(shows(document, "1,234.00")) << "not itemised";
  EXPECT_TRUE(everyTable() == before) << "something was written";
  EXPECT_EQ(title(), "Changing a Change Order");
  EXPECT_EQ(text("?JCCOH:Status"), "Pending") << "the form keeps what was chosen";
  finish("?Cancel");
  // Cancel drops the chosen Pending: the order is still Approved and still booked.
  EXPECT_EQ(jobContract_, 105000_d);
  EXPECT_EQ(storedOrder(coid).Status.str(), "Approved");
}

// The question has three outcomes: Yes prints with the lines, No without them, and Cancel prints
// nothing and returns to the form, from which printing can be started again.
TEST_F(OrderPrint, ItemisedOnYesAndNothingAtAllOnCancel) {
  const std::uint32_t coid = bookedOrder();
  const TableRows before = everyTable();
  openOrder(ui::ChangeRecord, coid);
  press("?PrintChangeOrder");
  answer("&Cancel");
  EXPECT_EQ(title(), "Changing a Change Order");
  // An empty text stands for no printed document; the preview count confirms that nothing was
  // shown either.
  EXPECT_EQ(printedDocument("ChangeOrder.pdf"), "");
  EXPECT_EQ(previews_, 0);
  press("?PrintChangeOrder");
  answer("&Yes");
  EXPECT_TRUE(shows(printedDocument("ChangeOrder.pdf"), "1,234.00"));
  finish("?Cancel");
  EXPECT_TRUE(everyTable() == before) << "something was written";
}

// A viewed order has no edits, so the old contract is worked out from the stored values:
// 105,000.00 with the order in it, less its 5,000.00, gives 100,000.00.
TEST_F(OrderPrint, AViewPrintsWithTheStoredValuesAsTheOldOnes) {
  const std::uint32_t coid = bookedOrder();
  openOrder(ui::ViewRecord, coid);
  press("?PrintChangeOrder");
  answer("&No");
  const std::string document = printedDocument("ChangeOrder.pdf");
  EXPECT_TRUE(shows(document, "100,000.00")) << document;
  EXPECT_TRUE(shows(document, "105,000.00")) << document;
  EXPECT_FALSE(shows(document, "110,000.00")) << "the approved amount is in the contract once";
  finish("?OK");
}

// With this engine set for the company, the form hands printing to a separate procedure. The order
// travels as its COID in a shared decimal, and the form's path is split into folder and file name.
TEST_F(OrderPrint, TheReportBuildersFormTakesTheOrder) {
  changeCompany([](SystemsRecord& s) {
    s.OwnerChangeOrderFormEngine = "Draftwell";
    s.OwnerChangeOrderFormPath = "/forms/owner/OwnerCO.frm";
  });
  Decimal order;
  std::vector<std::string> form;
  // Replaces the named procedure with this callback, which copies the globals at the moment of the
  // call, so the checks below see what the form passed.
  const ProcedureOverride builder("PrintOwnerChangeOrderDW", [&] {
    order = vlt::suite::DecimalVariable().value();
    form = {vlt::suite::REPORTBUILDER().searchPath.str(), vlt::suite::REPORTBUILDER().fileName.str()};
  });
  const std::uint32_t coid = storeOrder("CO1", "Pending", 0_d);
  openOrder(ui::ChangeRecord, coid);
  press("?PrintChangeOrder");  // no question
  EXPECT_EQ(title(), "Changing a Change Order");
  EXPECT_EQ(order, Decimal(coid));
  EXPECT_EQ(form, (std::vector<std::string>{"/forms/owner", "OwnerCO.frm"}));
  finish("?Cancel");
}

// Adds a folder of files to drop on the form. Its name contains a full stop, so a file without an
// extension, such as README, shows whether the kind is taken from the file name or from the whole
// path.
class OrderAttachments : public OrderForm {
 protected:
  OrderAttachments() : plans_(company_.folder() / "Plans.v2") { fs::create_directories(plans_); }
  // The INI path is global and one test sets it, so it is cleared here, or later tests would read
  // that test's settings.
  ~OrderAttachments() override { vlt::suite::setINIPATH({}); }
  std::string plan(const std::string& name) {
    const fs::path file = plans_ / name;
    EXPECT_TRUE(vlt::replaceFile(file, "plan", 0644).ok());
    return file.string();
  }
  // Rows come back in file order, which here is the order of attaching, not the caption order of
  // the form's list. The tests index into the result on that basis.
  static std::vector<ImagesRecord> attachments() {
    std::vector<ImagesRecord> found;
    EXPECT_EQ(Images.ensureOpen(), 0);
    EXPECT_EQ(Images.setFileOrder(), 0);
    while (Images.next() == 0) found.push_back(IMG);
    return found;
  }
  fs::path plans_;
};

// Files are taken as a list of whole names, so a comma in a name does not split it. The kind comes
// from the extension, and a file without one becomes Other.
TEST_F(OrderAttachments, DroppedFilesAreAttachedByKindWithTheirNamesWhole) {
  const std::uint32_t coid = storeOrder("CO5", "Pending", 0_d);
  const std::vector<std::string> dropped{plan("site.pdf"), plan("Smith, J - photo.jpg")};
  openOrder(ui::ChangeRecord, coid);
  must(driver_->dropFiles("?Attachments", dropped));
  EXPECT_EQ(title(), "Attach?");
  EXPECT_EQ(messageText(), "Would you like to attach these files\nto this Change Order?");
  answer("&Yes");
  // Listed by caption.
  EXPECT_EQ(columnTexts(control("?AttachmentList"), 1), (std::vector<std::string>{"Smith, J - photo.jpg", "site.pdf"}));
  EXPECT_EQ(columnTexts(control("?AttachmentList"), 2), (std::vector<std::string>{"Bitmap", "PDF"}));

  must(driver_->dropFiles("?Attachments", {plan("README")}));
  EXPECT_EQ(messageText(), "Would you like to attach this file\nto this Change Order?");
  answer("&Yes");
  finish("?Cancel");

  // Site.pdf is row 0, the photo row 1 and README row 2. They were attached in that order,
  // although the form lists the photo first.
  const std::vector<ImagesRecord> rows = attachments();
  ASSERT_EQ(rows.size(), 3u);
  // Kept relative to the company folder; the comma did not split it.
  EXPECT_EQ(rows[1].FileName.str(), "Plans.v2/Smith, J - photo.jpg");
  EXPECT_EQ(rows[1].ImageType.str(), "Bitmap");
  EXPECT_EQ(rows[2].ImageType.str(), "Other") << "the folder's full stop is no extension";
  // Each attachment is tied to its order by the pair of type and COID.
  for (const ImagesRecord& row : rows) {
    EXPECT_EQ(row.Type.str(), "JCCOH");
    EXPECT_EQ(row.NumericID, coid);
  }
}

TEST_F(OrderAttachments, APictureIsPreviewedWithin44By47) {
  const std::uint32_t coid = storeOrder("CO5", "Pending", 0_d);
  const fs::path picture = plans_ / "survey.gif";
  // The length of 11 is given because the data ends in a zero byte, which a plain C string would
  // drop. Sizes in a GIF header are stored low byte first: 20 03 is 0x0320, or 800.
  std::ofstream(picture, std::ios::binary) << std::string("GIF89a\x20\x03\x58\x02\x00", 11);  // 800 x 600
  openOrder(ui::ChangeRecord, coid);
  EXPECT_FALSE(control("?AttachmentImage").visible) << "no attachment, no preview";
  must(driver_->dropFiles("?Attachments", {picture.string()}));
  answer("&Yes");
  const ui::ControlSnapshot preview = control("?AttachmentImage");
  EXPECT_TRUE(preview.visible);
  EXPECT_EQ(preview.icon, picture.string());
  // 47 high would make it 62.67 wide: 44 wide, 33 high.
  EXPECT_EQ(preview.box.width, 44);
  EXPECT_EQ(preview.box.height, 33);
  // The deletion takes effect at once. Cancel of the form afterwards does not bring the row back,
  // and the picture itself is left on disk.
  press("?DeleteAttachment");
  EXPECT_EQ(title(), "Confirm Delete");
  answer("&Yes");
  EXPECT_TRUE(control("?AttachmentList").rows.empty());
  EXPECT_FALSE(control("?AttachmentImage").visible);
  finish("?Cancel");
  EXPECT_TRUE(attachments().empty());
  EXPECT_TRUE(fs::exists(picture)) << "the user's file stays";
}

TEST_F(OrderAttachments, TheSetUpMayCaptionThemByTheOrder) {
  vlt::suite::setINIPATH(company_.folder());
  // The setting is written before the form opens. With N the caption is made from the order and
  // job instead of the file name.
  std::ofstream(company_.folder() / "VTSetup.ini") << "[Korrind Veltrane]\nAttachmentCaption=N\n";
  const std::uint32_t coid = storeOrder("CO5", "Pending", 0_d);
  openOrder(ui::ChangeRecord, coid);
  must(driver_->dropFiles("?Attachments", {plan("site.pdf")}));
  answer("&Yes");
  EXPECT_EQ(columnTexts(control("?AttachmentList"), 1), (std::vector<std::string>{"Change Order CO5 on Job J1"}));
  // A PDF cannot be previewed as a picture, so the preview shows a stock icon.
  EXPECT_EQ(control("?AttachmentImage").icon, "~pdf.gif");
  finish("?Cancel");
}

TEST_F(OrderForm, AViewBooksNothingAndOpensNoOtherForm) {
  // The order is stored directly as Approved without being booked, so the contract is still
  // 100,000. If OK on a view booked it, the contract would become 103,000.
  const std::uint32_t coid = storeOrder("CO1", "Approved", 3000_d);
  addDetail(coid, "0100L", 100_d, 0_d);
  const TableRows before = everyTable();
  openOrder(ui::ViewRecord, coid);
  EXPECT_EQ(title(), "View Record");
  EXPECT_FALSE(control("?InsertDetail").visible);
  EXPECT_FALSE(control("?InsertAttachment").enabled);
  finish("?OK");
  EXPECT_TRUE(everyTable() == before) << "something was written";
  EXPECT_EQ(jobContract_, 100000_d);
}

}  // namespace
}  // namespace vltjc::test
