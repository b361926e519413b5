// The demo company, looked at from outside: through the sqlite3 program on
// its store, with the figures worked out here in SQL rather than taken from
// the generator.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "app/demo/demo_company.h"
#include "jobs/attachment_preview.h"
#include "budget/import/import_file.h"
#include "budget/import/import_line.h"
#include "platform/data/tables/all.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/runtime/file.h"
#include "platform/runtime/picture_size.h"
#include "platform/runtime/program.h"
#include "platform/suite/company_paths.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_folder.h"

namespace vltjc::demo {
namespace {

namespace fs = std::filesystem;
using vlt::test::TempFolder;

constexpr int kJobs = 5;

// What the sqlite3 program prints for `commands` on the store of a company
// folder; run with an argument list, never through a shell. The output goes
// through a file, since a dump is longer than runProgram collects.
std::string sqlite(const fs::path& company, const std::string& commands) {
  const TempFolder scratch("vlt-demo");
  const fs::path output = scratch.path() / "output.txt";
  const vlt::Result<vlt::ProgramRun> ran =
      vlt::runProgram({"sqlite3", "-batch", "-bail", "-cmd", ".output \"" + output.string() + "\"",
                       (company / "company.db").string(), commands});
  if (!ran) throw std::runtime_error(ran.error().message);
  if (ran->exitCode != 0) throw std::runtime_error("sqlite3 failed on: " + commands + "\n" + ran->output);
  std::ifstream in(output, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

fs::path makeDemo(const fs::path& folder, std::uint64_t seed) {
  const auto made = createDemoCompany(folder, Options{kJobs, seed});
  if (!made) throw std::runtime_error(made.error().message);
  return folder;
}

// One company of five jobs for the tests that only read it.
class DemoCompanyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder("vlt-demo");
    company_ = makeDemo(folder_->path() / "demo", 7);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::string query(const std::string& sql) { return sqlite(company_, sql); }

  static TempFolder* folder_;
  static fs::path company_;
};
TempFolder* DemoCompanyTest::folder_ = nullptr;
fs::path DemoCompanyTest::company_;

TEST_F(DemoCompanyTest, TheStoreHasEveryTableUnderItsOwnName) {
  std::set<std::string> names;
  std::istringstream listed(query(".tables"));
  for (std::string name; listed >> name;) names.insert(name);
  for (const auto* table : vlt::tables::allTables()) EXPECT_TRUE(names.count(table->label)) << table->label;
  // The jobs asked for, and the design-build job of the open-jobs report.
  EXPECT_EQ(query("SELECT count(*) FROM JCHeader;"), std::to_string(kJobs + 1) + "\n");
  EXPECT_TRUE(fs::exists(company_ / kMarkerFile));
}

TEST_F(DemoCompanyTest, EveryJobHasBudgetLinesOfAllSixCostTypes) {
  EXPECT_EQ(query("SELECT h.JobID, (SELECT group_concat(CostType, '') FROM "
                  "(SELECT DISTINCT CostType FROM JCCost c WHERE c.JobID = h.JobID ORDER BY 1)) "
                  "FROM JCHeader h ORDER BY 1;"),
            "100001|BEGLMS\n100002|BEGLMS\n100003|BEGLMS\n100004|BEGLMS\n100005|BEGLMS\n100006|BEGLMS\n");
}

TEST_F(DemoCompanyTest, JobsAreInEveryStateAndOfEveryBillingType) {
  // Active when Active is set and Closed is not, closed when Closed is set,
  // inactive when neither.
  EXPECT_EQ(query("SELECT DISTINCT CASE WHEN Closed = 1 THEN 'closed' WHEN Active = 1 THEN 'active' "
                  "ELSE 'inactive' END FROM JCHeader ORDER BY 1;"),
            "active\nclosed\ninactive\n");
  EXPECT_EQ(query("SELECT group_concat(BillingType, '') FROM (SELECT DISTINCT BillingType FROM JCHeader ORDER BY 1);"),
            "ABTU\n");
}

// Jobs in two departments and one in none; each department's jobs bill into
// that department's own revenue account of the chart.
TEST_F(DemoCompanyTest, JobsNameDepartmentsAndBillIntoTheirDepartmentsRevenue) {
  EXPECT_EQ(query("SELECT DISTINCT h.DepartmentID, d.Description FROM JCHeader h LEFT JOIN GLDep d "
                  "ON d.DepartmentID = h.DepartmentID ORDER BY 1;"),
            "|\n00|Construction\n10|Service\n");
  EXPECT_EQ(query("SELECT h.JobID FROM JCHeader h WHERE h.IncomeControl <> '4000' || "
                  "CASE WHEN h.DepartmentID = '' THEN '00' ELSE h.DepartmentID END "
                  "OR NOT EXISTS (SELECT 1 FROM GLMaster m WHERE m.Account = h.IncomeControl AND m.AccountType = 'I');"),
            "");
  EXPECT_EQ(query("SELECT DISTINCT h.DepartmentID, t.AccountNumber FROM GLTrans t JOIN JCHeader h ON h.JobID = t.JobID "
                  "WHERE t.JobBilling = 1 AND t.AccountNumber LIKE '4%' ORDER BY 1;"),
            "|400000\n00|400000\n10|400010\n");
}

TEST_F(DemoCompanyTest, ChangeOrdersOfAllFourStatusesExistWithTheirLines) {
  // Purchase options are kept as orders of the pseudo job "Options" and have no status.
  EXPECT_EQ(query("SELECT DISTINCT Status FROM JCCOH WHERE JobID <> 'Options' ORDER BY 1;"),
            "Approved\nInternal\nPending\nRejected\n");
  EXPECT_EQ(query("SELECT count(*) FROM JCCOH h WHERE NOT EXISTS (SELECT 1 FROM JCCOD d WHERE d.COID = h.COID);"),
            "0\n");
  // Approved and internal orders are in the budget lines, nothing else is.
  EXPECT_EQ(query("SELECT count(*) FROM JCCost c WHERE ChangeOrders <> (SELECT coalesce(sum(d.BudgetRevisionAmt), 0) "
                  "FROM JCCOD d JOIN JCCOH h ON h.COID = d.COID WHERE h.Status IN ('Approved', 'Internal') "
                  "AND d.JobID = c.JobID AND d.CostCode = c.EntryMask);"),
            "0\n");
}

TEST_F(DemoCompanyTest, ThreePurchaseOptionsCarryTheirLinesAndTotals) {
  // Amounts are stored in cents.
  EXPECT_EQ(query("SELECT ChangeOrderID, Status, RequestedAmt, BudgetAmt, (SELECT count(*) FROM JCCOD d WHERE d.COID = "
                  "h.COID), (SELECT sum(BudgetRevisionAmt) FROM JCCOD d WHERE d.COID = h.COID) FROM JCCOH h WHERE "
                  "JobID = 'Options' ORDER BY COID;"),
            "CANOPY||2850000|1940000|3|1940000\nSKYLIGHT||1420000|1040000|3|1040000\n"
            "FINISHES||1150000|890000|3|890000\n");
  // Every line names a dictionary code and a type, and a vendor exactly when it is subcontracted.
  EXPECT_EQ(query("SELECT count(*) FROM JCCOD d JOIN JCCOH h ON h.COID = d.COID WHERE h.JobID = 'Options' AND "
                  "(NOT EXISTS (SELECT 1 FROM JCCode c WHERE c.CostCode = d.CostCode) OR d.CostType = '' OR "
                  "(d.CostType = 'S') <> (EXISTS (SELECT 1 FROM APVendor v WHERE v.VendorID = d.VendorID)));"),
            "0\n");
}

TEST_F(DemoCompanyTest, EveryJobsScheduleLinksItsActivitiesToItsBudgetLines) {
  EXPECT_EQ(query("SELECT count(DISTINCT JobID) FROM JCAct;"), std::to_string(kJobs) + "\n");
  EXPECT_EQ(query("SELECT count(*) FROM JCAct a WHERE NOT EXISTS (SELECT 1 FROM JCActLnk l WHERE l.ActivityID = "
                  "a.ActivityID);"),
            "0\n");
  EXPECT_EQ(query("SELECT count(*) FROM JCActLnk l WHERE NOT EXISTS (SELECT 1 FROM JCCost c WHERE c.JobID = l.JobID "
                  "AND c.EntryMask = l.CostCode);"),
            "0\n");
  // A delay sits on an activity linked to its change-order line's budget line.
  EXPECT_EQ(query("SELECT count(*) FROM JCActCO c JOIN JCCOD d ON d.CODID = c.CODID WHERE NOT EXISTS (SELECT 1 FROM "
                  "JCActLnk l WHERE l.ActivityID = c.ActivityID AND l.CostCode = d.CostCode);"),
            "0\n");
  // Working numbers belong to one job at a time: the first.
  EXPECT_EQ(query("SELECT DISTINCT JobID FROM JCAct WHERE TempSort <> 0;"), "100001\n");
}

TEST_F(DemoCompanyTest, MaterialLinesNameItemsTheirSuppliersSellInRank) {
  EXPECT_EQ(query("SELECT DISTINCT CostType FROM JCCost WHERE ItemID <> '';"), "M\n");
  EXPECT_EQ(query("SELECT count(*) FROM JCCost c WHERE c.ItemID <> '' AND NOT EXISTS "
                  "(SELECT 1 FROM INMaster m WHERE m.ItemID = c.ItemID);"),
            "0\n");
  EXPECT_EQ(query("SELECT ItemID, group_concat(Preference, '') FROM (SELECT ItemID, Preference FROM INVendor "
                  "ORDER BY ItemID, Preference) GROUP BY ItemID ORDER BY 1;"),
            "CONC-4000|123\nGWB-58X|12\nJOINT-CMPD|11\nJOINT-TAPE|1\nLUM-2X6-SPF|123\nPLY-FORM-34|123\nREBAR-5|123\n");
}

TEST_F(DemoCompanyTest, TheDocumentsPrintThroughTheStarterFormsTheDemoKeeps) {
  EXPECT_EQ(query("SELECT OwnerChangeOrderFormEngine, SubChangeOrderFormEngine, SubcontractFormEngine FROM Systems;"),
            "Draftwell|Draftwell|Draftwell\n");
  for (const char* form : {"OwnerChangeOrderFormPath", "SubChangeOrderFormPath", "SubcontractFormPath"}) {
    const std::string path = query(std::string("SELECT ") + form + " FROM Systems;");
    ASSERT_FALSE(path.empty());
    // Kept relative to the company folder, so a copy of the company prints its own.
    EXPECT_TRUE(path.starts_with("Forms/")) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(company_ / path.substr(0, path.size() - 1))) << path;
  }
}

TEST_F(DemoCompanyTest, TheWallAssemblyHasASubAssemblyAndBothNameItemsOfTheFile) {
  EXPECT_EQ(query("SELECT a.ParentItemID, a.ComponentItemID, p.ItemType, c.ItemType FROM INAsmbly a "
                  "JOIN INMaster p ON p.ItemID = a.ParentItemID JOIN INMaster c ON c.ItemID = a.ComponentItemID "
                  "ORDER BY a.RecordID;"),
            "GWB-WALL|GWB-58X|B|\nGWB-WALL|GWB-FINISH|B|B\nGWB-FINISH|JOINT-CMPD|B|\nGWB-FINISH|JOINT-TAPE|B|\n");
  EXPECT_EQ(query("SELECT ItemID FROM JCCode WHERE CostCode = '092910';"), "GWB-WALL\n");
  EXPECT_NE(query("SELECT count(*) FROM JCCost WHERE ItemID = 'GWB-WALL';"), "0\n");
}

TEST_F(DemoCompanyTest, FinishTradesLabourLinesPayTwoOfTheCrewByThePiece) {
  EXPECT_NE(query("SELECT count(*) FROM JCPiece;"), "0\n");
  // Every rate names a labour line of its job and an employee, at most one per employee and line.
  EXPECT_EQ(query("SELECT count(*) FROM JCPiece p WHERE NOT EXISTS (SELECT 1 FROM JCCost c WHERE c.RecordID = "
                  "p.RecordID AND c.JobID = p.JobID AND c.CostType = 'L') OR NOT EXISTS (SELECT 1 FROM PREmp e "
                  "WHERE e.EMPLOYEEID = p.EmployeeID);"),
            "0\n");
  EXPECT_EQ(query("SELECT count(*) FROM (SELECT RecordID FROM JCPiece GROUP BY RecordID HAVING count(*) <> 2);"),
            "0\n");
}

TEST_F(DemoCompanyTest, EveryFifthJobKeepsTheValuesItsBudgetsWereImportedWithAndTheMarkup) {
  // Amounts are stored in cents.
  EXPECT_EQ(query("SELECT DISTINCT JobID, ModifyPercent FROM JCCost WHERE ImportValue <> 0;"), "100002|11000\n");
  // Every line with a budget has its import value, and 110 % of it is the budget to the cent.
  EXPECT_EQ(query("SELECT count(*) > 0, sum(ImportValue = 0), sum(abs(ImportValue * 11 - OriginalBudget * 10) > 5) "
                  "FROM JCCost WHERE JobID = '100002' AND OriginalBudget <> 0;"),
            "1|0|0\n");
}

TEST_F(DemoCompanyTest, EverySeventhJobCarriesItsManagersNotes) {
  EXPECT_EQ(query("SELECT JobID, Heading, UserID FROM Notes WHERE JobID <> '' ORDER BY RecordID;"),
            "100001|Kick-off|ADM\n100001|Site visit|ADM\n");
}

// The listing prints them: the owner's answer to each approved or rejected
// change order of every third job.
TEST_F(DemoCompanyTest, EveryThirdJobsAnsweredChangeOrdersCarryTheOwnersNote) {
  const std::string notes = query("SELECT count(*) FROM Notes WHERE EntityTable = 'JCCOH' AND Heading = 'Owner response';");
  EXPECT_NE(notes, "0\n");
  EXPECT_EQ(query("SELECT count(*) FROM Notes n JOIN JCCOH o ON n.EntityID = CAST(o.COID AS TEXT) "
                  "WHERE n.EntityTable = 'JCCOH' AND trim(o.Status) IN ('Approved', 'Rejected');"),
            notes);
  EXPECT_EQ(query("SELECT count(*) FROM Notes WHERE EntityTable = 'JCCOH';"), notes);
}

TEST_F(DemoCompanyTest, ThreeJobsCarryAttachmentsFromTheAttachmentFolderWithTheirStoredCopies) {
  // Names inside the company folder are kept relative to it.
  const fs::path folder = "Attachment Files";
  EXPECT_EQ(query("SELECT AttachmentFolder FROM Systems;"), folder.string() + "\n");
  // (The company's letterhead logo has rows of its own, below.)
  const std::vector<std::string> rows = lines(query(
      "SELECT RecordID, StringID, ImageType, Caption, FileName FROM Images WHERE Type = 'JCHeader' ORDER BY RecordID;"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(query("SELECT count(DISTINCT StringID) FROM Images WHERE Type = 'JCHeader';"), "3\n");
  EXPECT_EQ(query("SELECT group_concat(ImageType, ' ') FROM (SELECT ImageType FROM Images WHERE Type = 'JCHeader' "
                  "ORDER BY RecordID);"),
            "Bitmap TXT Bitmap TXT\n");
  for (const std::string& row : rows) {
    const std::string id = row.substr(0, row.find('|'));
    const fs::path file = row.substr(row.rfind('|') + 1);
    SCOPED_TRACE(row);
    EXPECT_EQ(file.parent_path(), folder);
    const auto original = vlt::readBytes(company_ / file);
    const auto copy = vlt::readBytes(company_ / "Attachments" / id);
    ASSERT_TRUE(original.ok() && copy.ok());
    ASSERT_TRUE(original->has_value());
    EXPECT_EQ(*copy, *original);
  }
  // The photo is a picture the job form can show.
  EXPECT_EQ(vlt::pictureFileSize(company_ / rows[0].substr(rows[0].rfind('|') + 1)), (vlt::PictureSize{96, 64}));
}

// A copy of the company folder, the original moved away: its layouts and
// its attachments are its own files.
TEST_F(DemoCompanyTest, ACopiedCompanyUsesItsOwnLayoutsAndAttachments) {
  const TempFolder scratch("vlt-demo-copy");
  const fs::path original = scratch.path() / "original", copy = scratch.path() / "copy";
  fs::copy(company_, original, fs::copy_options::recursive);
  fs::copy(original, copy, fs::copy_options::recursive);
  fs::rename(original, scratch.path() / "moved");
  vlt::ui::Driver driver({.userId = "ADM", .company = copy});
  std::vector<std::string> shown, layouts;
  vlt::testing::must(driver.start([&] {
    using namespace vlt::tables;
    ASSERT_EQ(Images.ensureOpen(), 0);
    ASSERT_EQ(Images.setFileOrder(), 0);
    while (Images.next() == 0)
      if (vlt::clip(IMG.ImageType.str()) == "Bitmap") shown.push_back(previewPicture(IMG).file);
    ASSERT_EQ(Systems.ensureOpen(), 0);
    ASSERT_EQ(Systems.setFileOrder(), 0);
    ASSERT_EQ(Systems.next(), 0);
    for (const auto& path : {SYS.OwnerChangeOrderFormPath.str(), SYS.SubChangeOrderFormPath.str(),
                             SYS.SubcontractFormPath.str(), SYS.AttachmentFolder.str()})
      layouts.push_back(vlt::suite::companyPath(path).string());
  }));
  vlt::testing::must(driver.wait());
  ASSERT_EQ(shown.size(), 2u);
  for (const std::string& file : shown) EXPECT_TRUE(file.starts_with((copy / "Attachment Files").string())) << file;
  for (const std::string& file : layouts) {
    EXPECT_TRUE(file.starts_with(copy.string())) << file;
    EXPECT_TRUE(fs::exists(file)) << file;
  }
}

TEST_F(DemoCompanyTest, TheFormsFolderHoldsAStarterFormOfEachDesignedFormType) {
  std::set<std::string> types;
  for (const auto& entry : fs::directory_iterator(company_ / "Forms")) {
    SCOPED_TRACE(entry.path().string());
    vlt::Result<vlt::report_builder::LayoutFile> form = vlt::report_builder::LayoutFile::open(entry.path());
    ASSERT_TRUE(form.ok()) << form.error().message;
    types.insert(form->layout().type);
  }
  EXPECT_EQ(types, (std::set<std::string>{"PrintChangeOrdersDW", "PrintCodeListDW", "PrintJCAnalysis",
                                          "PrintJCDetailDW", "PrintJCSummaryDW", "PrintJobListDW",
                                          "PrintOwnerChangeOrderDW", "PrintSubChangeOrderDW", "PrintSubcontractDW"}));
}

TEST_F(DemoCompanyTest, TheChangeOrderDocumentsHaveALetterheadLogoInTheStore) {
  const std::vector<std::string> rows = lines(query(
      "SELECT RecordID, Type, NumericID, Caption, Scale, Placement, FileName FROM Images WHERE Type <> 'JCHeader' "
      "ORDER BY RecordID;"));
  ASSERT_EQ(rows.size(), 3u);
  const fs::path logo = company_ / "Company Logo.png";
  const auto original = vlt::readBytes(logo);
  ASSERT_TRUE(original.ok() && original->has_value());
  const char* const types[] = {"OwnerCO", "SubcontractCO", "Subcontract"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    const std::string id = rows[i].substr(0, rows[i].find('|'));
    EXPECT_EQ(rows[i], id + "|" + types[i] + "|1||100|C|" + logo.filename().string());
    const auto copy = vlt::readBytes(company_ / "Attachments" / id);
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(*copy, *original);
  }
  // A picture, smaller than the letterhead's 850 thousandths of an inch.
  const std::optional<vlt::PictureSize> size = vlt::pictureFileSize(logo);
  ASSERT_TRUE(size.has_value());
  EXPECT_GT(size->width, 20);
  EXPECT_LT(size->height, 82);  // 850 thousandths at 96 pixels an inch
  EXPECT_GT(size->height, size->width);
}

TEST_F(DemoCompanyTest, OwnersAndVendorsHaveContactsAndMostHaveEmail) {
  // Contact and address for most; a few owners leave either out, so a
  // document to them has nobody to mail to.
  EXPECT_EQ(query("SELECT count(*) > count(*) / 2, sum(Contact = '') > 0, sum(Email = '') > 0, "
                  "sum(Email <> '' AND Email NOT LIKE '%_@_%.example') FROM ARCust;"),
            "1|1|1|0\n");
  EXPECT_EQ(query("SELECT sum(Contact = ''), sum(Email = '') > 0, sum(Email <> '' AND Email NOT LIKE "
                  "'%_@_%.example'), max(length(Email)) <= 60 FROM APVendor;"),
            "0|1|0|1\n");
}

TEST_F(DemoCompanyTest, OneRoofingVendorWithAReversedNameHoldsThreeSubcontractLinesOfTheFirstJob) {
  EXPECT_EQ(query("SELECT v.Type, v.Contact <> '', v.Email <> '', count(c.RecordID), group_concat(c.CostCode, ' ') "
                  "FROM APVendor v JOIN JCCost c ON c.VendorNo = v.VendorID AND c.JobID = '100001' AND "
                  "c.CostType = 'S' WHERE v.VendorName = 'Roofing Co;Acme' GROUP BY v.VendorID;"),
            "S|1|1|3|072110 075010 079210\n");
}

TEST_F(DemoCompanyTest, SubcontractLinesAndChangeOrdersCarryTheirDocumentTexts) {
  // Every subcontract line: vendor, contract date, payment terms, and a memo
  // of two lines joined by "|".
  EXPECT_EQ(query("SELECT count(*) > 0, sum(VendorNo = 0), sum(ContractDate = 0), sum(PaymentDescription = ''), "
                  "sum(instr(Memo, '|') = 0) FROM JCCost WHERE CostType = 'S';"),
            "1|0|0|0|0\n");
  // Orders to the owner: memo and payment terms; internal ones go to nobody.
  EXPECT_EQ(query("SELECT Status, sum(Memo = ''), min(PaymentDescription <> ''), max(PaymentDescription <> '') "
                  "FROM JCCOH WHERE JobID <> 'Options' GROUP BY Status ORDER BY 1;"),
            "Approved|0|1|1\nInternal|0|0|0\nPending|0|1|1\nRejected|0|1|1\n");
  // Delays: an approved order its granted days, a pending one the days it asks for.
  EXPECT_EQ(query("SELECT count(*) FROM JCCOH WHERE Status = 'Pending' AND ApprovedTime <> RequestedTime;"), "0\n");
  EXPECT_EQ(query("SELECT count(*) > 0 FROM JCCOH WHERE ApprovedTime > 0;"), "1\n");
  // Detail lines of subcontract lines: the change's work text and terms.
  EXPECT_EQ(query("SELECT count(*) > 0, sum(d.Specs = ''), sum(d.PaymentDescription = ''), sum(d.VendorID <> "
                  "c.VendorNo) FROM JCCOD d JOIN JCCost c ON c.JobID = d.JobID AND c.EntryMask = d.CostCode "
                  "WHERE c.CostType = 'S';"),
            "1|0|0|0\n");
}

TEST_F(DemoCompanyTest, ImportSourcesReadTheirFilesLineByLine) {
  const std::vector<std::string> sources = lines(
      query("SELECT REPORT, ReportTitle, char(PRINTORDER), NAMEFROM, TYPEB, JOBLIST FROM JCLimits "
            "WHERE REPORT LIKE '%Import' ORDER BY LimitID;"));
  ASSERT_EQ(sources.size(), 5u);
  std::set<std::string> dictionary;
  for (const std::string& code : lines(query("SELECT CostCode FROM JCCode;"))) dictionary.insert(code);
  for (const std::string& row : sources) {
    SCOPED_TRACE(row);
    std::vector<std::string> field;
    std::istringstream in(row);
    for (std::string part; std::getline(in, part, '|');) field.push_back(part);
    ASSERT_EQ(field.size(), 6u);
    const bool estimate = field[0] == "Budget Import";
    const auto read = readImportFileLines(company_ / field[3]);  // relative: in the company folder
    ASSERT_TRUE(read.ok()) << read.error().message;
    const auto items = importLayoutItems(field[5]);
    ImportCheckRules rules;
    rules.layoutHasDescription = importLayoutHas(items, 'D');
    rules.codeInDictionary = [&](std::string_view code) { return dictionary.count(std::string(code)) > 0; };
    std::vector<NewImportCode> newCodes;
    std::size_t accepted = 0;
    forEachImportRecord(*read, field[4] == "1", [&](std::uint32_t record, std::string_view text) {
      auto line = readImportLine(text, importFormatOf(static_cast<std::uint8_t>(field[2][0])), items,
                                 estimate ? ImportKind::Estimate : ImportKind::BillingPhase);
      ASSERT_TRUE(line.ok()) << record << ": " << line.error().message;
      if (!estimate) {
        EXPECT_FALSE(line->IQCOSTCODE.empty());
        EXPECT_GT(line->IQAMT.value(), vlt::Decimal(0));
        ++accepted;
        return;
      }
      ImportLine checked = *line;
      const ImportLineCheck check = CheckImportLine(checked, rules, newCodes);
      EXPECT_NE(check.status, ImportLineStatus::Rejected) << record << ": " << check.text;
      EXPECT_GT(checked.IQAMT.value(), vlt::Decimal(0));
      ++accepted;
    });
    EXPECT_EQ(accepted, estimate ? 11u : 5u);
    if (estimate) { EXPECT_EQ(newCodes.size(), 1u); }  // the one code the dictionary lacks
  }
}

TEST_F(DemoCompanyTest, StoredToDateFiguresAreTheSumsOfTheLedger) {
  // Cost and units: posted job-cost lines of the budget line, debits in and
  // credits out.
  const std::string costs =
      "WITH ledger AS (SELECT SubsidiaryCode AS id, "
      "sum(CASE CreditDebit WHEN 'D' THEN Amount ELSE -Amount END) AS cost, "
      "sum(CASE CreditDebit WHEN 'D' THEN SubsidiaryQuantity ELSE -SubsidiaryQuantity END) AS units "
      "FROM GLTrans WHERE SubsidiaryID = 'J' AND Posted <> 0 AND JobBilling = 0 "
      "AND CostCode <> '0000000000' GROUP BY SubsidiaryCode) "
      "SELECT count(*), sum(c.CostToDate <> coalesce(l.cost, 0)), sum(c.UnitsToDate <> coalesce(l.units, 0)), "
      "sum(l.cost IS NOT NULL AND l.cost <> 0) FROM JCCost c LEFT JOIN ledger l ON l.id = c.RecordID;";
  const std::vector<std::string> cost = lines(query(costs));
  ASSERT_EQ(cost.size(), 1u);
  std::istringstream figures(cost[0]);
  long lines = 0, wrongCost = -1, wrongUnits = -1, withCost = 0;
  char bar;
  figures >> lines >> bar >> wrongCost >> bar >> wrongUnits >> bar >> withCost;
  EXPECT_GT(lines, 5 * 6);
  EXPECT_GT(withCost, lines / 3);  // the comparison is not between zeros
  EXPECT_EQ(wrongCost, 0);
  EXPECT_EQ(wrongUnits, 0);

  // Billed and received of each job: its income lines, "S/J" and "C/R".
  EXPECT_EQ(query("SELECT h.JobID FROM JCHeader h WHERE Billed <> (SELECT coalesce(sum(CASE CreditDebit WHEN 'C' "
                  "THEN Amount ELSE -Amount END), 0) FROM GLTrans g WHERE g.JobID = h.JobID AND SubsidiaryID = 'J' "
                  "AND (JobBilling <> 0 OR CostCode = '0000000000') AND JournalID = 'S/J') "
                  "OR Received <> (SELECT coalesce(sum(CASE CreditDebit WHEN 'C' THEN Amount ELSE -Amount END), 0) "
                  "FROM GLTrans g WHERE g.JobID = h.JobID AND SubsidiaryID = 'J' "
                  "AND (JobBilling <> 0 OR CostCode = '0000000000') AND JournalID = 'C/R');"),
            "");
  EXPECT_EQ(query("SELECT count(*) > 0 FROM JCHeader WHERE Billed > 0 AND Received > 0;"), "1\n");
  // Every journal entry balances.
  EXPECT_EQ(query("SELECT count(*) FROM (SELECT GroupID FROM GLTrans GROUP BY GroupID "
                  "HAVING sum(CASE CreditDebit WHEN 'D' THEN Amount ELSE -Amount END) <> 0);"),
            "0\n");
}

TEST_F(DemoCompanyTest, ACertifiedJobPaysOneCraftFromAFringeTableOfItsOwn) {
  EXPECT_EQ(query("SELECT w.JobID, w.CertifiedID, t.Description, (SELECT count(*) FROM PRUnDet d WHERE d.TableID = "
                  "t.TableID) FROM JCWage w JOIN PRUnTabl t ON t.TableID = w.TableID AND t.JobID = w.JobID AND "
                  "t.CertifiedID = w.CertifiedID WHERE w.FringeType = 'J';"),
            "100004|CARP|Job 100004 Craft CARP|2\n");
  EXPECT_EQ(query("SELECT count(*) FROM JCWage WHERE FringeType = 'J' AND TableID = 0;"), "0\n");
  // Its lines name fringe codes the company keeps; the union and its dues
  // deduction are there for the fringe windows, and premium time is tracked.
  EXPECT_EQ(query("SELECT count(*) FROM PRUnDet d WHERE NOT EXISTS (SELECT 1 FROM PRFringe f WHERE f.FringeID = "
                  "d.FringeID);"),
            "0\n");
  EXPECT_EQ(query("SELECT count(*) FROM PRFringe f WHERE f.DedNumber <> 0 AND NOT EXISTS (SELECT 1 FROM PRDed d "
                  "WHERE d.DedNumber = f.DedNumber);"),
            "0\n");
  EXPECT_EQ(query("SELECT UnionID, Name FROM PRUNHD;"), "112|Carpenters Local 112\n");
  EXPECT_EQ(query("SELECT TrackPremium FROM Systems;"), "1\n");
}

TEST_F(DemoCompanyTest, CertifiedJobsKeepTheirStatementOfComplianceWithExceptionsByCraft) {
  EXPECT_EQ(query("SELECT e.JOBID, e.Exception, e.Explanation FROM JCEXCEPT e ORDER BY e.RECORDID;"),
            "100004|Carpenter|Fringe paid in cash on payroll\n100004|Cement Mason|Foreman paid journeyman rate\n");
  // Only certified jobs keep exceptions, each of a craft the job pays prevailing wages to.
  EXPECT_EQ(query("SELECT count(*) FROM JCEXCEPT e JOIN JCHeader h ON h.JobID = e.JOBID WHERE h.CertifiedJob = 1 "
                  "AND EXISTS (SELECT 1 FROM JCWage w JOIN PRCERT c ON c.CertifiedID = w.CertifiedID "
                  "WHERE w.JobID = e.JOBID AND c.Description = e.Exception);"),
            query("SELECT count(*) FROM JCEXCEPT;"));
  EXPECT_EQ(query("SELECT JobID, CertCompany <> '', CertAddress1, length(CertifiedRemarks) > 0 FROM JCHeader "
                  "WHERE CertifiedJob = 1;"),
            "100004|1|Labor Compliance Office|1\n100005|1|Labor Compliance Office|1\n");
  // The submitter a job names is one its drop list offers.
  EXPECT_EQ(query("SELECT count(*) FROM JCHeader h WHERE CertifiedJob = 1 AND NOT EXISTS (SELECT 1 FROM DropList d "
                  "WHERE d.FieldName = 'JCH Submitter Name' AND d.StringVal = h.SubmitterName);"),
            "0\n");
}

TEST_F(DemoCompanyTest, OneProjectManagerIsRestrictedToHisJobs) {
  const std::vector<std::string> restricted =
      lines(query("SELECT u.EmployeeID, e.PROJECTMANAGER FROM USERFILE u JOIN PREmp e ON e.EMPLOYEEID = u.EmployeeID "
                  "WHERE substr(u.Options, 12, 1) = '0';"));
  ASSERT_EQ(restricted.size(), 1u);
  const std::string employee = restricted[0].substr(0, restricted[0].find('|'));
  EXPECT_EQ(restricted[0], employee + "|1");
  EXPECT_NE(query("SELECT count(*) FROM JCHeader WHERE instr(PMList, '*" + employee + "*') > 0;"), "0\n");
}

TEST(DemoCompany, TheSameSeedGivesTheSameTablesAndAnotherSeedOthers) {
  TempFolder folder;
  const fs::path first = makeDemo(folder.path() / "first", 11);
  const fs::path again = makeDemo(folder.path() / "again", 11);
  const fs::path other = makeDemo(folder.path() / "other", 12);
  // The rows name the company's own files relative to its folder, so two
  // folders of one seed hold the very same rows.
  const std::string dump = sqlite(first, ".dump");
  EXPECT_GT(dump.size(), 100000u);
  EXPECT_EQ(dump.find(first.string()), std::string::npos);
  EXPECT_NE(dump.find("'Attachment Files/"), std::string::npos);
  EXPECT_EQ(sqlite(again, ".dump"), dump);
  EXPECT_NE(sqlite(other, ".dump"), dump);
}

TEST(DemoCompany, RefusesAFolderThatIsNotNewOrEmpty) {
  TempFolder folder;
  const fs::path company = makeDemo(folder.path() / "company", 3);
  const std::string before = sqlite(company, "SELECT count(*), sum(CostToDate) FROM JCCost;");

  const auto again = createDemoCompany(company, Options{kJobs, 4});
  ASSERT_FALSE(again.ok());
  EXPECT_NE(again.error().message.find("already holds a company"), std::string::npos) << again.error().message;
  EXPECT_EQ(sqlite(company, "SELECT count(*), sum(CostToDate) FROM JCCost;"), before);

  const fs::path papers = folder.path() / "papers";
  fs::create_directories(papers);
  std::ofstream(papers / "letter.txt") << "keep me\n";
  const auto intoPapers = createDemoCompany(papers, Options{kJobs, 4});
  ASSERT_FALSE(intoPapers.ok());
  EXPECT_FALSE(fs::exists(papers / "company.db"));
  EXPECT_FALSE(fs::exists(papers / kMarkerFile));
  EXPECT_TRUE(fs::exists(papers / "letter.txt"));

  EXPECT_FALSE(createDemoCompany(folder.path() / "none", Options{0, 1}).ok());
  EXPECT_FALSE(createDemoCompany(folder.path() / "many", Options{kMaxJobs + 1, 1}).ok());
}

}  // namespace
}  // namespace vltjc::demo
