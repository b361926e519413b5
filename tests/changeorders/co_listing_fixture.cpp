/*
 * Fills a temporary company with a few jobs, phases, change orders, notes and managers, and runs
 * the change-order listing against them in a driver session. The constructor stores this data
 * before a test body starts. A test then saves a definition with `saved`, may attach list rows to
 * it with `addListRow`, and hands it to `chosen` or `print`. `chosen` stops after the selection,
 * while `print` carries the selected orders on into report pages, export rows and description
 * lines. Helpers that fill a global record buffer themselves reset it first and throw if the
 * insert fails, so a test never runs on partial data.
 */
#include "co_listing_fixture.h"

#include <stdexcept>

#include "changeorders/co_listing_bands.h"
#include "changeorders/co_listing_definition.h"
#include "changeorders/co_listing_description.h"
#include "changeorders/co_listing_print.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/limit_description.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/page_rows.h"

namespace vltjc::test {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;

namespace {

// The page body: below the page header (top margin 400, header 1050) and
// above the page footer (750, bottom margin 400).
constexpr int kListingBodyTop = 1450;
// Subtracted from the page height instead of being a fixed lower edge, so one value serves
// portrait and landscape pages.
constexpr int kListingBelowBody = 1150;

// The two flags are independent: 1, 0 is an open job, 0, 0 an inactive one and 1, 1 an active job
// that is closed. The customers are given by ID and must match the `ARCust` rows.
void listingJob(const char* id, const char* name, std::uint8_t active, std::uint8_t closed, std::uint32_t customer,
                const Decimal& contract, std::uint32_t secondCustomer = 0, const char* ud11 = "") {
  vlt::test::aJob(id)
      .named(name)
      .withContract(contract)
      .with(&JCHeaderRecord::Active, active)
      .with(&JCHeaderRecord::Closed, closed)
      .with(&JCHeaderRecord::CustomerID, customer)
      .with(&JCHeaderRecord::CustomerID2, secondCustomer)
      .with(&JCHeaderRecord::UD11, std::string(ud11))
      .insert();
}

// Code and type are separate here, while detail lines name the same budget line by both joined:
// "100" and "L" become "100L".
void listingLine(const char* job, const char* code, const char* type, const char* description) {
  vlt::test::aBudgetLine(job, code, type, "").with(&JCCostRecord::Description, std::string(description)).insert();
}

std::uint32_t listingPhase(const char* job, std::uint32_t number, const char* description, std::uint16_t sort,
                           const Decimal& original, const Decimal& changes) {
  vlt::test::ensureOpen(JCPhase);
  // Without the clear, fields not set below would keep their values from the phase added before.
  JCPhase.clear();
  JCP.JobID = job;
  JCP.PhaseNumber = number;
  JCP.Description = description;
  JCP.SortID = sort;
  JCP.OriginalContractAmount = original;
  JCP.ChangeOrderAmount = changes;
  // Derived so that the three amounts agree: "Site Work" stores 40,000 plus 1,500, which makes
  // 41,500.
  JCP.ContractAmount = original + changes;
  if (JCPhase.insert() != 0) throw std::runtime_error("the test could not add its phase");
  // The record ID, not the phase number, is returned, because orders refer to their phase by this
  // ID.
  return JCP.RecordID;
}

std::uint32_t listingOrder(const char* job, const char* id, const char* status, int month, const char* description,
                           const Decimal& approved, const Decimal& requested, std::uint32_t phase,
                           const std::string& memo = {}) {
  vlt::test::ensureOpen(Access_JCCOH);
  Access_JCCOH.clear();
  JCCOH.JobID = job;
  JCCOH.ChangeOrderID = id;
  JCCOH.Status = status;
  // Orders of the same month share the same day, so they tie on date.
  JCCOH.OriginationDate = listingDay(month, 10);
  JCCOH.Description = description;
  JCCOH.ApprovedAmt = approved;
  JCCOH.RequestedAmt = requested;
  // 0 leaves the order without a phase.
  JCCOH.PhaseID = phase;
  JCCOH.Memo = memo;
  if (Access_JCCOH.insert() != 0) throw std::runtime_error("the test could not add its change order");
  // This function never sets `COID`; the value is read from the buffer after the insert, and the
  // detail lines and notes need it to refer to their order.
  return JCCOH.COID;
}

void listingDetail(std::uint32_t coid, const char* job, const char* mask, const Decimal& revision,
                   const Decimal& quantity = {}, const char* unit = "", const std::string& specs = {}) {
  vlt::test::ensureOpen(Access_JCCOD);
  Access_JCCOD.clear();
  JCCOD.COID = coid;
  JCCOD.JobID = job;
  // The field takes code and type together. Nothing here checks that such a budget line exists,
  // which lets the data include a detail without one.
  JCCOD.CostCode = mask;
  JCCOD.BudgetRevisionAmt = revision;
  JCCOD.QuantityRevisionAmt = quantity;
  JCCOD.UnitName = unit;
  JCCOD.Specs = specs;
  if (Access_JCCOD.insert() != 0) throw std::runtime_error("the test could not add its detail line");
}

// A note is tied to its order by a table name and the order's ID as decimal text, so both must
// match for it to be found.
void listingNote(std::uint32_t coid, int month, const char* heading, const char* text) {
  vlt::test::aRow(Notes)
      .with(&NotesRecord::EntityTable, std::string("JCCOH"))
      .with(&NotesRecord::EntityID, std::to_string(coid))
      .with(&NotesRecord::Date, vlt::data::DATE(listingDay(month, 15)))
      .with(&NotesRecord::Heading, std::string(heading))
      .with(&NotesRecord::Note, std::string(text))
      .insert();
}

void listingManager(const char* job, std::uint32_t employee, const char* type) {
  vlt::test::aRow(JCManager)
      .with(&JCManagerRecord::JobID, std::string(job))
      .with(&JCManagerRecord::EmployeeID, employee)
      .with(&JCManagerRecord::Type, std::string(type))
      .insert();
}

// Everything is inserted in a fixed order because later rows need IDs returned by earlier ones:
// phases before orders, and orders before their details and notes.
void listingCompanyData() {
  vlt::test::aRow(Systems).with(&SystemsRecord::CompanyName, std::string("Test Company")).insert();
  vlt::test::aRow(PREmp)
      .with(&PREmpRecord::EMPLOYEEID, std::uint16_t{9})
      .with(&PREmpRecord::FULLNAME, std::string("Pat Manager"))
      .with(&PREmpRecord::STATUS, std::uint8_t{1})
      .with(&PREmpRecord::PROJECTMANAGER, std::uint8_t{1})
      .insert();
  // Each of the two employees carries a different role flag, matching the role under which
  // `listingManager` assigns them to a job below.
  vlt::test::aRow(PREmp)
      .with(&PREmpRecord::EMPLOYEEID, std::uint16_t{12})
      .with(&PREmpRecord::FULLNAME, std::string("Sam Super"))
      .with(&PREmpRecord::STATUS, std::uint8_t{1})
      .with(&PREmpRecord::SUPERINTENDENT, std::uint8_t{1})
      .insert();
  // The `u` suffix makes the IDs unsigned, as the customer field is. Only the third customer has a
  // grade, so a limit on that field can tell the customers apart.
  for (const auto& [id, name, grade] : {std::tuple{1u, "First Customer", ""}, std::tuple{2u, "Second Customer", ""},
                                        std::tuple{3u, "Third Customer", "Gold"}})
    vlt::test::aRow(ARCust)
        .with(&ARCustRecord::CustomerID, id)
        .with(&ARCustRecord::CustomerName, std::string(name))
        .with(&ARCustRecord::UD1, std::string(grade))
        .insert();

  // Gives job field `U11` its caption, while the value "North" is stored with the job itself in
  // `UD11`.
  vlt::test::aRow(UserDef)
      .with(&UserDefRecord::File, std::string("JCHeader"))
      .with(&UserDefRecord::U11, std::string("Region"))
      .insert();
  listingJob("J1", "Alpha Tower", 1, 0, 1, 100000_d, 0, "North");
  listingManager("J1", 9, "Project Manager");
  for (const auto& [code, type, description] :
       {std::tuple{"100", "L", "Framing labor"}, std::tuple{"200", "M", "Lumber"}, std::tuple{"300", "S", "Roofer"},
        std::tuple{"400", "E", "Crane"}, std::tuple{"500", "G", "Permits"}, std::tuple{"600", "B", "Payroll burden"},
        std::tuple{"700", "X", "Other costs"}})
    listingLine("J1", code, type, description);
  // The sort numbers run against the phase numbers: by number "Site Work" comes first, by sort
  // "Building" does. Output in the wrong order is therefore visible.
  const std::uint32_t site = listingPhase("J1", 1, "Site Work", 2, 40000_d, 1500_d);
  const std::uint32_t building = listingPhase("J1", 2, "Building", 1, 60000_d, 0_d);

  const std::uint32_t fence = listingOrder("J1", "001", "Internal", 1, "Fence", 1000_d, 1200_d, site);
  listingDetail(fence, "J1", "100L", 400_d, 10_d, "HRS");
  listingDetail(fence, "J1", "200M", 300_d);
  // The memo's middle line holds a single no-break space, so it looks empty but has a character in
  // it, and a test for an empty string alone would keep it.
  const std::uint32_t footings = listingOrder("J1", "002", "Approved", 2, "Footings", 2500_d, 3000_d, building,
                                              "Dig deeper.\r\n\u00a0\r\nBy hand.");
  // Four details of four different cost types: 1,000 + 500 + 200 + 100 is 1,800, which leaves 700
  // of the approved 2,500.
  listingDetail(footings, "J1", "300S", 1000_d);
  listingDetail(footings, "J1", "400E", 500_d);
  listingDetail(footings, "J1", "500G", 200_d);
  listingDetail(footings, "J1", "600B", 100_d);
  listingNote(footings, 2, "Owner call", "Owner agreed\tby phone.");
  listingNote(footings, 3, "Site visit", "Checked.");
  // Nothing is approved yet, so only the requested 4,000 can give this order an amount: less 600
  // and 250 of cost, 3,150 remains.
  const std::uint32_t roof = listingOrder("J1", "003", "Pending", 3, "Roof", 0_d, 4000_d, 0);
  listingDetail(roof, "J1", "700X", 600_d);
  // The quantity is a plain zero with no unit, and the specs hold both a tab and a line break,
  // which matter where text is put into rows.
  listingDetail(roof, "J1", "800L", 250_d, 0_d, "", "Tear off\tand\r\nreplace");
  listingOrder("J1", "004", "Rejected", 4, "Paint", 0_d, 1500_d, site);
  // The status is none of the four used above, and the date equals that of order 001, so sorting
  // by date alone does not settle their order.
  listingOrder("J1", "005", "Hold", 1, "Stairs", 50_d, 60_d, 0);

  listingJob("J2", "Beta Plaza", 1, 0, 3, 50000_d, 2);
  listingManager("J2", 12, "Superintendent");
  listingLine("J2", "100", "L", "Framing labor");
  // Its detail also names 100L, but budget lines belong to a job, which is why J2 was given its
  // own line of that code.
  const std::uint32_t extra = listingOrder("J2", "010", "Approved", 2, "Extra", 800_d, 900_d, 0);
  listingDetail(extra, "J2", "100L", 500_d);

  // J3 and J4 each differ from an open job in one flag. Their orders are approved and dated like
  // J2's, so leaving them out can only come from the job's state.
  listingJob("J3", "Gamma Idle", 0, 0, 1, 1000_d);
  listingOrder("J3", "020", "Approved", 2, "Idle work", 100_d, 100_d, 0);
  listingJob("J4", "Delta Closed", 1, 1, 1, 1000_d);
  listingOrder("J4", "030", "Approved", 2, "Closed work", 100_d, 100_d, 0);
}

}  // namespace

// The year is fixed, so expected dates and date limits do not depend on the day the tests run.
std::int32_t listingDay(int month, int day) { return vlt::date(month, day, 2026); }

std::vector<std::string> ListingPrint::body() const {
  std::vector<std::string> all;
  // Pages are joined in print order, for tests that care about the rows but not about where a page
  // breaks.
  for (const auto& page : bodies) all.insert(all.end(), page.begin(), page.end());
  return all;
}

// Members are built in declared order: the log, the company, then the driver. The driver needs the
// company's folder, and its log callback writes to `log_`, so moving the driver ahead of them
// would break both.
ListingCompany::ListingCompany()
    : company_(vlt::tables::allTables()),
      driver_(vlt::ui::SessionOptions{
          .userId = "ABC", .company = company_.folder(), .unattended = true, .log = [this](std::string_view line) {
            log_.emplace_back(line);
          }}) {
  listingCompanyData();
}

JCLimitsRecord ListingCompany::saved(const std::function<void(JCLimitsRecord&)>& change) {
  JCLimitsRecord d = newChangeOrderListing("ABC");
  d.ReportTitle = "Test";
  // Runs after the defaults and the title, so the caller can override either; an empty function is
  // skipped.
  if (change) change(d);
  vlt::test::ensureOpen(JCLimits);
  JCLimits.record = d;
  if (JCLimits.insert() != 0) throw std::runtime_error("the test could not save its definition");
  // Returns the file's record and not `d`, so the caller gets the definition as it stands after
  // the insert, ready for `addListRow`.
  return JCLimits.record;
}

// A list limit is stored as one row per value, so a test calls this once for each entry. Text and
// number are both written, and the number stays 0 for text lists.
void ListingCompany::addListRow(std::uint32_t limitId, const std::string& type, const std::string& text,
                                std::int32_t number) {
  vlt::test::aRow(LIMLIST)
      .with(&LIMLISTRecord::TableName, std::string("JCLimits"))
      .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(limitId))
      .with(&LIMLISTRecord::LimitType, type)
      .with(&LIMLISTRecord::StringValue, text)
      .with(&LIMLISTRecord::NumericValue, number)
      .insert();
}

std::vector<std::string> ListingCompany::chosen(const JCLimitsRecord& definition, std::int32_t forcedManager) {
  std::vector<std::string> ids;
  // The lambda writes to `ids` by reference, so the wait below must finish before the list is
  // returned.
  vlt::testing::must(driver_.start([&] {
    for (const ListedChangeOrder& row : chooseChangeOrders(definition, forcedManager)) ids.push_back(row.QCONUMBER);
  }));
  vlt::testing::must(driver_.wait());
  return ids;
}

ListingPrint ListingCompany::print(const JCLimitsRecord& definition, const ManagerRestriction& restriction) {
  ListingPrint out;
  vlt::testing::must(driver_.start([&] {
    // The folder is declared before the report that works in its path, so it is destroyed after
    // the report.
    vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
    if (!folder) throw std::runtime_error(folder.error().message);
    ListingState state;
    state.companyName = "Test Company";
    state.reportTitle = listingTitle(definition);
    // A fixed run date keeps the printed pages the same on whatever day the test runs.
    state.runDate = listingDay(6, 1);
    vlt::report::Report report(listingSetup(), folder->path());
    addListingBands(report, state);
    // Comes after the bands are added, since the fitting works on the report they belong to.
    if (definition.ORIENTATION == 'L') fitListingToLandscape(report);
    state.description = keptLines(describeChangeOrderListing(definition, restriction));
    for (const DescriptionLine& line : state.description)
      if (!line.empty()) out.description.push_back(line.str());
    // The heading rows go in first, and the listing then adds its own to the same vector, so
    // `rows` reads as one complete export.
    addListingHeadingRows(state, out.rows);
    const std::vector<ListedChangeOrder> orders = chooseChangeOrders(definition, restriction.employee);
    // The callback answers true each time, so the test itself never asks to stop, and a false
    // result is treated as an error.
    if (!printListedChangeOrders(report, state, definition, orders, out.rows, [] { return true; }))
      throw std::runtime_error("the listing was cancelled");
    // The pages are taken while the report and its folder still exist; both are gone when this
    // lambda ends.
    out.pages = vltjc::testing::finishedPages(report);
  }));
  vlt::testing::must(driver_.wait());
  // One body is added per page, so `bodies[i]` belongs to `pages[i]`. On a page 11,000 high, the
  // rows kept lie between 1,450 and 9,850.
  for (const vlt::report::Page& page : out.pages)
    out.bodies.push_back(vltjc::testing::pageRows(page, kListingBodyTop, page.size.height - kListingBelowBody));
  return out;
}

}  // namespace vltjc::test
