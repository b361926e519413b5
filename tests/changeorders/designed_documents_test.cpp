// The three documents printed through the company's designed forms from the
// windows that hold them: the owner change order from the change-order
// form, the subcontract change order from its detail form, the subcontract
// from the subcontract-data window. Each prints what its window holds,
// saved or not, and the figures the document is for; printing stores
// nothing. The forms are the starter forms with a detail band that prints
// the names each test reads, and they print to a file printer whose PDF is
// read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "budget/budget_line_windows.h"
#include "forms_fixture.h"
#include "frame/report_output.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/runtime/program.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vltjc::test {
namespace {

namespace fs = std::filesystem;
namespace rb = vlt::report_builder;
namespace ui = vlt::ui;
using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;

const fs::path kStarter = fs::path(VLT_SOURCE_DIR) / "src/reports/forms/starter";

// Whether the page prints the name (not only as the end of a longer one)
// followed by the text.
bool shows(const std::string& page, const std::string& name, const std::string& text) {
  return std::regex_search(page, std::regex("(^|\\s)" + name + " " + std::regex_replace(text, std::regex("[.]"), "\\.")));
}

struct Shown {
  const char* name;     // a bound name
  const char* picture;  // "" for a text
};

class DesignedDocuments : public ChangeOrderForms {
 protected:
  DesignedDocuments() : printer_(company_.folder() / "printer") {
    warnings_.answer(ui::warning::ConfirmCancel, ui::button::Yes);
    fs::create_directories(printer_);
    const fs::path owner = form("owner_change_order.form", {{"JCCOH:ChangeOrderID", ""},
                                                            {"JCCOH:Description", ""},
                                                            {"JCCOH:ApprovedAmt", "@n14.2"},
                                                            {"JCH:CurrentContract", "@n14.2"},
                                                            {"JCCOD:CostCode", ""},
                                                            {"JCCOD:BudgetRevisionAmt", "@n14.2"}});
    const fs::path sub = form("subcontract_change_order.form", {{"JCCOH:ChangeOrderID", ""},
                                                                {"JCCOD:CostCode", ""},
                                                                {"JCCOD:BudgetRevisionAmt", "@n14.2"},
                                                                {"CurrentBudget", "@n14.2"},
                                                                {"JCC:CurrentBudget", "@n14.2"},
                                                                {"APV:VendorName", ""}});
    const fs::path contract = form("subcontract.form", {{"JCC:ContractNumber", ""},
                                                        {"MemoText", ""},
                                                        {"OriginalContract", "@n14.2"},
                                                        {"JCC:CurrentBudget", "@n14.2"},
                                                        {"APV:VendorName", ""},
                                                        {"JCH:JobName", ""}});
    changeCompany([&](SystemsRecord& s) {
      s.OwnerChangeOrderFormEngine = "Draftwell";
      s.OwnerChangeOrderFormPath = owner.string();
      s.SubChangeOrderFormEngine = "Draftwell";
      s.SubChangeOrderFormPath = sub.string();
      s.SubcontractFormEngine = "Draftwell";
      s.SubcontractFormPath = contract.string();
    });
  }

  // The starter form saved in the company folder with a detail band that
  // prints each name after the name itself, one a row.
  fs::path form(const char* starter, const std::vector<Shown>& shown) {
    vlt::Result<rb::LayoutFile> opened = rb::LayoutFile::open(kStarter / starter);
    EXPECT_TRUE(opened);
    rb::LayoutFile file = std::move(opened).value();
    for (rb::Band& band : file.layout().bands) {
      if (band.kind != rb::BandKind::Detail) continue;
      band.items.clear();
      int y = 0;
      for (const Shown& s : shown) {
        rb::Item caption;
        caption.y = y;
        caption.width = 2400;
        caption.text = s.name;
        rb::Item value;
        value.kind = rb::ItemKind::Field;
        value.x = 2500;
        value.y = y;
        value.width = 4000;
        value.name = s.name;
        value.picture = s.picture;
        band.items.push_back(caption);
        band.items.push_back(value);
        y += 220;
      }
      band.height = y;
    }
    const fs::path saved = company_.folder() / starter;
    EXPECT_TRUE(file.saveAs(saved, true));
    return saved;
  }

  // Sends the previewed document to the file printer; its text with each
  // run of blanks made one.
  std::string printed() {
    EXPECT_TRUE(title().starts_with("Print Preview")) << title();
    if (!title().starts_with("Print Preview")) return "";
    press("&Print");
    const fs::path pdf = printer_ / ("print-000" + std::to_string(++prints_) + ".pdf");
    const vlt::Result<vlt::ProgramRun> run = vlt::runProgram({"pdftotext", "-layout", pdf.string(), "-"});
    EXPECT_TRUE(run && run->exitCode == 0) << pdf;
    return run ? std::regex_replace(run->output, std::regex("[ \t]+"), " ") : "";
  }

  // Prints to the file printer in the session the form runs in.
  std::function<void()> toPrinter() {
    return [folder = printer_] { vltjc::reportOutput().printer.fileFolder = folder; };
  }

  fs::path printer_;
  int prints_ = 0;
};

TEST_F(DesignedDocuments, TheOwnerOrderPrintsANewUnsavedOrderWithItsLineOnTheContractItGives) {
  openOrder(ui::InsertRecord, 0, toPrinter());
  must(driver_->type("?JCCOH:ChangeOrderID", "CO9"));
  must(driver_->type("?JCCOH:Description", "Roof vents"));
  must(driver_->type("?JCCOH:ApprovedAmt", "1234.50"));
  press("?InsertDetail");
  must(driver_->type("?JCCOD:CostCode", "0300M"));
  must(driver_->type("?JCCOD:BudgetRevisionAmt", "400"));
  press("?OK");
  ASSERT_EQ(title(), "Adding a Change Order");

  const TableRows before = everyTable();
  press("?PrintChangeOrder");
  const std::string page = printed();
  EXPECT_NE(page.find("JCCOH:ChangeOrderID CO9"), std::string::npos) << page;
  EXPECT_NE(page.find("JCCOH:Description Roof vents"), std::string::npos) << page;
  EXPECT_NE(page.find("JCCOH:ApprovedAmt 1,234.50"), std::string::npos) << page;
  // The stored contract of 100,000.00 with this approved order.
  EXPECT_NE(page.find("JCH:CurrentContract 101,234.50"), std::string::npos) << page;
  EXPECT_NE(page.find("JCCOD:CostCode 0300M"), std::string::npos) << page;
  EXPECT_NE(page.find("JCCOD:BudgetRevisionAmt 400.00"), std::string::npos) << page;
  EXPECT_TRUE(everyTable() == before) << "printing stored something";
  EXPECT_EQ(text("?JCCOH:ApprovedAmt"), "1,234.50") << "the form keeps what was typed";
  finish("?Cancel");
}

TEST_F(DesignedDocuments, TheSubcontractOrderPrintsTheLineAsEditedOrNewWithTheRevisedSubcontract) {
  // An approved order booked +500 on 0200S (25,000.00 stored before it).
  HeaderForm booked = openNew();
  addDetail(booked.coid, "0200S", 500_d, 0_d);
  booked.changeOrderID = "CO3";
  booked.approved = 900_d;
  ASSERT_TRUE(ok(booked));
  openOrder(ui::ChangeRecord, booked.coid, toPrinter());

  // The line now says 800, unsaved: the subcontract alone is 25,800.00.
  must(driver_->pick("?DetailList", 1));
  press("?ChangeDetail");
  must(driver_->type("?JCCOD:BudgetRevisionAmt", "800"));
  TableRows before = everyTable();
  press("?PrintChangeOrder");
  answer("Selected");
  std::string page = printed();
  EXPECT_NE(page.find("JCCOH:ChangeOrderID CO3"), std::string::npos) << page;
  EXPECT_NE(page.find("JCCOD:BudgetRevisionAmt 800.00"), std::string::npos) << page;
  // The bound total and the budget line the form sees are both the revised ones.
  EXPECT_TRUE(shows(page, "CurrentBudget", "25,800.00")) << page;
  EXPECT_TRUE(shows(page, "JCC:CurrentBudget", "25,800.00")) << page;
  EXPECT_NE(page.find("APV:VendorName Roofing Co"), std::string::npos) << page;
  EXPECT_TRUE(everyTable() == before) << "printing stored something";
  press("?Cancel");

  // A new line of 300 on 0500S (2,000.00 stored), before its OK.
  press("?InsertDetail");
  must(driver_->type("?JCCOD:CostCode", "0500S"));
  must(driver_->type("?JCCOD:BudgetRevisionAmt", "300"));
  before = everyTable();
  press("?PrintChangeOrder");
  answer("Selected");
  page = printed();
  EXPECT_NE(page.find("JCCOD:CostCode 0500S"), std::string::npos) << page;
  EXPECT_NE(page.find("JCCOD:BudgetRevisionAmt 300.00"), std::string::npos) << page;
  EXPECT_TRUE(shows(page, "CurrentBudget", "2,300.00")) << page;
  EXPECT_TRUE(shows(page, "JCC:CurrentBudget", "2,300.00")) << page;
  EXPECT_TRUE(everyTable() == before) << "printing stored something";
  press("?Cancel");
  finish("?Cancel");
}

// Form paths stored relative to the company folder are read against it, so
// a copied or moved company prints its own layouts.
TEST_F(DesignedDocuments, PathsRelativeToTheCompanyFolderPrintItsOwnLayouts) {
  changeCompany([](SystemsRecord& s) {
    s.OwnerChangeOrderFormPath = "owner_change_order.form";
    s.SubChangeOrderFormPath = "subcontract_change_order.form";
  });
  openOrder(ui::InsertRecord, 0, toPrinter());
  must(driver_->type("?JCCOH:ChangeOrderID", "CO9"));
  press("?PrintChangeOrder");
  std::string page = printed();
  EXPECT_NE(page.find("JCCOH:ChangeOrderID CO9"), std::string::npos) << page;
  press("?InsertDetail");
  must(driver_->type("?JCCOD:CostCode", "0500S"));
  must(driver_->type("?JCCOD:BudgetRevisionAmt", "300"));
  press("?PrintChangeOrder");
  answer("Selected");
  page = printed();
  EXPECT_TRUE(shows(page, "JCC:CurrentBudget", "2,300.00")) << page;
  press("?Cancel");
  finish("?Cancel");
}

TEST_F(DesignedDocuments, TheSubcontractPrintsANewUnsavedLineAsTheWindowHoldsIt) {
  const TableRows before = everyTable();
  must(driver_->start([folder = printer_] {
    vltjc::reportOutput().printer.fileFolder = folder;
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = "J1";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    // The budget-line form's buffer: a new line, not stored.
    JCCost.clear();
    JCC.JobID = "J1";
    JCC.CostCode = "0900";
    JCC.CostType = "S";
    JCC.EntryMask = "0900S";
    JCC.RecordID = vlt::left("J1", 10) + vlt::left("0900", 10) + "S   ";
    JCC.VendorNo = 12;
    JCC.CurrentBudget = 4200_d;
    EditSubcontractInfo();
  }));
  must(driver_->wait());
  ASSERT_EQ(title(), "Subcontract Information");
  must(driver_->type("?JCC:ContractNumber", "SC-900"));
  must(driver_->type("?JCC:Memo", "New dormer"));
  press("Print Contract Form");
  const std::string page = printed();
  EXPECT_NE(page.find("JCC:ContractNumber SC-900"), std::string::npos) << page;
  EXPECT_NE(page.find("MemoText New dormer"), std::string::npos) << page;
  EXPECT_NE(page.find("OriginalContract 4,200.00"), std::string::npos) << page;
  EXPECT_NE(page.find("JCC:CurrentBudget 4,200.00"), std::string::npos) << page;
  EXPECT_NE(page.find("APV:VendorName Roofing Co"), std::string::npos) << page;
  finish("Close");
  EXPECT_TRUE(everyTable() == before) << "printing stored something";
}

}  // namespace
}  // namespace vltjc::test
