/*
 * Builds a small company in a temporary folder and gives the field report tests their ways of
 * reading and changing it. The constructor creates the tables, opens an unattended session on them
 * and inserts the settings, people, vendor, jobs and budget lines that the tests count on. The
 * helpers work through the tables' shared record buffers: a record is fetched into its buffer,
 * changed there and written back, so nothing may move the buffer between the fetch and the update.
 * A helper that cannot find or write its record throws, which ends the test at once.
 */
#include "fieldreports_fixture.h"

#include <stdexcept>

#include "fieldreports/field_report_definition.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::test {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;

namespace {

// Active and closed are independent flags: J3 is active and closed at the same time, which lets
// tests tell the two conditions apart.
void fieldJob(const char* id, const char* name, std::uint8_t active, std::uint8_t closed, const char* category = "") {
  vlt::test::aJob(id)
      .named(name)
      .with(&JCHeaderRecord::Active, active)
      .with(&JCHeaderRecord::Closed, closed)
      .with(&JCHeaderRecord::Category, std::string(category))
      .insert();
}

// The entry mask that tests look lines up by is code, type and group run together: "010100", "L"
// and "A" give 010100LA. A vendor of 0 means none.
void fieldLine(const char* job, const char* code, const char* type, const char* group, const char* description,
               const Decimal& cost, const Decimal& budget, const Decimal& units, const Decimal& installed,
               const char* source = "", std::uint32_t vendor = 0) {
  vlt::test::aBudgetLine(job, code, type, group)
      .withCostToDate(cost)
      .withBudget(budget)
      .withUnitsToDate(units)
      .withInstalledUnits(installed)
      .withQuantitySource(source)
      .with(&JCCostRecord::Description, std::string(description))
      .with(&JCCostRecord::CurrentUnitBudget, Decimal(25))
      .with(&JCCostRecord::VendorNo, vendor)
      .insert();
}

}  // namespace

// Members are initialised in the order the header declares them: log_, company_, driver_. The
// driver needs the company's folder and its callback appends to log_, so both must come before it.
FieldReportsCompany::FieldReportsCompany()
    : company_(vlt::tables::allTables()),
      driver_(vlt::ui::SessionOptions{
          .userId = "ABC", .company = company_.folder(), .unattended = true, .log = [this](std::string_view line) {
            log_.emplace_back(line);
          }}) {
  vlt::test::companySettings().method(1).with(&SystemsRecord::CostCodeLength, std::uint8_t{6}).insert();
  vlt::test::aRow(USERFILE).with(&USERFILERecord::USERID, std::string("ABC")).insert();
  vlt::test::aRow(PREmp)
      .with(&PREmpRecord::EMPLOYEEID, std::uint16_t{9})
      .with(&PREmpRecord::FULLNAME, std::string("Pat Manager"))
      .with(&PREmpRecord::STATUS, std::uint8_t{1})
      .with(&PREmpRecord::PROJECTMANAGER, std::uint8_t{1})
      .insert();
  vlt::test::aRow(APVendor)
      .with(&APVendorRecord::VendorID, std::uint32_t{5})
      .with(&APVendorRecord::VendorName, std::string("Roof Co"))
      .insert();
  fieldJob("J1", "Alpha Tower", 1, 0);
  fieldJob("J2", "alpine lodge", 1, 0, "R");
  fieldJob("J3", "Alpha Closed", 1, 1);
  fieldJob("J4", "Alpha Idle", 0, 0);
  fieldJob("A100", "Zed Works", 1, 0);
  // This row is what makes employee 9 the manager of J1; no other job has one, so choosing by
  // manager leaves J1 alone.
  vlt::test::aRow(JCManager)
      .with(&JCManagerRecord::JobID, std::string("J1"))
      .with(&JCManagerRecord::EmployeeID, std::uint32_t{9})
      .with(&JCManagerRecord::Type, std::string("Project Manager"))
      .insert();
  fieldLine("J1", "010100", "L", "A", "Framing labor", 1000_d, 1500_d, 10_d, 4_d);
  fieldLine("J1", "010150", "M", "BB", "Lumber", 500_d, 400_d, 7_d, 0_d, "I");
  fieldLine("J1", "020100", "S", "CCC", "Roofer", 0_d, 2000_d, 0_d, 0_d, "", 5);
  fieldLine("J2", "010100", "L", "B", "Labor", 10_d, 20_d, 1_d, 0_d);
  fieldLine("A100", "010100", "E", "", "Crane", 30_d, 40_d, 2_d, 0_d);
}

void FieldReportsCompany::setMethod(int method, bool quantities) {
  vlt::test::ensureOpen(Systems);
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) throw std::runtime_error("no company record");
  SYS.FieldReportMethod = Decimal(method);
  SYS.FieldReportQuantities = quantities ? 1 : 0;
  if (Systems.update() != 0) throw std::runtime_error("the test could not change the company");
}

// Waits for the work to end, so callers may capture their own locals by reference and read them
// afterwards.
void FieldReportsCompany::inSession(const std::function<void()>& work) {
  vlt::testing::must(driver_.start(work));
  vlt::testing::must(driver_.wait());
}

// Besides returning a copy, this leaves JCC on the record found, which changeLine depends on.
JCCostRecord FieldReportsCompany::line(const std::string& job, const std::string& mask) {
  vlt::test::ensureOpen(JCCost);
  JCCost.clear();
  JCC.JobID = job;
  JCC.EntryMask = mask;
  if (JCCost.fetch(JCCost.KEYJOBCODETYPE) != 0) throw std::runtime_error("no line " + mask);
  return JCC;
}

// The copy from line is dropped on purpose: the call is made to position JCC, which is then edited
// in place and updated.
void FieldReportsCompany::changeLine(const std::string& job, const std::string& mask,
                                     const std::function<void(JCCostRecord&)>& change) {
  (void)line(job, mask);
  change(JCC);
  if (JCCost.update() != 0) throw std::runtime_error("the test could not change line " + mask);
}

// Returns the table's buffer after the insert rather than d, so the caller sees the record as
// inserted, with the LimitID that tests look it up by.
JCLimitsRecord FieldReportsCompany::savedDefinition(const std::function<void(JCLimitsRecord&)>& change) {
  JCLimitsRecord d = newFieldReport("ABC");
  d.ReportTitle = "Test";
  if (change) change(d);
  vlt::test::ensureOpen(JCLimits);
  JCLimits.record = d;
  if (JCLimits.insert() != 0) throw std::runtime_error("the test could not save its definition");
  return JCLimits.record;
}

}  // namespace vltjc::test
