/*
 * Works the change-order header form through a user-interface driver, as a user would, and reads
 * the stored rows back. The constructor adds budget lines, a vendor, activities, reasons and phase
 * names to the base fixture's books. openOrder() starts a session that prepares the job and order
 * buffers and then runs the form; the test presses and answers its way through, and finish() waits
 * for the session to end. The form's response and the job's contract are copied out after the form
 * returns, so they are current once finish() is done.
 */
#include "forms_fixture.h"

#include <filesystem>
#include <tuple>

#include "changeorders/change_order_forms.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/program.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"

namespace vltjc::test {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::must;
namespace ui = vlt::ui;

namespace {

void giveVendor(const std::string& mask, std::uint32_t vendor) {
  JCCost.clear();
  JCC.JobID = "J1";
  JCC.EntryMask = mask;
  // The line must exist already. Fetching it by job and mask loads the whole row, so the update
  // changes the vendor and keeps the rest.
  ASSERT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0) << mask;
  JCC.VendorNo = vendor;
  ASSERT_EQ(JCCost.update(), 0);
}

std::uint32_t addActivity(const std::string& description, const std::string& linkedMask) {
  EXPECT_EQ(JCAct.ensureOpen(), 0);
  EXPECT_EQ(JCActLnk.ensureOpen(), 0);
  JCAct.clear();
  JCA.JobID = "J1";
  JCA.Description = description;
  EXPECT_EQ(JCAct.insert(), 0);
  // The insert supplies the ID, and the link row needs it, so the activity has to be stored first.
  const std::uint32_t id = JCA.ActivityID;
  JCActLnk.clear();
  JCAL.JobID = "J1";
  JCAL.CostCode = linkedMask;
  JCAL.ActivityID = id;
  EXPECT_EQ(JCActLnk.insert(), 0);
  return id;
}

}  // namespace

ChangeOrderForms::ChangeOrderForms() {
  codeLength_ = 4;
  addLine("0400", "S", "", 0_d, 8000_d);
  addLine("0500", "S", "", 0_d, 2000_d);
  // 0200S comes from the base books, but 0400S and 0500S exist only after the two addLine() calls
  // above, so this loop cannot move before them.
  for (const char* mask : {"0200S", "0400S", "0500S"}) giveVendor(mask, 12);
  EXPECT_EQ(APVendor.ensureOpen(), 0);
  APVendor.clear();
  APV.VendorID = 12;
  APV.VendorName = "Roofing Co";
  EXPECT_EQ(APVendor.insert(), 0);
  excavation_ = addActivity("Excavation", "0100L");
  framing_ = addActivity("Framing", "0100L");
  roofing_ = addActivity("Roofing", "0300M");
  EXPECT_EQ(DropList.ensureOpen(), 0);
  for (const char* reason : {"Owner request", "Design change"}) {
    DropList.clear();
    DPL.FieldName = "Change Order Reason";
    DPL.StringVal = reason;
    EXPECT_EQ(DropList.insert(), 0);
  }
  // delaysOf() does not open this table itself and relies on it being open from here.
  EXPECT_EQ(JCActCO.ensureOpen(), 0);
  // The phases in their billing order: "Roof" before "Foundations"; a change
  // order's own phase is none to choose.
  for (const auto& [phase, description, sort] :
       {std::tuple{phaseOne_, "Foundations", 2}, std::tuple{phaseTwo_, "Roof", 1}}) {
    // Each phase is fetched before it is changed, so its other fields are kept. The sort numbers
    // run against the order of creation: phase two gets 1 and phase one gets 2.
    JCPhase.clear();
    JCP.RecordID = phase;
    EXPECT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
    JCP.Description = description;
    JCP.SortID = static_cast<std::uint16_t>(sort);
    EXPECT_EQ(JCPhase.update(), 0);
  }
  ordersPhase_ = addPhase(0_d, 9999);
}

void ChangeOrderForms::openOrder(int request, std::uint32_t coid, std::function<void()> first) {
  // The arguments are captured by value because the session is still running this body, waiting in
  // the form, after openOrder() has returned.
  must(driver_->start([this, request, coid, first] {
    if (first) first();
    vlt::suite::COSTCODELEN() = codeLength_;
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = job_;
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    // Set in the buffer alone, after the fetch that would overwrite it. The stored job is not
    // updated, so buffer and table can differ, as they do while a job form is open.
    JCH.CurrentContract = jobContract_;  // the job form's buffer
    // The job form's list of the job's change-order IDs.
    auto& known = jobsModule().ChangeOrderIDQ;
    // Emptied first, or the IDs from an earlier openOrder() would be listed twice.
    known.free();
    ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
    Access_JCCOH.clear();
    JCCOH.JobID = job_;
    // Starts at the job's first order in key order and stops at the first row of another job. The
    // loop can leave that foreign row in the buffer, which is why the buffer is cleared again
    // before COID is set.
    if (Access_JCCOH.setFrom(JCCOHFile::KEYJOBID) == 0)
      while (Access_JCCOH.next() == 0 && clip(JCCOH.JobID.str()) == job_)
        known.append({JCCOH.COID, JCCOH.ChangeOrderID});
    Access_JCCOH.clear();
    JCCOH.COID = coid;
    // For an insert, coid is 0 and the form starts on the cleared buffer.
    if (coid != 0) {
      ASSERT_EQ(Access_JCCOH.fetch(JCCOHFile::KEYCOID), 0);
    }
    ui::GLOBALREQUEST() = request;
    UpdateJCCOH();
    response_ = ui::GLOBALRESPONSE();
    // UpdateJCCOH() returns when the form closes, so this is the contract the form left behind.
    // The next openOrder() puts it back into the job buffer, so changes carry over from one order
    // to the next.
    jobContract_ = JCH.CurrentContract.value();
  }));
}

void ChangeOrderForms::press(const char* button) { must(driver_->press(button)); }

void ChangeOrderForms::answer(const char* button) { must(driver_->answer(button)); }

void ChangeOrderForms::finish(const char* button) {
  // The press must be one that closes the last window. If a message or form remains, the check
  // fails and names its title.
  must(driver_->press(button));
  must(driver_->wait());
  EXPECT_TRUE(driver_->finished()) << "still open: " << title();
}

std::string ChangeOrderForms::title() {
  const std::optional<ui::WindowSnapshot> top = driver_->top();
  return top ? top->title : "";
}

std::string ChangeOrderForms::messageText() { return text("?Text"); }

std::uint32_t ChangeOrderForms::storeOrder(const std::string& id, const std::string& status, const Decimal& approved,
                                           std::uint32_t phase) {
  EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
  Access_JCCOH.clear();
  JCCOH.JobID = "J1";
  JCCOH.ChangeOrderID = id;
  JCCOH.Status = status;
  JCCOH.ApprovedAmt = approved;
  JCCOH.PhaseID = phase;
  JCCOH.Description = "Order " + id;
  EXPECT_EQ(Access_JCCOH.insert(), 0);
  return JCCOH.COID;
}

JCCOHRecord ChangeOrderForms::storedOrder(std::uint32_t coid) {
  EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
  Access_JCCOH.clear();
  JCCOH.COID = coid;
  // A missing order gives a default record, so a test for deletion can look at its fields. A found
  // one is returned as a copy, which later reads into the buffer do not alter.
  if (Access_JCCOH.fetch(JCCOHFile::KEYCOID) != 0) return JCCOHRecord{};
  return JCCOH;
}

std::vector<JCCODRecord> ChangeOrderForms::detailLinesOf(std::uint32_t coid) {
  std::vector<JCCODRecord> lines;
  EXPECT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOD.clear();
  JCCOD.COID = coid;
  // Positions on the order's first line; the loop then reads on until COID changes. An order
  // without lines gives an empty vector, not a failure.
  if (Access_JCCOD.setFrom(JCCODFile::KEYCOID) != 0) return lines;
  while (Access_JCCOD.next() == 0 && JCCOD.COID == coid) lines.push_back(JCCOD);
  return lines;
}

std::vector<JCActCORecord> ChangeOrderForms::delaysOf(std::uint32_t codid) {
  std::vector<JCActCORecord> delays;
  JCActCO.clear();
  JCAC.CODID = codid;
  if (JCActCO.setFrom(JCActCOFile::KEYCODID) != 0) return delays;
  while (JCActCO.next() == 0 && JCAC.CODID == codid) delays.push_back(JCAC);
  return delays;
}

std::int64_t ChangeOrderForms::delayRows() { return rows(JCActCO); }

std::string ChangeOrderForms::printedDocument(const std::string& name) {
  // The limit of ten windows keeps a message that returns after each answer from looping forever.
  // One preview and two notices use three steps, and the fourth finds the form and leaves.
  for (int step = 0; step < 10; ++step) {
    const std::optional<ui::WindowSnapshot> top = driver_->top();
    if (!top) break;
    if (top->title.starts_with("Print Preview")) {
      ++previews_;
      must(driver_->press("Email Report (pdf)"));
    } else if (top->kind == "message") {
      std::string button;
      for (const ui::ControlSnapshot& c : top->controls)
        if (c.kind == ui::ControlKind::Button && button.empty()) button = ui::withoutAccessMarks(c.text);
      // Recorded before the answer, because the text is read from the window that the answer
      // closes.
      notices_.push_back(top->title + ": " + messageText());
      must(driver_->answer(button));
    } else {
      break;  // a form again
    }
  }
  const std::filesystem::path pdf = company_.folder() / name;
  if (!std::filesystem::exists(pdf)) return "";
  // pdftotext with -layout keeps the columns of the page in place, and the final "-" sends the
  // text to standard output instead of a file.
  const vlt::Result<vlt::ProgramRun> text = vlt::runProgram({"pdftotext", "-layout", pdf.string(), "-"});
  // Removed even if the conversion failed, so a later print under the same name cannot pick up
  // this file.
  std::filesystem::remove(pdf);
  if (!text) {
    ADD_FAILURE() << text.error().message;
    return "";
  }
  return text->output;
}

ChangeOrderForms::TableRows ChangeOrderForms::everyTable() {
  TableRows all;
  // The list type is spelled out because the tables are of different classes, and a plain braced
  // list of their addresses has no common type to deduce.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &Access_JCCOH, &Access_JCCOD, &JCCost, &JCHeader, &JCPhase, &JCActCO, &Images, &Notes, &USERLOG}) {
    EXPECT_EQ(file->ensureOpen(), 0);
    // Creates the entry even when the table is empty, so two snapshots have the same keys and
    // differ in rows alone. Reading the rows overwrites the shared buffers, so take a snapshot
    // before filling one.
    auto& rows = all[file->name()];
    EXPECT_EQ(file->setFileOrder(), 0);
    while (file->next() == 0) rows.push_back(file->encode());
  }
  return all;
}

}  // namespace vltjc::test
