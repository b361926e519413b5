// The takeoff import: codes and types as the takeoff writes them, sections
// left out, the merge per code and type, the contract rules, Finish and
// Cancel, a write that fails and a transaction that cannot be had, and the
// window on an export folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "budget/takeoff_import.h"
#include "budget/takeoff_window.h"
#include "budget_fixture.h"
#include "platform/data/transaction.h"
#include "platform/kits/takeoff/takeoff_source.h"
#include "platform/runtime/ini.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace takeoff = vlt::takeoff;

// Takes a takeoff from an exported item tree to stored budget lines and a changed job contract.
// Trees built in memory go through LoadTakeoffItems, which makes indented rows with totals, and
// ImportTakeoffBudget merges those rows by code and type into JCCost and applies the chosen rule
// to the contract in JCHeader. The import runs in a driver session that stops at each message box,
// so a test starts it, answers the box, waits, and then reads the results. The last test uses the
// window and a folder on disk instead.
constexpr const char* kTakeoffJob = "J300";

vlt::Decimal takeoffAmount(const char* text) { return vlt::Decimal::parse(text).value(); }

// The five properties are passed as raw text, so a test can give a blank type, an unpadded code or
// a figure that does not parse. An item with figures may also have children.
takeoff::TakeoffItem takeoffItem(std::string name, std::string type, std::string code, std::string qty,
                                 std::string costEach, std::string priceTotal,
                                 std::vector<takeoff::TakeoffItem> children = {}) {
  takeoff::TakeoffItem item;
  item.name = std::move(name);
  item.properties = {{"Cost Type", type}, {"Cost Code", code}, {"Qty", qty}, {"Cost Each", costEach},
                     {"Price Total", priceTotal}};
  item.children = std::move(children);
  return item;
}

takeoff::TakeoffItem takeoffHeading(std::string name, std::vector<takeoff::TakeoffItem> children) {
  takeoff::TakeoffItem item;
  item.name = std::move(name);
  item.children = std::move(children);
  return item;
}

std::vector<std::string> takeoffNames(const TakeoffItems& items) {
  std::vector<std::string> names;
  for (const TakeoffItemRow& row : items.TakeoffItemQ) names.push_back(clip(row.EQNAME.str()));
  return names;
}

// The type is reduced to one letter and put behind the code, which is trimmed, upper-cased, filled
// with leading zeros and cut to the length: "  ab" with labor at length 4 becomes AB, 00AB and
// then 00ABL. The length does not count the type letter.
TEST(TakeoffCodes, TypeAndCodeAreBroughtToTheDictionarysForm) {
  struct Case {
    const char* type;
    const char* code;
    int length;
    const char* shown;
  };
  // O and Other become G, while B, a blank type and the unknown x become M. Ten characters at
  // length 8 lose the last two, IJ. A blank code gives an empty result even with a type, so no
  // lone letter can pass for a code.
  for (const Case& c : {Case{"O", "31", 6, "000031G"}, Case{"Other", "31", 6, "000031G"},
                        Case{"B", "0100", 4, "0100M"}, Case{"", "0100", 4, "0100M"}, Case{"x", "1", 4, "0001M"},
                        Case{"labor", "  ab", 4, "00ABL"}, Case{"S", "ABCDEFGHIJ", 8, "ABCDEFGHS"},
                        Case{"E", "   ", 4, ""}, Case{"g", "", 4, ""}}) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.code);
    EXPECT_EQ(takeoffCostCode(c.code, takeoffCostType(c.type), c.length), c.shown);
  }
}

// Level one is listed at the margin, Walls, Studs and Nails are levels two to four, and Too deep
// at level five is dropped. Names beginning with Section, in the three spellings tried, go
// together with their children, while Sectio, one letter short, stays.
TEST(TakeoffRows, SectionsAreLeftOutWithEverythingBelowThemAndOnlyLevelsTwoToFourCount) {
  takeoff::MemoryTakeoffSource source;
  source.add("Main", "Tower",
             takeoffHeading("", {takeoffHeading(
                                    "Level one",
                                    {takeoffItem("Walls", "L", "0100", "2.005", "1.23456", "10",
                                                 {takeoffItem("Studs", "M", "0200", "3", "2", "7",
                                                              {takeoffItem("Nails", "M", "0200", "1", "1", "1",
                                                                           {takeoffItem("Too deep", "M", "0200", "5",
                                                                                        "5", "5")})})}),
                                     takeoffItem("Section 1", "M", "0300", "9", "9", "90",
                                                 {takeoffItem("Under section", "M", "0300", "9", "9", "90")}),
                                     takeoffItem("SECTION A", "M", "0300", "9", "9", "90"),
                                     takeoffItem("sections", "M", "0300", "9", "9", "90"),
                                     takeoffItem("Sectio", "M", "0300", "1", "1", "1")})}));
  const auto jobs = takeoff::allTakeoffJobs(source);
  ASSERT_TRUE(jobs) << jobs.error().message;
  ASSERT_EQ(jobs.value().size(), 1u);
  const auto items = LoadTakeoffItems(source, jobs.value()[0], 4);
  ASSERT_TRUE(items) << items.error().message;
  EXPECT_EQ(takeoffNames(items.value()),
            (std::vector<std::string>{"Level one", "    Walls", "        Studs", "            Nails", "    Sectio"}));
  const TakeoffItemRow& walls = *items.value().TakeoffItemQ.get(2);
  // Quantity is rounded to two decimals and cost each to four: 2.005 becomes 2.01 and 1.23456
  // becomes 1.2346.
  EXPECT_EQ(walls.EQQUANTITY, takeoffAmount("2.01"));
  EXPECT_EQ(walls.EQCOSTEACH, takeoffAmount("1.2346"));
  EXPECT_EQ(walls.EQBUDGETTOTAL, takeoffAmount("2.48"));  // 2.01 x 1.2346 = 2.481546
  EXPECT_TRUE(items.value().TakeoffItemQ.get(1)->EQCOSTCODE.str().empty());
  EXPECT_EQ(items.value().BudgetTotal, takeoffAmount("10.48"));  // 2.48 + 6 + 1 + 1
  // The price is the takeoff's own figure summed over the four items, 10 + 7 + 1 + 1, not quantity
  // times cost: Studs counts 7 here but 3 x 2 = 6 in the budget total.
  EXPECT_EQ(items.value().PriceTotal, takeoffAmount("19"));
}

// A figure that does not parse fails the whole load, with a message naming the item, the property
// and the text found, so it cannot enter a budget as zero.
TEST(TakeoffRows, AFigureThatIsNoNumberIsSaid) {
  takeoff::MemoryTakeoffSource source;
  source.add("Main", "Tower", takeoffHeading("", {takeoffHeading("One", {takeoffItem("Walls", "L", "1", "two", "1", "")})}));
  const auto items = LoadTakeoffItems(source, {"Tower", "Main", "Main/Tower"}, 4);
  ASSERT_FALSE(items);
  EXPECT_NE(items.error().message.find("\"Walls\" has the Qty \"two\""), std::string::npos);
}

// Sets up job J300 with a contract of 1000 and one dictionary code, and runs the import on it. The
// session fills end_ and held_ when the import returns, while storedContract and jobMasks read the
// files, so the form's buffer and the stored records are checked separately.
class TakeoffImport : public BudgetCompany {
 protected:
  TakeoffImport() {
    // Must agree with the 6 that takeoffOf passes to LoadTakeoffItems: at that length "31" becomes
    // 000031, and at 4 it would be 0031 and miss the dictionary code below.
    changeCompany([](SystemsRecord& s) { s.CostCodeLength = 6; });
    addJob(kTakeoffJob, "07");
    setContract(vlt::Decimal(1000));
    addCode([](JCCodeRecord& d) {
      d.CostCode = "000031";
      d.Description = "Concrete";
      d.GeneralControl = "6105";
      d.GeneralBurden = 7;
      d.MaterialUnit = "CY";
    });
  }

  static void setContract(const vlt::Decimal& both) {
    JCHeader.clear();
    JCH.JobID = kTakeoffJob;
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    JCH.OriginalContract = both;
    JCH.CurrentContract = both;
    ASSERT_EQ(JCHeader.update(), 0);
  }

  // Same code and type twice (2 x 10, 3 x 15), a second code the dictionary
  // lacks, and an item without a code when `withIssues`.
  TakeoffItems takeoffOf(bool withIssues) {
    // Both codes come to 000031 and O becomes G, so the rows merge into 000031G with 5 units, a
    // budget of 20 + 45 = 65 and a price of 100 + 150 = 250.
    std::vector<takeoff::TakeoffItem> rows{takeoffItem("Footings", "O", "31", "2", "10", "100"),
                                           takeoffItem("Pads", "O", "000031", "3", "15", "150")};
    if (withIssues) {
      // The extra items have a price of 0, so the contract still moves by 250 when they are
      // included. Anchors brings a budget of 4 x 2.5 = 10 under 000200M.
      rows.push_back(takeoffItem("Anchors", "B", "200", "4", "2.5", "0"));
      rows.push_back(takeoffItem("Cleanup", "", "", "1", "40", "0"));
      // A code with zero figures separates the two outcomes: Spare is expected in the list of
      // issues but must not get a budget line.
      rows.push_back(takeoffItem("Spare", "L", "999", "0", "0", "0"));
    }
    takeoff::MemoryTakeoffSource source;
    source.add("Main", "Tower", takeoffHeading("", {takeoffHeading("Site", std::move(rows))}));
    auto items = LoadTakeoffItems(source, {"Tower", "Main", "Main/Tower"}, 6);
    EXPECT_TRUE(items);
    return std::move(items).value();
  }

  // Runs the import on the job as the job form holds it; the buffer's
  // contract after it comes back in `held`.
  void startImport(const TakeoffItems& items, char rule) {
    // start returns once the session stops at a message box, with ImportTakeoffBudget still
    // running. The box has to be answered and the session waited for before end_ and held_ hold
    // this run's results.
    must(driver_->start([this, &items, rule] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = kTakeoffJob;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      JCH.JobName = "Unsaved name";  // the form's edit stays the form's
      end_ = ImportTakeoffBudget(items, rule);
      held_ = {JCH.OriginalContract.value(), JCH.CurrentContract.value(), clip(JCH.JobName.str())};
    }));
  }
  std::string messageText() { return must(driver_->control("?Text")).text; }

  struct Contract {
    vlt::Decimal original, current;
    bool operator==(const Contract&) const = default;
  };
  // Refetches the job, so it shows the file and not the form's buffer. The name check guards each
  // call: an import that stored its whole buffer would write "Unsaved name" along with the
  // contract.
  static Contract storedContract() {
    EXPECT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = kTakeoffJob;
    EXPECT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    EXPECT_EQ(clip(JCH.JobName.str()), "Job J300");
    return {JCH.OriginalContract.value(), JCH.CurrentContract.value()};
  }
  // Starts at the job with a blank mask and reads on until the job changes or the file ends. The
  // masks come in key order, which the expected lists rely on; a job without lines gives an empty
  // list.
  static std::vector<std::string> jobMasks() {
    std::vector<std::string> masks;
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    JCC.JobID = kTakeoffJob;
    if (JCCost.setFrom(JCCostFile::KEYJOBCODETYPE) != 0) return masks;
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == kTakeoffJob) masks.push_back(clip(JCC.EntryMask.str()));
    return masks;
  }

  struct Held {
    vlt::Decimal original, current;
    std::string name;
  };
  TakeoffImportEnd end_ = TakeoffImportEnd::NotStarted;
  Held held_;
};

// Without issues the box offers a plain OK, and the two items become a single new line. Rule A
// takes the contract from 1000 to 1250, by the takeoff's price of 250 and not by the budget of 65.
TEST_F(TakeoffImport, OneCodeAndTypeMakesOneLineWithTheDictionarysDefaultsAndRuleARaisesTheContract) {
  const TakeoffItems items = takeoffOf(false);
  startImport(items, 'A');
  EXPECT_EQ(driver_->top()->title, "Import Process Complete") << messageText();
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(end_, TakeoffImportEnd::Imported);
  EXPECT_EQ(jobMasks(), std::vector<std::string>{"000031G"});
  const JCCostRecord line = storedLine(kTakeoffJob, "000031G");
  EXPECT_EQ(clip(line.CostCode.str()), "000031");
  EXPECT_EQ(line.CostType.str(), "G");
  EXPECT_EQ(line.CurrentUnitBudget.value(), vlt::Decimal(5));
  EXPECT_EQ(line.OriginalBudget.value(), vlt::Decimal(65));
  EXPECT_EQ(line.CurrentBudget.value(), vlt::Decimal(65));
  // The unit cost is worked out after the merge, 65 / 5 = 13, and is neither item's own 10 or 15.
  EXPECT_EQ(line.UnitCost.value(), vlt::Decimal(13));
  EXPECT_EQ(line.OriginalContract.value(), vlt::Decimal(0));
  EXPECT_EQ(clip(line.Description.str()), "Concrete");
  EXPECT_EQ(clip(line.UnitName.str()), "");  // the material unit is for material lines only
  // The dictionary's 6105 becomes 6075 because the department 07 takes the place of its second and
  // third digits.
  EXPECT_EQ(clip(line.ControlAccount.str()), "6075");  // the job's department in the second segment
  EXPECT_EQ(line.PercentBurden.value(), vlt::Decimal(7));
  EXPECT_EQ(line.QuantitySource.str(), "I");
  EXPECT_EQ(storedContract(), (Contract{vlt::Decimal(1250), vlt::Decimal(1250)}));
  EXPECT_EQ(held_.original, vlt::Decimal(1250));
  EXPECT_EQ(held_.current, vlt::Decimal(1250));
  EXPECT_EQ(held_.name, "Unsaved name");
}

// The job form holds the job while the import writes its contract: another
// user is still refused the job, and the form's own OK then stores its edits
// with the new contract rather than being refused as another station's change.
TEST_F(TakeoffImport, TheJobFormKeepsItsHoldAndItsOKStoresItsEditsWithTheContract) {
  const TakeoffItems items = takeoffOf(false);
  int saved = -1;
  must(driver_->start([this, &items, &saved] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = kTakeoffJob;
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    ASSERT_EQ(JCHeader.hold(), 0);
    JCH.JobName = "Unsaved name";
    end_ = ImportTakeoffBudget(items, 'A');
    saved = JCHeader.update();
  }));
  EXPECT_EQ(driver_->top()->title, "Import Process Complete") << messageText();
  vlt::ui::Driver other(vlt::ui::SessionOptions{.userId = "ADM", .company = company_.folder()});
  int held = -1;
  must(other.start([&held] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = kTakeoffJob;
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    held = JCHeader.hold();
  }));
  must(other.wait());
  // The other user can still fetch the job; it is the hold that is refused, with 43 where a hold
  // that succeeds gives 0.
  EXPECT_EQ(held, 43);
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(end_, TakeoffImportEnd::Imported);
  EXPECT_EQ(saved, 0);
  ASSERT_EQ(JCHeader.ensureOpen(), 0);
  JCHeader.clear();
  JCH.JobID = kTakeoffJob;
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  EXPECT_EQ(clip(JCH.JobName.str()), "Unsaved name");
  EXPECT_EQ(JCH.CurrentContract.value(), vlt::Decimal(1250));
}

// Each round brings 65 in 5 units and a price of 250 to a line that already has 500 original and
// 600 current, in 1 and 2 units. A adds to both sides, C replaces the current side, O the original
// side and B both; the job's contract follows the same rule.
TEST_F(TakeoffImport, RulesForAnExistingLineAndTheContract) {
  struct Case {
    char rule;
    const char* original;
    const char* current;
    const char* originalUnits;
    const char* currentUnits;
    const char* lineContract;
    Contract job;
  };
  // Under A, 500 + 65 = 565, 600 + 65 = 665, the units become 1 + 5 = 6 and 2 + 5 = 7, and the
  // contract 1000 + 250 = 1250. The line's own contract ends equal to its original budget in each
  // of the four rows.
  for (const Case& c : {Case{'A', "565", "665", "6", "7", "565", {vlt::Decimal(1250), vlt::Decimal(1250)}},
                        Case{'C', "500", "65", "1", "5", "500", {vlt::Decimal(1000), vlt::Decimal(250)}},
                        Case{'O', "65", "600", "5", "2", "65", {vlt::Decimal(250), vlt::Decimal(1000)}},
                        Case{'B', "65", "65", "5", "5", "65", {vlt::Decimal(250), vlt::Decimal(250)}}}) {
    SCOPED_TRACE(std::string(1, c.rule));
    ASSERT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    JCC.JobID = kTakeoffJob;
    JCC.EntryMask = "000031G";
    // The round before left its line under this key, so it has to go before addLine puts the
    // starting figures back. The first round finds none, which is no error.
    if (JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0) { ASSERT_EQ(JCCost.remove(), 0); }
    addLine(kTakeoffJob, "000031", "G", [](JCCostRecord& l) {
      l.OriginalBudget = vlt::Decimal(500);
      l.CurrentBudget = vlt::Decimal(600);
      l.OriginalContract = vlt::Decimal(500);
      l.OriginalUnitBudget = vlt::Decimal(1);
      l.CurrentUnitBudget = vlt::Decimal(2);
      l.UnitCost = vlt::Decimal(300);
      l.Description = "Kept";
    });
    setContract(vlt::Decimal(1000));

    const TakeoffItems items = takeoffOf(false);
    startImport(items, c.rule);
    must(driver_->answer("OK"));
    must(driver_->wait());
    const JCCostRecord line = storedLine(kTakeoffJob, "000031G");
    EXPECT_EQ(line.OriginalBudget.value(), takeoffAmount(c.original));
    EXPECT_EQ(line.CurrentBudget.value(), takeoffAmount(c.current));
    EXPECT_EQ(line.OriginalUnitBudget.value(), takeoffAmount(c.originalUnits));
    EXPECT_EQ(line.CurrentUnitBudget.value(), takeoffAmount(c.currentUnits));
    EXPECT_EQ(line.OriginalContract.value(), takeoffAmount(c.lineContract));
    // The unit cost and description stay the existing line's, even under B: they do not become the
    // takeoff's 13 or the dictionary's Concrete.
    EXPECT_EQ(line.UnitCost.value(), vlt::Decimal(300));
    EXPECT_EQ(clip(line.Description.str()), "Kept");
    EXPECT_EQ(storedContract(), c.job);
  }
}

// Cancel and Finish run in turn on the same rows, so the second run also shows that the first left
// nothing in its way. After Cancel there are no lines and no audit text, and the contract is 1000
// in the file and in the form's buffer.
TEST_F(TakeoffImport, IssuesAreListedAndFinishWritesWhileCancelLeavesTheJobAsItWas) {
  const TakeoffItems items = takeoffOf(true);
  startImport(items, 'A');
  EXPECT_EQ(driver_->top()->title, "Import Process Complete With Issues");
  const std::string text = messageText();
  EXPECT_NE(text.find("missing cost codes:\n   Cleanup\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Description\n   000200M   Anchors\n   000999L   Spare\n"), std::string::npos) << text;
  must(driver_->answer("&Cancel"));
  must(driver_->wait());
  EXPECT_EQ(end_, TakeoffImportEnd::Cancelled);
  EXPECT_TRUE(jobMasks().empty());
  EXPECT_EQ(storedContract(), (Contract{vlt::Decimal(1000), vlt::Decimal(1000)}));
  EXPECT_EQ(held_.original, vlt::Decimal(1000));  // the form's job too
  EXPECT_TRUE(auditTexts().empty());

  startImport(items, 'A');
  must(driver_->answer("&Finish"));
  must(driver_->wait());
  EXPECT_EQ(end_, TakeoffImportEnd::Imported);
  // The item with a code but no figures makes no line; the burden item is material.
  EXPECT_EQ(jobMasks(), (std::vector<std::string>{"000031G", "000200M"}));
  const JCCostRecord anchors = storedLine(kTakeoffJob, "000200M");
  EXPECT_EQ(anchors.CurrentBudget.value(), vlt::Decimal(10));
  EXPECT_EQ(clip(anchors.Description.str()), "    Anchors");  // not in the dictionary: the item's name
  EXPECT_EQ(clip(anchors.ControlAccount.str()), "5072");        // the company's material default
  EXPECT_EQ(storedContract(), (Contract{vlt::Decimal(1250), vlt::Decimal(1250)}));
  EXPECT_FALSE(auditTexts().empty());
}

TEST_F(TakeoffImport, NothingWithFiguresAndCodesIsAFailedImport) {
  TakeoffItems headingsOnly;
  TakeoffItemRow heading;
  heading.EQNAME = "Site";
  headingsOnly.TakeoffItemQ.append(heading);
  startImport(headingsOnly, 'A');
  EXPECT_EQ(driver_->top()->title, "Import Failed");
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(end_, TakeoffImportEnd::NothingToImport);

  startImport(TakeoffItems{}, 'A');
  EXPECT_EQ(driver_->top()->title, "No Line Items Found");
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_TRUE(jobMasks().empty());
}

// The takeoff has two lines to write, and the failure of the second must take the first with it.
// The failure box comes up without Finish having been answered, so the lines are written before
// the issues are put to the user.
TEST_F(TakeoffImport, AFailedWriteRollsEverythingBackAndNeverSaysImported) {
  // A damaged line holds the identity the new line needs under another mask.
  addLine("J300", "000200", "M", [](JCCostRecord& l) { l.CurrentBudget = vlt::Decimal(5); });
  ASSERT_EQ(JCCost.ensureOpen(), 0);
  JCCost.clear();
  JCC.JobID = kTakeoffJob;
  JCC.EntryMask = "000200M";
  ASSERT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0);
  // A lookup by the mask 000200M now finds nothing, so the import inserts a line instead of
  // updating one, and collides with the code 000200 and type M that this record still has.
  JCC.EntryMask = "OLD";
  ASSERT_EQ(JCCost.update(), 0);

  const TakeoffItems items = takeoffOf(true);
  startImport(items, 'A');
  EXPECT_EQ(driver_->top()->title, "Import Failed");
  EXPECT_TRUE(messageText().find(" Inserting JCCost") != std::string::npos) << messageText();
  EXPECT_TRUE(messageText().find("rolled back") != std::string::npos);
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(end_, TakeoffImportEnd::Failed);
  EXPECT_EQ(jobMasks(), std::vector<std::string>{"OLD"});  // 000031G was written first and is gone again
  EXPECT_EQ(storedContract(), (Contract{vlt::Decimal(1000), vlt::Decimal(1000)}));
  EXPECT_EQ(held_.original, vlt::Decimal(1000));
  EXPECT_TRUE(auditTexts().empty());
}

// The other transaction covers JCCost, so the import cannot get its own and gives up before
// touching a line or the contract.
TEST_F(TakeoffImport, WithoutATransactionInTimeNothingStarts) {
  vlt::data::Transaction other(std::chrono::seconds(1), {&JCCost});  // another user writing
  ASSERT_EQ(other.begin(), 0);
  const TakeoffItems items = takeoffOf(false);
  startImport(items, 'A');
  EXPECT_EQ(driver_->top()->title, "Transaction Framing Error");
  must(driver_->answer("OK"));
  must(driver_->wait());
  // Rolled back after the import has ended, so JCCost was taken for its whole run, and before the
  // checks below read the file.
  ASSERT_EQ(other.rollback(), 0);
  EXPECT_EQ(end_, TakeoffImportEnd::NotStarted);
  EXPECT_TRUE(jobMasks().empty());
  EXPECT_EQ(storedContract(), (Contract{vlt::Decimal(1000), vlt::Decimal(1000)}));
}

TEST_F(TakeoffImport, TheWindowReadsTheExportFolderItNamesAndRemembersIt) {
  const std::filesystem::path fixture = std::filesystem::path(VLT_SOURCE_DIR) / "tests/budget/takeoff_export";
  // This path is shared with the session started below and outlasts it. It points at the company's
  // folder, where the remembered export folder is written, and is cleared once the window has
  // closed.
  vlt::suite::setINIPATH(company_.folder());
  must(driver_->start([] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = kTakeoffJob;
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    PlanSwiftCommunicate();
  }));
  // Nothing exported into the company's folder yet.
  EXPECT_EQ(driver_->top()->title, "Takeoff Export Folder");
  EXPECT_NE(messageText().find("Takeoff Export does not exist."), std::string::npos) << messageText();
  must(driver_->answer("OK"));
  must(driver_->type("?LOC:Folder", fixture.string()));
  must(driver_->press("&Read Folder"));
  EXPECT_EQ(must(driver_->control("?Instruction")).text, "Select a takeoff job exported to " + fixture.string());
  // A choice joins the job's name and its location in brackets, and choose is given this exact
  // text further down.
  EXPECT_EQ(must(driver_->control("?TakeoffJob")).choices,
            (std::vector<std::string>{"Fence  (Yard)", "Warehouse  (Main Office)"}));
  // The jobs stand in two columns under their headings, in the snapshot and
  // in the JSON the browser draws from.
  const vlt::ui::ControlSnapshot jobs = must(driver_->control("?TakeoffJob"));
  ASSERT_EQ(jobs.columns.size(), 2u);
  EXPECT_EQ(jobs.columns[0].header, "Project Name");
  EXPECT_EQ(jobs.columns[1].header, "Location");
  EXPECT_EQ(columnTexts(jobs, 1), (std::vector<std::string>{"Fence", "Warehouse"}));
  EXPECT_EQ(columnTexts(jobs, 2), (std::vector<std::string>{"Yard", "Main Office"}));
  const nlohmann::json page = driver_->snapshot();
  const nlohmann::json* shown = nullptr;
  for (const nlohmann::json& control : page.back()["controls"])
    if (control["use"] == "?TakeoffJob") shown = &control;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ((*shown)["columns"][0]["header"], "Project Name");
  EXPECT_EQ((*shown)["columns"][1]["header"], "Location");
  EXPECT_GT((*shown)["columns"][0]["width"].get<int>(), 0);
  EXPECT_EQ((*shown)["rows"][1][0]["text"], "Warehouse");
  EXPECT_EQ((*shown)["rows"][1][1]["text"], "Main Office");
  EXPECT_EQ((*shown)["choices"][1], "Warehouse  (Main Office)");

  must(driver_->choose("?TakeoffJob", "Warehouse  (Main Office)"));
  std::vector<std::string> names, codes;
  for (const auto& row : must(driver_->control("?TakeoffItems")).rows) {
    names.push_back(row[0].text);
    codes.push_back(row[1].text);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Site", "Footings", "Pads", "Anchor bolts", "Cleanup"}));
  // Site is a heading and Cleanup has no code, so both show blank. Footings and Pads keep separate
  // rows here and are merged during the import.
  EXPECT_EQ(codes, (std::vector<std::string>{"", "000031G", "000031G", "000200M", ""}));
  EXPECT_EQ(must(driver_->control("?BudgetTotal")).text, "115.00");
  EXPECT_EQ(must(driver_->control("?PriceTotal")).text, "123.50");
  // This choice acts as rule C, as the last checks show: the current contract becomes the price
  // total of 123.50 and the original stays 1000.
  must(driver_->pickRadio("Replace Existing Current Budget"));
  must(driver_->press("&Import Budget"));
  EXPECT_EQ(driver_->top()->title, "Import Process Complete With Issues");
  must(driver_->answer("&Finish"));

  // The window stays open after an import and takes another job. Fence ends in the failure box,
  // and the current contract checked below is still Warehouse's 123.50, so the failed run changed
  // nothing there.
  must(driver_->choose("?TakeoffJob", "Fence  (Yard)"));
  must(driver_->press("&Import Budget"));
  EXPECT_EQ(driver_->top()->title, "Import Failed");
  must(driver_->answer("OK"));
  must(driver_->press("&Close"));
  must(driver_->wait());
  vlt::suite::setINIPATH({});

  EXPECT_EQ(storedLine(kTakeoffJob, "000031G").CurrentBudget.value(), vlt::Decimal(65));
  EXPECT_EQ(storedContract(), (Contract{vlt::Decimal(1000), takeoffAmount("123.50")}));
  // Remembered for the user who read it.
  EXPECT_EQ(vlt::readIni(company_.folder() / "Veltrane.ini", "Takeoff Export Folder", "ADM", ""), fixture.string());
}

}  // namespace
}  // namespace vltjc::test
