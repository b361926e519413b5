// The estimate import on fixture files: lines merged per code, type and
// group, new lines by type, the rules for an existing line, removal of the
// lines the estimate lacks, the codes the dictionary lacks, and an import
// that fails or cannot start leaving the job as it was; then the window:
// the preview, the missing-code question, the error list and the import.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "budget/adjust_budgets.h"
#include "budget/budget_fixture.h"
#include "budget/budget_line.h"
#include "budget/import/estimate_import.h"
#include "budget/import/estimate_import_window.h"
#include "budget/import/import_source.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/transaction.h"
#include "platform/runtime/text.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;
using vlt::testing::must;

constexpr const char* kEstimateJob = "J400";
// The letters name the columns in file order: code, type, group, description, quantity, unit name,
// cost per unit, budget amount and subcontractor.
constexpr const char* kEstimateFullLayout = "C10T01G03D40Q10U05P10B12S06";

vlt::Decimal estimateAmount(const char* text) { return vlt::Decimal::parse(text).value(); }

// Builds the path from the source directory, so the tests do not depend on the directory they are
// started in.
std::string estimateFile(const char* name) {
  return (std::filesystem::path(VLT_SOURCE_DIR) / "tests/budget/import/estimate_files" / name).string();
}

class EstimateImport : public BudgetCompany {
 protected:
  // Gives the job department 07 and each code an account for one cost type, so every imported type
  // has a dictionary account of its own to take. The burdens of 12 and 3 and the class 5403 are
  // what the new lines are checked for later.
  EstimateImport() {
    addJob(kEstimateJob, "07");
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0100";
      d.Description = "Concrete forms";
      d.LaborControl = "6101";
      d.LaborBurden = 12;
      d.WCompCraft = "5403";
    });
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0200";
      d.Description = "Reinforcing";
      d.MaterialControl = "6200";
    });
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0300";
      d.Description = "Framing";
      d.SubcontractControl = "6300";
      d.SubcontractBurden = 3;
    });
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0400";
      d.Description = "Labour burden";
      d.BurdenControl = "6409";
    });
    // The subcontract line of the estimate refers to this vendor by its number 12.
    EXPECT_EQ(APVendor.ensureOpen(), 0);
    APVendor.clear();
    APV.VendorID = 12;
    APV.VendorName = "Acme Framing";
    EXPECT_EQ(APVendor.insert(), 0);
  }

  // Builds an import source in memory; a test that drives the window stores it with addSource. The
  // accessor functions hand out fields of the record itself, which is why they can be assigned to.
  static JCLimitsRecord source(const char* file, const char* layout, bool header = false,
                               MissingCodeRule missing = MissingCodeRule::Prompt) {
    JCLimitsRecord s{};
    s.REPORT = kBudgetImportKind;
    s.ReportTitle = "Fixture estimate";
    importFileFormat(s) = static_cast<std::uint8_t>('C');
    fileToImport(s) = estimateFile(file);
    importLayoutText(s) = layout;
    fileHasHeaderRecord(s) = header ? 1 : 0;
    missingCodeOption(s) = static_cast<std::uint8_t>(missing);
    return s;
  }
  // The error is looked at only when the read failed, since gtest evaluates a streamed message
  // only then. A failed read gives an empty preview, and the test goes on to its own checks.
  static EstimatePreview read(const JCLimitsRecord& s) {
    auto preview = ReadEstimateFile(s);
    EXPECT_TRUE(preview) << preview.error().message;
    return preview ? std::move(preview).value() : EstimatePreview{};
  }
  // Department 07 repeats the one the job was created with, because the import takes it from the
  // request. Leaving out the last argument means that no line is to be removed.
  EstimateImportResult importLines(const std::vector<EstimateLine>& lines, ExistingLineRule rule,
                                   std::vector<RemovableLine> remove = {}) {
    EstimateImportResult result;
    inSession([&] {
      EstimateImportRequest request{kEstimateJob, "07", rule, std::move(remove)};
      result = ImportEstimateBudget(lines, request);
    });
    return result;
  }
  // Starts at the job's first line and stops at the first line of another job. The masks come in
  // key order, so tests compare them as sorted lists.
  static std::vector<std::string> jobMasks() {
    std::vector<std::string> masks;
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    JCC.JobID = kEstimateJob;
    if (JCCost.setFrom(JCCostFile::KEYJOBCODETYPE) != 0) return masks;
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == kEstimateJob) masks.push_back(clip(JCC.EntryMask.str()));
    return masks;
  }
  // Moves the shared JCD buffer, so a record read from it earlier must have been copied.
  static bool codeInDictionary(const std::string& code) {
    EXPECT_EQ(JCCode.ensureOpen(), 0);
    JCCode.clear();
    JCD.CostCode = code;
    return JCCode.fetch(JCCodeFile::KEYCOSTCODE) == 0;
  }
};

TEST_F(EstimateImport, LinesMergePerCodeTypeAndGroupAndNewLinesTakeTheirTypesDefaults) {
  // The file gives six lines, two of them for 0100L. Reading keeps them apart; the import merges
  // them, which leaves five new budget lines.
  const EstimatePreview preview = read(source("merge.csv", kEstimateFullLayout));
  EXPECT_TRUE(preview.ErrQue.empty());
  ASSERT_EQ(preview.ImportLineQ.size(), 6u);
  const EstimateImportResult result = importLines(preview.ImportLineQ, ExistingLineRule::Add);
  ASSERT_EQ(result.end, EstimateImportEnd::Imported) << result.failure;
  EXPECT_EQ(result.added, 5);
  EXPECT_EQ(jobMasks(), (std::vector<std::string>{"0100L", "0200MA", "0200MB", "0300S", "0400B"}));

  // 50 + 70 and 1 + 2; the rest is the first line's.
  const JCCostRecord forms = storedLine(kEstimateJob, "0100L");
  // Both budgets of a new line get the merged amount.
  EXPECT_EQ(forms.OriginalBudget.value(), vlt::Decimal(120));
  EXPECT_EQ(forms.CurrentBudget.value(), vlt::Decimal(120));
  EXPECT_EQ(forms.CurrentUnitBudget.value(), vlt::Decimal(3));
  EXPECT_EQ(forms.UnitCost.value(), vlt::Decimal(50));
  EXPECT_EQ(clip(forms.UnitName.str()), "HR");
  EXPECT_EQ(clip(forms.Description.str()), "Concrete forms");  // the dictionary's
  EXPECT_EQ(clip(forms.ControlAccount.str()), "6071");         // the job's department in the second segment
  EXPECT_EQ(forms.PercentBurden.value(), vlt::Decimal(12));
  EXPECT_EQ(clip(forms.WorkersComp.str()), "5403");
  // A new labour line gets no contract amount. The subcontract line further down gets its whole
  // budget of 4000 as its contract.
  EXPECT_EQ(forms.OriginalContract.value(), vlt::Decimal(0));
  EXPECT_EQ(forms.QuantitySource.str(), "I");

  // The group letter is part of the mask, so groups A and B of one code and type stay two lines.
  EXPECT_EQ(storedLine(kEstimateJob, "0200MA").CurrentBudget.value(), vlt::Decimal(50));
  EXPECT_EQ(storedLine(kEstimateJob, "0200MB").CurrentBudget.value(), vlt::Decimal(20));

  const JCCostRecord sub = storedLine(kEstimateJob, "0300S");
  EXPECT_EQ(sub.OriginalContract.value(), vlt::Decimal(4000));
  EXPECT_EQ(sub.VendorNo, 12u);
  EXPECT_EQ(sub.PercentBurden.value(), vlt::Decimal(3));

  // The code has no burden percent for this type, and the line ends up with 0 as well as no
  // contract.
  const JCCostRecord burden = storedLine(kEstimateJob, "0400B");
  EXPECT_EQ(burden.PercentBurden.value(), vlt::Decimal(0));
  EXPECT_EQ(clip(burden.ControlAccount.str()), "6079");  // 6409 with the department
  EXPECT_EQ(burden.OriginalContract.value(), vlt::Decimal(0));

  // One audit row for each line added, five in all.
  const std::vector<std::string> audit = auditTexts();
  ASSERT_EQ(audit.size(), 5u);
  EXPECT_EQ(audit[0], "Imported Budget: Job J400, Cost Code 0100L, Current Budget: 120.00");
}

// A line just imported can be adjusted: it keeps the amount it came with.
TEST_F(EstimateImport, ANewLineKeepsItsImportedAmountForTheBudgetAdjustment) {
  const EstimatePreview preview = read(source("merge.csv", kEstimateFullLayout));
  ASSERT_EQ(importLines(preview.ImportLineQ, ExistingLineRule::Add).end, EstimateImportEnd::Imported);
  AdjustAllRun run;
  // A separate run after the import has committed, so it works on what was stored and not on the
  // preview.
  inSession([&] { run = adjustAllBudgets(kEstimateJob, vlt::Decimal(110)); });
  ASSERT_TRUE(run.committed);
  EXPECT_EQ(run.written, 5);
  // 50 + 70 of the file, and the subcontract's 4000, at 110 percent.
  const JCCostRecord forms = storedLine(kEstimateJob, "0100L");
  // The imported amount stays at 120 while both budgets move to 120 * 1.1 = 132. For the
  // subcontract, 4000 * 1.1 = 4400 goes to the contract as well.
  EXPECT_EQ(forms.ImportValue.value(), vlt::Decimal(120));
  EXPECT_EQ(forms.OriginalBudget.value(), vlt::Decimal(132));
  EXPECT_EQ(forms.CurrentBudget.value(), vlt::Decimal(132));
  const JCCostRecord sub = storedLine(kEstimateJob, "0300S");
  EXPECT_EQ(sub.OriginalBudget.value(), vlt::Decimal(4400));
  EXPECT_EQ(sub.OriginalContract.value(), vlt::Decimal(4400));
}

TEST_F(EstimateImport, RulesForALineThatExistsAlready) {
  // The amounts are texts that estimateAmount parses, which keeps binary fractions out of the
  // comparison.
  struct Case {
    ExistingLineRule rule;
    const char* original;
    const char* current;
    const char* contract;
    const char* originalUnits;
    const char* currentUnits;
  };
  const EstimatePreview preview = read(source("rules.csv", "C10T01D40Q10U05P10B12"));
  ASSERT_EQ(preview.ImportLineQ.size(), 1u);
  // The file brings 700 and 7 units to a line with 500 original, 600 current and units of 1 and 2.
  // Add gives 500 + 700 = 1200 and 600 + 700 = 1300, with units 8 and 9. Current replaces just the
  // current figures, Original the original ones together with the contract, and Both all of them.
  for (const Case& c : {Case{ExistingLineRule::Add, "1200", "1300", "1200", "8", "9"},
                        Case{ExistingLineRule::Current, "500", "700", "500", "1", "7"},
                        Case{ExistingLineRule::Original, "700", "600", "700", "7", "2"},
                        Case{ExistingLineRule::Both, "700", "700", "700", "7", "7"}}) {
    // Prints the rule's letter with a failure, as all four cases share the checks below.
    SCOPED_TRACE(static_cast<char>(c.rule));
    ASSERT_EQ(JCCost.ensureOpen(), 0);
    // Removes the line that the previous case changed, so each case starts from the same figures.
    // In the first case the fetch finds nothing, which is fine.
    JCCost.clear();
    JCC.JobID = kEstimateJob;
    JCC.EntryMask = "0100L";
    if (JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0) { ASSERT_EQ(JCCost.remove(), 0); }
    addLine(kEstimateJob, "0100", "L", [](JCCostRecord& l) {
      l.OriginalBudget = vlt::Decimal(500);
      l.CurrentBudget = vlt::Decimal(600);
      l.OriginalContract = vlt::Decimal(500);
      l.OriginalUnitBudget = vlt::Decimal(1);
      l.CurrentUnitBudget = vlt::Decimal(2);
      l.UnitCost = vlt::Decimal(300);
      l.Description = "Kept";
    });
    const EstimateImportResult result = importLines(preview.ImportLineQ, c.rule);
    ASSERT_EQ(result.end, EstimateImportEnd::Imported) << result.failure;
    EXPECT_EQ(result.changed, 1);
    const JCCostRecord line = storedLine(kEstimateJob, "0100L");
    EXPECT_EQ(line.OriginalBudget.value(), estimateAmount(c.original));
    EXPECT_EQ(line.CurrentBudget.value(), estimateAmount(c.current));
    EXPECT_EQ(line.OriginalContract.value(), estimateAmount(c.contract));  // a labour line's too
    EXPECT_EQ(line.OriginalUnitBudget.value(), estimateAmount(c.originalUnits));
    EXPECT_EQ(line.CurrentUnitBudget.value(), estimateAmount(c.currentUnits));
    // The unit cost and description of an existing line survive under every rule, whatever the
    // file says.
    EXPECT_EQ(line.UnitCost.value(), vlt::Decimal(300));
    EXPECT_EQ(clip(line.Description.str()), "Kept");
  }
  EXPECT_TRUE(auditTexts().empty());  // changed lines leave no audit row
}

TEST_F(EstimateImport, RemovalTakesOnlyTheLinesNothingHoldsTo) {
  // 0500 has a ledger line, 0600 committed cost, 0900 a purchase-order
  // line, 1000 a change-order detail line; 0800 only a note.
  addLine(kEstimateJob, "0500", "L", [](JCCostRecord& l) { l.Description = "Posted"; });
  addLine(kEstimateJob, "0600", "L", [](JCCostRecord& l) { l.CommittedCosts = vlt::Decimal(10); });
  addLine(kEstimateJob, "0800", "L", [](JCCostRecord& l) { l.Description = "Old line"; });
  addLine(kEstimateJob, "0900", "L", [](JCCostRecord& l) { l.PurchaseOrderDetailID = 5; });
  addLine(kEstimateJob, "1000", "L");
  ASSERT_EQ(GLTrans.ensureOpen(), 0);
  GLTrans.clear();
  // The ledger points to a budget line by its record ID, so the line has to be stored before this
  // row can be made.
  GLT.SubsidiaryCode = storedLine(kEstimateJob, "0500L").RecordID.str();
  ASSERT_EQ(GLTrans.insert(), 0);
  ASSERT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOD.clear();
  JCCOD.JobID = kEstimateJob;
  // The change-order detail holds the code and type together, as in a budget line's mask.
  JCCOD.CostCode = "1000L";
  ASSERT_EQ(Access_JCCOD.insert(), 0);
  ASSERT_EQ(Notes.ensureOpen(), 0);
  Notes.clear();
  NOTE.EntityTable = "JCCost";
  // A note belongs to a line through an owner key built from job and mask. It does not hold the
  // line back, but has to go with it.
  NOTE.EntityID = budgetLineNoteOwner(kEstimateJob, "0800L");
  NOTE.Note = "Ask the engineer";
  ASSERT_EQ(Notes.insert(), 0);

  // The estimate has 0100L alone, so all five lines above are missing from it and become
  // candidates for removal.
  const EstimatePreview preview = read(source("rules.csv", "C10T01D40Q10U05P10B12"));
  std::vector<RemovableLine> removable;
  // Works on merged lines and only picks out what may go; nothing is deleted until the list is
  // passed to an import.
  inSession([&] { removable = removableBudgetLines(kEstimateJob, mergeEstimateLines(preview.ImportLineQ)); });
  ASSERT_EQ(removable.size(), 1u);
  EXPECT_EQ(removable[0].entryMask, "0800L");
  // Each line is shown as its mask in brackets and its description, set between bars.
  EXPECT_NE(removalQuestion(removable).find("|(0800L) Old line|Are you sure"), std::string::npos);

  // Answered No: nothing goes.
  ASSERT_EQ(importLines(preview.ImportLineQ, ExistingLineRule::Add).end, EstimateImportEnd::Imported);
  EXPECT_EQ(jobMasks().size(), 6u);

  // The second import adds to 0100L again and takes out 0800L, so five of the six lines remain.
  const EstimateImportResult result = importLines(preview.ImportLineQ, ExistingLineRule::Add, removable);
  ASSERT_EQ(result.end, EstimateImportEnd::Imported) << result.failure;
  EXPECT_EQ(result.removed, 1);
  EXPECT_EQ(jobMasks(), (std::vector<std::string>{"0100L", "0500L", "0600L", "0900L", "1000L"}));
  // The fetch must fail now, as the note was deleted along with its line.
  Notes.clear();
  NOTE.EntityTable = "JCCost";
  NOTE.EntityID = budgetLineNoteOwner(kEstimateJob, "0800L");
  EXPECT_NE(Notes.fetch(NotesFile::KeyEntityID), 0);
  // The deletion is the last audit row, because the change to 0100L leaves none.
  EXPECT_EQ(auditTexts().back(), "Deleted Budget Line Item: Job J400, Cost Code 0800L");
}

TEST_F(EstimateImport, AFailedImportLeavesTheJobAsItWas) {
  // The group A line cannot take the imported amount on top of its budget.
  addLine(kEstimateJob, "0200", "M", [](JCCostRecord& l) {
    l.GroupCode = "A";
    // Adding the estimate's 50 to this amount goes beyond what the budget field can hold.
    l.CurrentBudget = estimateAmount("9999999999999.99");
  });
  const EstimatePreview preview = read(source("merge.csv", kEstimateFullLayout));
  const EstimateImportResult result = importLines(preview.ImportLineQ, ExistingLineRule::Add);
  EXPECT_EQ(result.end, EstimateImportEnd::Failed);
  EXPECT_NE(result.failure.find("0200MA"), std::string::npos) << result.failure;
  // The count goes back to 0 too, so a caller cannot take lines that were rolled back for lines
  // added.
  EXPECT_EQ(result.added, 0);
  // 0100L was written before the failure and is gone again.
  EXPECT_EQ(jobMasks(), std::vector<std::string>{"0200MA"});
  EXPECT_EQ(storedLine(kEstimateJob, "0200MA").CurrentBudget.value(), estimateAmount("9999999999999.99"));
  EXPECT_TRUE(auditTexts().empty());
}

TEST_F(EstimateImport, WithoutATransactionInTimeNothingStarts) {
  const EstimatePreview preview = read(source("merge.csv", kEstimateFullLayout));
  // Stays open on the test's thread while the import tries to start in its session.
  vlt::data::Transaction other(std::chrono::seconds(1), {&JCCost});  // another user writing
  ASSERT_EQ(other.begin(), 0);
  const EstimateImportResult result = importLines(preview.ImportLineQ, ExistingLineRule::Add);
  // Rolled back before the checks, so that the job's lines are read with no transaction open.
  ASSERT_EQ(other.rollback(), 0);
  EXPECT_EQ(result.end, EstimateImportEnd::NotStarted);
  EXPECT_TRUE(jobMasks().empty());
}

TEST_F(EstimateImport, MissingCodesJoinTheDictionaryOnlyAtTheCompanysLengthInCapitals) {
  // The file has a header record, which counts in the record numbers: the first data line is
  // record 2.
  const EstimatePreview preview = read(source("missing.csv", "C10T01D40B12", true));
  ASSERT_EQ(preview.NewCodeQ.size(), 2u);
  EXPECT_NE(missingCodesQuestion(preview.NewCodeQ).find("|0700       Membrane"), std::string::npos);
  // Two of the three entries are missing codes and one is an invalid type. The missing codes keep
  // their lines in the preview, while the line with type X is left out of it.
  ASSERT_EQ(preview.ErrQue.size(), 3u);
  EXPECT_EQ(preview.ErrQue[0].EQRECORD, 5u);
  EXPECT_EQ(preview.ErrQue[0].EQDESCRIPTION, "Cost Code 0700 not in dictionary");
  EXPECT_EQ(preview.ErrQue[1].EQRECORD, 6u);
  EXPECT_EQ(preview.ErrQue[1].EQDESCRIPTION, "Cost Type X is invalid");
  EXPECT_EQ(preview.ErrQue[2].EQRECORD, 7u);

  // Yes: the code of record 5 (the fourth data line under the header) joins
  // with that line's description; abcd has small letters and stays out.
  EstimatePreview yes = preview;
  // Sets just the defaults that this case checks: a labour and a material account, and the
  // material burden.
  SystemsRecord company;
  company.DefaultControlAccounts1 = "5001";
  company.DefaultControlAccounts2 = "5002";
  company.DefaultBurdenPercents2 = vlt::Decimal(2);
  // The 4 is the code length the company uses. Both 0700 and abcd have four characters, so it is
  // the small letters that keep abcd out.
  const AddedCodes added = addWarnedCodes(yes, 4, company);
  EXPECT_TRUE(added.failure.empty()) << added.failure;
  EXPECT_EQ(added.added, std::vector<std::string>{"0700"});
  const JCCodeRecord membrane = storedCode("0700");
  EXPECT_EQ(clip(membrane.Description.str()), "Membrane");
  // The new code gets the company's second default account and burden as its material account and
  // burden.
  EXPECT_EQ(clip(membrane.MaterialControl.str()), "5002");
  EXPECT_EQ(membrane.MaterialBurden, 2);
  EXPECT_FALSE(codeInDictionary("abcd"));
  // The warning for 0700 is gone now that the code exists; those for the invalid type and for abcd
  // remain. All five lines, the one for abcd included, are still there to import.
  ASSERT_EQ(yes.ErrQue.size(), 2u);
  EXPECT_EQ(yes.ErrQue[0].EQRECORD, 6u);
  EXPECT_EQ(yes.ErrQue[1].EQDESCRIPTION, "Cost Code abcd not in dictionary");
  EXPECT_EQ(yes.ImportLineQ.size(), 5u);

  // No: the lines of the missing codes stay out; their warnings stay.
  EstimatePreview no = preview;
  // Two of the five lines belong to missing codes, 0700 and abcd, which leaves three.
  dropWarnedLines(no);
  EXPECT_EQ(no.ImportLineQ.size(), 3u);
  EXPECT_EQ(no.ErrQue.size(), 3u);
}

TEST_F(EstimateImport, ACodeShorterThanTheCompanysLengthStaysOutAndImportsWithTheCompanysAccounts) {
  EstimatePreview preview = read(source("six.csv", "C10T01D40B12"));
  SystemsRecord company;
  company.DefaultControlAccounts1 = "5001";
  // The company's length is 8 here, so the six characters of 100200 do not qualify, although
  // digits raise no question of capitals.
  const AddedCodes added = addWarnedCodes(preview, 8, company);
  EXPECT_TRUE(added.added.empty());
  EXPECT_FALSE(codeInDictionary("100200"));
  ASSERT_EQ(preview.ErrQue.size(), 1u);
  EXPECT_EQ(preview.ErrQue[0].EQDESCRIPTION, "Cost Code 100200 not in dictionary");
  // A code that is not in the dictionary can still get a budget line; its account and burden then
  // come from the company's defaults, its description from the file.
  const EstimateImportResult result = importLines(preview.ImportLineQ, ExistingLineRule::Add);
  ASSERT_EQ(result.end, EstimateImportEnd::Imported) << result.failure;
  const JCCostRecord line = storedLine(kEstimateJob, "100200L");
  EXPECT_EQ(clip(line.ControlAccount.str()), "5071");  // the company's labour account, department put in
  EXPECT_EQ(line.PercentBurden.value(), vlt::Decimal(30));
  EXPECT_EQ(clip(line.Description.str()), "Six characters");
  // The record ID is built from fixed widths: the job and the code are each filled up to ten
  // characters, and the type follows.
  EXPECT_EQ(line.RecordID.str(), "J400      100200    L");
}

// ---- the window

class EstimateImportWindowTest : public EstimateImport {
 protected:
  void addSource(const JCLimitsRecord& s) {
    ASSERT_EQ(JCLimits.ensureOpen(), 0);
    JCL = s;
    JCL.LimitID = 0;
    ASSERT_EQ(JCLimits.insert(), 0);
  }
  // The window takes its job from the JCH buffer, so the job's header is fetched in the session
  // that opens it.
  void openWindow() {
    must(driver_->start([] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = kEstimateJob;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      ImportFromEstimating();
    }));
  }
  std::string messageText() { return must(driver_->control("?Text")).text; }
  // Collects one column of a list, counted from 0. A row without that column throws instead of
  // giving a blank.
  std::vector<std::string> column(const char* list, std::size_t at) {
    std::vector<std::string> texts;
    for (const auto& row : must(driver_->control(list)).rows) texts.push_back(row.at(at).text);
    return texts;
  }
  bool disabled(const char* control) { return !must(driver_->control(control)).enabled; }
  std::vector<std::string> headers(const char* list) {
    std::vector<std::string> texts;
    for (const auto& shown : must(driver_->control(list)).columns) texts.push_back(shown.header);
    return texts;
  }
};

TEST_F(EstimateImportWindowTest, YesAddsTheWarnedCodeTheErrorListProceedsAndTheImportSaysSo) {
  addSource(source("missing.csv", "C10T01D40B12", true));
  openWindow();
  EXPECT_EQ(must(driver_->control("?SourceList")).rows.size(), 1u);
  EXPECT_FALSE(disabled("?Preview"));
  // Nothing has been previewed yet, so there is nothing to import.
  EXPECT_TRUE(disabled("?Import"));
  // These are the headings before any layout is loaded; the preview replaces them with the columns
  // of the source's own layout.
  EXPECT_EQ(headers("?PreviewList"),
            (std::vector<std::string>{"Cost Code", "Type", "Quantity", "Unit Name", "Budget Amount"}));
  must(driver_->press("?Preview"));
  EXPECT_EQ(driver_->top()->title, "Add Codes to Dictionary?");
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Errors Were Encountered");
  // Record 5 is missing from the list: its warning went away when Yes added 0700 to the
  // dictionary.
  EXPECT_EQ(column("?ErrorList", 0), (std::vector<std::string>{"6", "7"}));
  EXPECT_EQ(column("?ErrorList", 1),
            (std::vector<std::string>{"Cost Type X is invalid", "Cost Code abcd not in dictionary"}));
  must(driver_->press("?Proceed"));
  EXPECT_EQ(driver_->top()->title, "Import a Job Budget");
  // Proceeding keeps every line that could be read, abcd too, though its code is still missing
  // from the dictionary.
  EXPECT_EQ(column("?PreviewList", 0), (std::vector<std::string>{"0100", "0100", "0200", "0700", "abcd"}));
  EXPECT_EQ(headers("?PreviewList"), (std::vector<std::string>{"Cost Code", "Type", "Description", "Budget Amount"}));
  EXPECT_EQ(column("?PreviewList", 3).back(), "10.00");
  // The two buttons take turns: a preview must be imported before the next one can be made, and
  // the import frees the preview again.
  EXPECT_TRUE(disabled("?Preview"));
  EXPECT_FALSE(disabled("?Import"));
  must(driver_->press("?Import"));
  EXPECT_EQ(driver_->top()->title, "Import Process Complete");
  EXPECT_EQ(messageText(), "The estimate has been successfully imported");
  must(driver_->answer("OK"));
  EXPECT_FALSE(disabled("?Preview"));
  EXPECT_TRUE(disabled("?Import"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  // abcd has a budget line even though it did not join the dictionary.
  EXPECT_EQ(jobMasks(), (std::vector<std::string>{"0100L", "0100M", "0200L", "0700M", "abcdM"}));
  EXPECT_EQ(clip(storedLine(kEstimateJob, "0700M").Description.str()), "Membrane");
}

TEST_F(EstimateImportWindowTest, CancelInTheErrorListLeavesNothingToImport) {
  addSource(source("missing.csv", "C10T01D40B12", true, MissingCodeRule::BudgetOnly));
  openWindow();
  must(driver_->press("?Preview"));
  EXPECT_EQ(driver_->top()->title, "Errors Were Encountered");  // no question: codes go to the budget only
  // Under this rule a missing code is no error, so neither 0700 nor abcd is listed.
  EXPECT_EQ(column("?ErrorList", 1), std::vector<std::string>{"Cost Type X is invalid"});
  must(driver_->press("?Cancel"));
  // Cancelling empties the preview and gives the preview button back, so the user can start again.
  EXPECT_TRUE(must(driver_->control("?PreviewList")).rows.empty());
  EXPECT_FALSE(disabled("?Preview"));
  EXPECT_TRUE(disabled("?Import"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  EXPECT_TRUE(jobMasks().empty());
  EXPECT_FALSE(codeInDictionary("0700"));
}

TEST_F(EstimateImportWindowTest, ASourceThatAddsCodesWithoutAskingAddsThemByTheSameRule) {
  addSource(source("missing.csv", "C10T01D40B12", true, MissingCodeRule::AddWithoutPrompt));
  openWindow();
  // The code is added during the preview: the test never presses "?Import", and 0700 is in the
  // dictionary all the same.
  must(driver_->press("?Preview"));
  EXPECT_EQ(driver_->top()->title, "Errors Were Encountered");
  EXPECT_EQ(column("?ErrorList", 1), std::vector<std::string>{"Cost Type X is invalid"});
  must(driver_->press("?Proceed"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  EXPECT_TRUE(codeInDictionary("0700"));
  // Adding without asking still keeps to the company's code length and capitals, and here it
  // raises no warning for a code left out.
  EXPECT_FALSE(codeInDictionary("abcd"));
}

TEST_F(EstimateImportWindowTest, RemovalIsAskedAndNoKeepsTheLines) {
  // The estimate has no 0800, and nothing is tied to this line, so it is the one offered for
  // removal.
  addLine(kEstimateJob, "0800", "L", [](JCCostRecord& l) { l.Description = "Old line"; });
  addSource(source("merge.csv", "C10T01G03D40Q10U05P10B12S06N04"));
  openWindow();
  must(driver_->check("?MOD:REMOVEBUDGETS", true));
  must(driver_->press("?Preview"));
  // The headings follow the layout column by column; the added N column has a blank one.
  EXPECT_EQ(headers("?PreviewList"), (std::vector<std::string>{"Cost Code", "Type", "Group", "Description", "Quantity",
                                                               "Unit Name", "Cost/Unit", "Budget Amount", "Sub", ""}));
  // Six lines are shown because the preview does not merge. The subcontract line is the one with a
  // vendor number.
  EXPECT_EQ(column("?PreviewList", 8), (std::vector<std::string>{"", "", "", "", "12", ""}));
  must(driver_->press("?Import"));
  EXPECT_EQ(driver_->top()->title, "Confirm Removal of Existing Cost Code Budgets");
  EXPECT_NE(messageText().find("(0800L) Old line"), std::string::npos) << messageText();
  // No refuses the removal and not the import, which still runs to its end.
  must(driver_->answer("&No"));
  EXPECT_EQ(driver_->top()->title, "Import Process Complete");
  must(driver_->answer("OK"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  EXPECT_EQ(jobMasks(), (std::vector<std::string>{"0100L", "0200MA", "0200MB", "0300S", "0400B", "0800L"}));
}

TEST_F(EstimateImportWindowTest, TheSourceFormsStartFromAnEmptyLayoutAfterAPreview) {
  addSource(source("rules.csv", "C10T01D40Q10U05P10B12"));
  openWindow();
  must(driver_->press("?Preview"));
  // The preview loaded the source's layout; a new source starts without it.
  must(driver_->press("?Insert"));
  EXPECT_TRUE(must(driver_->control("?List")).rows.empty());
  must(driver_->press("Cancel"));
  must(driver_->press("?Close"));
  must(driver_->wait());
}

TEST_F(EstimateImportWindowTest, AMissingFileIsAskedForAndTheSourceKeepsTheFileChosen) {
  // The file name is overwritten two lines down, since source() would otherwise put the directory
  // of the test files in it.
  JCLimitsRecord proEst = source("", "C10T01");
  proEst.ReportTitle = "ProEst";
  fileToImport(proEst) = "";
  addSource(proEst);  // left by another program without a file: removed on opening
  addSource(source("gone.csv", "C10T01D40Q10U05P10B12"));
  openWindow();
  EXPECT_EQ(column("?SourceList", 0), std::vector<std::string>{"Fixture estimate"});
  must(driver_->press("?Preview"));
  EXPECT_EQ(driver_->top()->title, "Select New Filename");
  EXPECT_NE(messageText().find("gone.csv does not exist."), std::string::npos) << messageText();
  // Refusing to pick another file ends the preview with nothing to import.
  must(driver_->answer("&No"));
  EXPECT_TRUE(disabled("?Import"));

  must(driver_->press("?Preview"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Select An Import File");
  // The chosen file has the layout that the source already holds, so the preview can go on at
  // once.
  must(driver_->type("?FileName", estimateFile("rules.csv")));
  must(driver_->press("&Open"));
  EXPECT_EQ(column("?PreviewList", 0), std::vector<std::string>{"0100"});
  EXPECT_FALSE(disabled("?Import"));
  must(driver_->press("?Close"));
  must(driver_->wait());

  // Read after the window has closed. One row is left: the source without a file is gone, and the
  // other now names the chosen file in place of the missing one.
  ASSERT_EQ(JCLimits.ensureOpen(), 0);
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  std::vector<std::string> files;
  while (JCLimits.next() == 0) files.push_back(clip(fileToImport(JCL).str()));
  EXPECT_EQ(files, std::vector<std::string>{estimateFile("rules.csv")});
}

TEST_F(EstimateImportWindowTest, AFailedImportSaysItWasRolledBackAndKeepsTheLinesToImport) {
  // The estimate's 700 on top of this amount is more than the field can take, so the import fails
  // after it has started.
  addLine(kEstimateJob, "0100", "L", [](JCCostRecord& l) { l.CurrentBudget = estimateAmount("9999999999999.99"); });
  addSource(source("rules.csv", "C10T01D40Q10U05P10B12"));
  openWindow();
  must(driver_->press("?Preview"));
  must(driver_->press("?Import"));
  EXPECT_EQ(driver_->top()->title, "Import Failed");
  EXPECT_NE(messageText().find("rolled back"), std::string::npos) << messageText();
  EXPECT_EQ(messageText().find("successfully"), std::string::npos);
  must(driver_->answer("OK"));
  // The lines stay loaded after a failure, unlike after a success, so the import can be tried
  // again without a new preview.
  EXPECT_FALSE(disabled("?Import"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  EXPECT_EQ(storedLine(kEstimateJob, "0100L").CurrentBudget.value(), estimateAmount("9999999999999.99"));
}

}  // namespace
}  // namespace vltjc::test
