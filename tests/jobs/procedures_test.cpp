// The table of named procedures, and the suite's select-mode pick lists.
#include "jobs/procedures.h"

#include <gtest/gtest.h>

#include "jobs_fixture.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

using NamedProcedures = JobsCompany;

TEST_F(NamedProcedures, AnEmptyEntrySaysSoAndAnswersCancelledAnOverrideRunsInstead) {
  int response = 0;
  {
    // The override lasts for this block only. An empty entry is still a known name, so it gives a
    // message where an unknown name throws.
    const ProcedureOverride empty("UpdateJCWage", NamedProcedure());
    // Started without waiting for the end, because the message box holds the session until it is
    // answered.
    must(driver_->start([&] {
      ui::GLOBALREQUEST() = ui::InsertRecord;
      openProcedure("UpdateJCWage");
      response = ui::GLOBALRESPONSE();
    }));
    const auto box = driver_->top();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->kind, "message");
    EXPECT_EQ(must(driver_->control("?Text")).text, "UpdateJCWage is not available yet.");
    must(driver_->answer("OK"));
    must(driver_->wait());
    EXPECT_EQ(response, ui::RequestCancelled);
  }

  int requestSeen = 0;
  {
    const ProcedureOverride wage("UpdateJCWage", [&] {
      // takeRequest hands the override the request set before the call, so ChangeRecord has to
      // arrive here unchanged.
      requestSeen = ui::takeRequest();
      ui::GLOBALRESPONSE() = ui::RequestCompleted;
    });
    inSession([&] {
      ui::GLOBALREQUEST() = ui::ChangeRecord;
      openProcedure("UpdateJCWage");
      response = ui::GLOBALRESPONSE();
    });
    EXPECT_EQ(requestSeen, ui::ChangeRecord);
    EXPECT_EQ(response, ui::RequestCompleted);
  }
  EXPECT_TRUE(namedProcedure("UpdateJCWage"));  // the override ended: the form is back
  // One letter too many: a misspelt name is a programming error and throws, with no message to the
  // person at the screen.
  EXPECT_THROW(namedProcedure("UpdateJCWages"), std::logic_error);
}

using PickLists = JobsCompany;

TEST_F(PickLists, APickReturnsItsKeyWithResponseOneAndCancelTwo) {
  int response = 0;
  std::uint32_t picked = 0;
  // Used for both the pick and the cancel. response and picked are filled after the list closes,
  // so they are read after the wait.
  auto open = [&] {
    must(driver_->start([&] {
      ARCust.clear();
      // No customer 200 is listed, so the list opens on the next number, 205, in row 2.
      ARC.CustomerID = 200;  // what the person typed: the list opens at or after it
      ui::GLOBALREQUEST() = ui::SelectRecord;
      vlt::suite::BrowseARCust();
      response = ui::GLOBALRESPONSE();
      picked = ARC.CustomerID;
    }));
  };
  open();
  EXPECT_EQ(driver_->top()->title, "Select a Customer");
  const ui::ControlSnapshot list = must(driver_->control("?Browse:1"));
  EXPECT_EQ(vlt::testing::columnTexts(list, 2), (std::vector<std::string>{"Acme Builders", "Bayside Homes"}));
  EXPECT_EQ(list.selection, 2);
  must(driver_->press("&Select"));
  must(driver_->wait());
  EXPECT_EQ(response, ui::RequestCompleted);
  EXPECT_EQ(picked, 205u);

  open();
  // Moves off the opening row first, so Cancel is tested with a different row selected.
  must(driver_->pick("?Browse:1", 1));
  must(driver_->press("Cancel"));
  must(driver_->wait());
  EXPECT_EQ(response, ui::RequestCancelled);
}

TEST_F(PickLists, FiscalPeriodsListInPeriodOrderAndOpenAtTheTypedPeriod) {
  // Written through a file manager of its own, so that the list's buffer
  // holds no record to open on but the typed period.
  inSession([] {
    vlt::data::File<GLFISCALTable> periods(GLFISCAL.name());
    ASSERT_EQ(periods.open(), 0);
    // Inserted as 12, 2, 1 and expected as 1, 2, 12. That is numeric order: sorted as text, 12
    // would come before 2.
    for (auto [period, label] : {std::pair{12, "DEC"}, std::pair{2, "FEB"}, std::pair{1, "JAN"}}) {
      periods.clear();
      periods.record.FISCALPERIOD = vlt::Decimal(period);
      periods.record.FISCALPERIODLABEL = label;
      ASSERT_EQ(periods.insert(), 0);
    }
    ASSERT_EQ(periods.close(), 0);
  });
  int response = 0;
  int picked = 0;
  must(driver_->start([&] {
    // After the clear, period 2 is the only thing the list can open on, which selects row 2, FEB.
    GLFISCAL.clear();
    GLF.FISCALPERIOD = vlt::Decimal(2);
    ui::GLOBALREQUEST() = ui::SelectRecord;
    vlt::suite::BROWSEGLFISCAL();
    response = ui::GLOBALRESPONSE();
    picked = static_cast<int>(vlt::Decimal(GLF.FISCALPERIOD).toInt64());
  }));
  EXPECT_EQ(driver_->top()->title, "Select a Fiscal Period");
  const ui::ControlSnapshot list = must(driver_->control("?Browse:1"));
  EXPECT_EQ(vlt::testing::columnTexts(list, 2), (std::vector<std::string>{"JAN", "FEB", "DEC"}));
  EXPECT_EQ(list.selection, 2);
  // Row 3 is DEC, so the period returned in GLF must change from the typed 2 to 12.
  must(driver_->pick("?Browse:1", 3));
  must(driver_->press("&Select"));
  must(driver_->wait());
  EXPECT_EQ(response, ui::RequestCompleted);
  EXPECT_EQ(picked, 12);
}

}  // namespace
}  // namespace vltjc::test
