// The equivalency window: the seeded codes, the matching pass, attaching and
// detaching, and the processes that cannot get their transaction in time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "budget/cost_codes.h"
#include "budget/external_codes.h"
#include "external_codes_fixture.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/transaction.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

class EquivalencyTable : public ExternalCodesCompany {
 protected:
  // Opening the window is not neutral: it adds the seeded codes that the table lacks. Tests that
  // compare the table have to allow for these rows.
  void openWindow() {
    must(driver_->start([] {
      ui::GLOBALREQUEST() = 0;
      EditEquivalencyTable();
    }));
    EXPECT_EQ(driver_->top()->title, "External Program Equivalency Table");
  }
  // Waiting for the session to end makes sure that the window has finished its work before a test
  // reads the table.
  void closeWindow() {
    must(driver_->press("&Close"));
    must(driver_->wait());
  }
  std::vector<std::string> linkListCodes() {
    std::vector<std::string> codes;
    // The cell text is clipped so that it compares equal to a plain code.
    for (const auto& row : must(driver_->control("?LinkList")).rows) codes.push_back(vlt::clip(row[0].text));
    return codes;
  }
};

TEST_F(EquivalencyTable, AnEmptyTableGetsTheSeededCodesOnceAndADeletedOneComesBack) {
  openWindow();
  EXPECT_EQ(must(driver_->control("?ExternalProgram")).value, "Xactimate");
  closeWindow();
  std::vector<ExternalCodeRow> expected;
  // Each seeded row has the program, the code, no cost code and a percentage of 0.00. Comparing
  // whole vectors checks the order as well.
  for (const char* code : kXactimateCodes) expected.push_back({"Xactimate", code, "", "0.00"});
  EXPECT_EQ(externalCodes(), expected);  // in the listed order, unattached

  openWindow();
  closeWindow();
  // The second opening finds all the codes present, so the table does not grow.
  EXPECT_EQ(externalCodes().size(), 113u);

  // The buffer is cleared and both parts of the key are set before the fetch. The fetch must
  // succeed, because remove() and update() then act on the record it read.
  JCCodeLink.clear();
  JCDL.Type = "Xactimate";
  JCDL.ExternalCode = "DRY";
  ASSERT_EQ(JCCodeLink.fetch(JCCodeLinkFile::KEYTYPEEXTERNAL), 0);
  ASSERT_EQ(JCCodeLink.remove(), 0);
  JCCodeLink.clear();
  JCDL.Type = "Xactimate";
  JCDL.ExternalCode = "ELC";
  ASSERT_EQ(JCCodeLink.fetch(JCCodeLinkFile::KEYTYPEEXTERNAL), 0);
  // Attaching ELC makes it differ from a fresh seeded row, so the test would notice if seeding
  // wrote over it.
  JCDL.CostCode = "0200";
  ASSERT_EQ(JCCodeLink.update(), 0);
  openWindow();
  closeWindow();
  // One row was removed and one put back, which makes 113 again.
  EXPECT_EQ(externalCodes().size(), 113u);
  EXPECT_EQ(attachedTo("Xactimate", "DRY"), "");  // back, unattached
  EXPECT_EQ(attachedTo("Xactimate", "ELC"), "0200");  // an existing row is left as it is
}

TEST_F(EquivalencyTable, MatchingAttachesEqualCodesOfAnyProgramAndCreatesOneForCodesWithout) {
  addExternalCode("Estimator", "0100", "");                  // equal to a code: attached
  addExternalCode("Estimator", "0300", "0100", "50");        // attached already: stays with 0100
  addExternalCode("Estimator", "X-300", "0300");             // 0300 has a code: no new row for it
  addExternalCode("Xactimate", "0200-EXTRA-WORK", "", "10");  // its first 10 characters are no code
  openWindow();
  must(driver_->press("?CreateMatching"));
  EXPECT_EQ(driver_->top()->title, "Confirm External Code Creation");
  must(driver_->answer("&No"));
  // Answering No leaves even the plain match between the two 0100 codes undone.
  EXPECT_EQ(attachedTo("Estimator", "0100"), "");

  must(driver_->press("?CreateMatching"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Finished");
  EXPECT_EQ(must(driver_->control("?Text")).text, "Process Complete");
  must(driver_->answer("OK"));
  EXPECT_EQ(linkListCodes(), std::vector<std::string>{});  // 0100's codes are of another program
  closeWindow();

  // The match is made although the window stands on Xactimate. Only the empty cost code is filled
  // in: the row attached earlier keeps its 50.00, and the new attachment stays at 0.00.
  EXPECT_EQ(externalCodesOf("Estimator"), (std::vector<ExternalCodeRow>{{"Estimator", "0100", "0100", "0.00"},
                                                                      {"Estimator", "0300", "0100", "50.00"},
                                                                      {"Estimator", "X-300", "0300", "0.00"}}));
  // Only 0200 lacked an external code: it gets one of the window's program,
  // named after itself.
  std::vector<ExternalCodeRow> made;
  // Opening the window also seeded many unattached Xactimate rows, so only rows with a cost code
  // are kept for the comparison.
  for (const ExternalCodeRow& row : externalCodesOf("Xactimate"))
    if (!row.costCode.empty()) made.push_back(row);
  EXPECT_EQ(made, (std::vector<ExternalCodeRow>{{"Xactimate", "0200", "0200", "0.00"}}));
  EXPECT_EQ(attachedTo("Xactimate", "0200-EXTRA-WORK"), "");

  const std::size_t rows = externalCodes().size();
  ExternalCodesRun again;
  // Called directly, the process asks no question. Every cost code now has an external code, so a
  // second pass commits without writing a row.
  inSession([&] { again = matchExternalCodes("Xactimate"); });
  EXPECT_TRUE(again.committed);
  EXPECT_EQ(again.written, 0);
  EXPECT_EQ(externalCodes().size(), rows);
}

TEST_F(EquivalencyTable, TheLinkListFollowsTheDictionaryAndDetachesWithoutAQuestion) {
  addExternalCode("Xactimate", "CON", "0200", "75");
  addExternalCode("Xactimate", "DMO", "0200");
  addExternalCode("Estimator", "C-1", "0200");  // another program: not shown
  openWindow();
  EXPECT_EQ(linkListCodes(), std::vector<std::string>{});  // 0100 has none
  EXPECT_FALSE(must(driver_->control("?Detach")).enabled);
  // Row 2 is 0200. Moving the selection must refill the link list with the codes of that cost code
  // for the window's program.
  must(driver_->pick("?CodeList", 2));
  EXPECT_EQ(linkListCodes(), (std::vector<std::string>{"CON", "DMO"}));
  EXPECT_EQ(vlt::clip(must(driver_->control("?LinkList")).rows[0][1].text), "75.0%");

  // Detaching clears the cost code in the row and does not delete the row, so CON can be attached
  // again later.
  must(driver_->pick("?LinkList", 1));
  must(driver_->press("?Detach"));
  EXPECT_EQ(driver_->top()->title, "External Program Equivalency Table");  // no question
  EXPECT_EQ(linkListCodes(), std::vector<std::string>{"DMO"});
  EXPECT_EQ(attachedTo("Xactimate", "CON"), "");  // still in the table

  // The associations window opens for the code selected in the list. Closing it without a change
  // must keep DMO attached and leave the other program's C-1 alone.
  must(driver_->press("?Attach"));
  EXPECT_EQ(driver_->top()->title, "Cost Code 0200 Associations");
  must(driver_->press("&Close"));
  EXPECT_EQ(driver_->top()->title, "External Program Equivalency Table");
  closeWindow();
  EXPECT_EQ(attachedTo("Xactimate", "DMO"), "0200");
  EXPECT_EQ(attachedTo("Estimator", "C-1"), "0200");
}

TEST_F(EquivalencyTable, TheDictionaryListOpensTheWindow) {
  must(driver_->start([] {
    ui::GLOBALREQUEST() = 0;
    BrowseJCCode();
  }));
  must(driver_->press("Edit Equivalency Table"));
  EXPECT_EQ(driver_->top()->title, "External Program Equivalency Table");
  must(driver_->press("&Close"));
  EXPECT_EQ(driver_->top()->title, "Cost Codes");
  must(driver_->press("Close"));
  must(driver_->wait());
  // The table is seeded on this way in too, not only when the window is called directly.
  EXPECT_EQ(externalCodes().size(), 113u);
}

TEST_F(EquivalencyTable, WithoutATransactionInTimeNothingIsWritten) {
  // The ID of this row is kept because the closing rewrite takes its choices as tagged record IDs.
  const std::uint32_t tagged = addExternalCode("Xactimate", "CON", "");
  addExternalCode("Xactimate", "DMO", "0100");
  // This code equals a cost code and is unattached, so matching would have something to write if
  // it could start.
  addExternalCode("Estimator", "0300", "");
  struct Case {
    const char* name;
    std::function<ExternalCodesRun()> process;
  };
  const std::vector<Case> cases{
      {"seeding", [] { return seedExternalCodes("Xactimate"); }},
      {"matching", [] { return matchExternalCodes("Xactimate"); }},
      {"closing rewrite", [tagged] {
         // The tag queue is shared, so it is emptied first and then holds only this case's row.
         vlt::suite::TAGQUE().clear();
         vlt::suite::TAGQUE().add(tagged);
         return rewriteAttachments("0100", vlt::suite::TAGQUE());
       }}};
  const std::vector<ExternalCodeRow> before = externalCodes();
  for (const Case& c : cases) {
    // A new blocking transaction is begun for each case and rolled back before the table is read,
    // so no case depends on the one before it.
    vlt::data::Transaction other(std::chrono::seconds(1), {&JCCodeLink});  // another user writing
    ASSERT_EQ(other.begin(), 0);
    ExternalCodesRun run;
    // The result is captured by reference and filled in when the process returns, so it is checked
    // only after wait().
    must(driver_->start([&] { run = c.process(); }));
    EXPECT_EQ(driver_->top()->title, "Transaction Framing Error") << c.name;
    must(driver_->answer("OK"));
    must(driver_->wait());
    ASSERT_EQ(other.rollback(), 0);
    EXPECT_FALSE(run.started) << c.name;
    EXPECT_EQ(run.written, 0) << c.name;
    // Comparing with the rows read beforehand shows that nothing was added, attached or detached.
    EXPECT_EQ(externalCodes(), before) << c.name;
  }
}

}  // namespace
}  // namespace vltjc::test
