// Employee piecework rates of a budget line: the list with its names and
// send-to caption, and the form's refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "budget/piecework_rates.h"
#include "budget_fixture.h"
#include "platform/data/tables/pr.h"
#include "platform/kits/desktop_opener.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// The tests store rates directly with addRate, open the browse through the UI driver, and read the
// table back with storedRates once the window has closed. The helpers share record buffers such as
// JCPW, and clear them before filling or searching so that no field is carried over from an
// earlier record.
class PieceworkRates : public BudgetCompany {
 protected:
  PieceworkRates() {
    addJob("J1", "");
    addLine("J1", "0100", "L", [](JCCostRecord& c) { c.UnitName = "SQFT"; });
    addLine("J1", "0200", "L");
    EXPECT_EQ(PREmp.ensureOpen(), 0);
    for (const auto& [id, name] : {std::pair{7, "Ann Archer"}, std::pair{9, "Bo Baker"}}) {
      PREmp.clear();
      PRE.EMPLOYEEID = static_cast<std::uint16_t>(id);
      PRE.FULLNAME = name;
      PRE.STATUS = 1;
      EXPECT_EQ(PREmp.insert(), 0);
    }
  }

  // Ties the rate to the line by RecordID, so the line must already be stored. A failed ASSERT_
  // leaves this helper, not the test.
  static void addRate(const std::string& mask, int employee, double rate) {
    const JCCostRecord line = storedLine("J1", mask);
    ASSERT_EQ(JCPiece.ensureOpen(), 0);
    JCPiece.clear();
    JCPW.JobID = "J1";
    JCPW.RecordID = line.RecordID.str();
    JCPW.EmployeeID = static_cast<std::uint16_t>(employee);
    JCPW.Rate = rate;
    ASSERT_EQ(JCPiece.insert(), 0);
  }

  // Employee and rate of every stored rate of the line, by employee.
  static std::vector<std::pair<int, double>> storedRates(const std::string& mask) {
    // Held in a local record, because next() overwrites JCPW and the loop needs a fixed RecordID
    // to compare with.
    const JCCostRecord line = storedLine("J1", mask);
    std::vector<std::pair<int, double>> rates;
    EXPECT_EQ(JCPiece.ensureOpen(), 0);
    JCPiece.clear();
    JCPW.RecordID = line.RecordID.str();
    if (JCPiece.setFrom(JCPieceFile::KEYRECORDID) != 0) return rates;
    // The key runs on into other lines' rates, so a change of RecordID ends the list.
    while (JCPiece.next() == 0 && JCPW.RecordID.str() == line.RecordID.str())
      rates.emplace_back(JCPW.EmployeeID, JCPW.Rate);
    return rates;
  }

  void open(const std::string& mask) {
    // BrowseJCPiece takes no argument, so the line is loaded first in the same callback and the
    // returned record dropped.
    must(driver_->start([mask] {
      (void)storedLine("J1", mask);
      BrowseJCPiece();
    }));
  }
  ui::ControlSnapshot list() { return must(driver_->control("?List")); }
};

// Employee 12 is stored before 7 yet shows second, so the order comes from the employee number and
// not from insertion.
TEST_F(PieceworkRates, TheListNamesEachEmployeeAndABlankNameForOneWhoHasLeft) {
  addRate("0100L", 12, 2.0);  // employee 12 is no longer in the employee file
  addRate("0100L", 7, 1.5);
  addRate("0200L", 9, 4.0);   // another line's
  open("0100L");
  EXPECT_EQ(driver_->top()->title, "Piecework Rates for Individual Employees");
  const ui::ControlSnapshot shown = list();
  ASSERT_EQ(shown.rows.size(), 2u);
  EXPECT_EQ(shown.rows[0][0].text, "7");
  EXPECT_EQ(shown.rows[0][1].text, "Ann Archer");
  EXPECT_EQ(shown.rows[0][2].text, "1.50");
  EXPECT_EQ(shown.rows[0][3].text, "SQFT");
  EXPECT_EQ(shown.rows[1][0].text, "12");
  EXPECT_EQ(shown.rows[1][1].text, "");
  EXPECT_EQ(shown.rows[1][3].text, "SQFT");
  EXPECT_TRUE(must(driver_->control("?SendTo")).enabled);
  must(driver_->press("Close"));
  must(driver_->wait());

  open("0200L");
  ASSERT_EQ(list().rows.size(), 1u);
  must(driver_->press("Close"));
  must(driver_->wait());
}

// The first two refusals have one field missing each: a rate of 3.25 without an employee, then
// employee 9 with a rate of 0. The title stays the same, so the focused control shows which check
// stopped the OK.
TEST_F(PieceworkRates, OkRefusesAMissingEmployeeOrRateAndTheLineTakesOneRatePerEmployee) {
  addRate("0100L", 7, 1.5);
  open("0100L");
  must(driver_->press("&Insert"));
  EXPECT_EQ(driver_->top()->title, "Adding an Employee Piecework Rate");
  EXPECT_EQ(must(driver_->control("?JCC:UnitName")).text, "SQFT");
  must(driver_->type("?JCPW:Rate", "3.25"));
  must(driver_->press("OK"));  // no employee
  EXPECT_EQ(driver_->top()->title, "Adding an Employee Piecework Rate");
  EXPECT_TRUE(must(driver_->control("?JCPW:EmployeeID")).focused);
  must(driver_->type("?JCPW:EmployeeID", "9"));
  EXPECT_EQ(must(driver_->control("?EmpName")).text, "Bo Baker");
  must(driver_->type("?JCPW:Rate", "0"));
  must(driver_->press("OK"));  // no rate
  EXPECT_EQ(driver_->top()->title, "Adding an Employee Piecework Rate");
  EXPECT_TRUE(must(driver_->control("?JCPW:Rate")).focused);
  EXPECT_TRUE(warnings_.numbers().empty());  // refused without a message
  must(driver_->type("?JCPW:Rate", "3.25"));
  must(driver_->press("OK"));
  EXPECT_EQ(driver_->top()->title, "Piecework Rates for Individual Employees");

  must(driver_->press("&Insert"));  // employee 7 already has a rate on the line
  must(driver_->type("?JCPW:EmployeeID", "7"));
  must(driver_->type("?JCPW:Rate", "9"));
  must(driver_->press("OK"));
  // The two refusals above added no number, so 24 comes from the duplicate alone.
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{24});
  EXPECT_EQ(driver_->top()->title, "Adding an Employee Piecework Rate");
  // The answer to message 23 is set before Cancel, while the form still holds the refused entry
  // for employee 7.
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("Cancel"));
  must(driver_->press("Close"));
  must(driver_->wait());
  EXPECT_EQ(storedRates("0100L"), (std::vector<std::pair<int, double>>{{7, 1.5}, {9, 3.25}}));
}

TEST_F(PieceworkRates, AnUnknownEmployeeNumberOpensTheEmployeeListAndACancelKeepsTheNumberInFocus) {
  open("0100L");
  must(driver_->press("&Insert"));
  must(driver_->type("?JCPW:EmployeeID", "44"));
  EXPECT_EQ(driver_->top()->title, "Select an Employee");
  must(driver_->press("Cancel"));
  EXPECT_TRUE(must(driver_->control("?JCPW:EmployeeID")).focused);
  EXPECT_EQ(must(driver_->control("?EmpName")).text, "");
  must(driver_->type("?JCPW:EmployeeID", "45"));
  // Rows count from one and the employees are listed as 7, 9, so row 2 is Bo Baker; his 9 replaces
  // the typed 45.
  must(driver_->pick("?Browse:1", 2));
  must(driver_->press("&Select"));
  EXPECT_EQ(must(driver_->control("?JCPW:EmployeeID")).text, "9");
  EXPECT_EQ(must(driver_->control("?EmpName")).text, "Bo Baker");
  must(driver_->type("?JCPW:Rate", "2"));
  must(driver_->press("OK"));
  must(driver_->press("Close"));
  must(driver_->wait());
  EXPECT_EQ(storedRates("0100L"), (std::vector<std::pair<int, double>>{{9, 2.0}}));
}

TEST_F(PieceworkRates, SendToNeedsRowsAndKeepsTheEntryMaskAtItsFourteenCharacters) {
  open("0100L");
  EXPECT_FALSE(must(driver_->control("?SendTo")).enabled);
  must(driver_->press("Close"));
  must(driver_->wait());

  addRate("0100L", 7, 1.5);
  // The mode is set through a free function and outlasts the test, so the old value is kept and
  // put back at the end.
  const vlt::kits::OpenerMode mode = vlt::kits::openerMode();
  vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
  open("0100L");
  must(driver_->press("?SendTo"));
  EXPECT_EQ(driver_->top()->title, "Export Report");
  must(driver_->press("Save"));
  std::ifstream in(company_.folder() / "Report Export.txt");
  std::string first;
  std::getline(in, first);
  // The mask 0100L is padded with nine blanks to 14 characters. getline drops the newline but
  // leaves the carriage return before it.
  EXPECT_EQ(first, "Piecework Rates for Job J1, Code 0100L         \r");
  must(driver_->press("Close"));
  must(driver_->wait());
  vlt::kits::setOpenerMode(mode);
}

TEST_F(PieceworkRates, AUserWithoutJobCostAccessMayOnlyLook) {
  addRate("0100L", 7, 1.5);
  // The fetch needs RO1 to exist already. The access is stored before signOn, so that the user
  // signs on with the changed right.
  ASSERT_EQ(USERFILE.ensureOpen(), 0);
  USERFILE.clear();
  USR.USERID = "RO1";
  ASSERT_EQ(USERFILE.fetch(USERFILEFile::KEYUSERID), 0);
  USR.JobCostAccess = 0;
  ASSERT_EQ(USERFILE.update(), 0);
  signOn("RO1");
  open("0100L");
  must(driver_->press("&Delete"));
  EXPECT_EQ(driver_->top()->title, "Access Denied");
  must(driver_->answer("OK"));
  must(driver_->press("Close"));
  must(driver_->wait());
  EXPECT_EQ(storedRates("0100L"), (std::vector<std::pair<int, double>>{{7, 1.5}}));
}

}  // namespace
}  // namespace vltjc::test
