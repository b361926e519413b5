// "Save and Print" of a definition form: what is written and what is printed
// when the write succeeds, fails, or is not the user's to make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/file.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/warnings.h"
#include "reportdefs/definition_form.h"
#include "reportdefs_fixture.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
namespace ui = vlt::ui;

class SaveAndPrint : public ReportDefsTest {
 protected:
  SaveAndPrint() {
    stored_ = vlt::test::aDefinition().with(&JCLimitsRecord::ReportTitle, std::string("Stored")).insert();
  }
  // Another station rewrites the definition after the form read it.
  void changedElsewhere() {
    vlt::data::File<JCLimitsTable> other(JCLimits.name());
    ASSERT_EQ(other.open(), 0);
    other.record.LimitID = stored_.LimitID;
    ASSERT_EQ(other.fetch(JCLimits.KEYLIMITID), 0);
    other.record.ReportTitle = "Theirs";
    ASSERT_EQ(other.update(), 0);
    ASSERT_EQ(other.close(), 0);
  }
  std::string storedTitle() { return vlt::clip(vlt::test::storedDefinition(stored_.LimitID).ReportTitle.str()); }
  // Prints, noting the title the report would read and the filter it got.
  std::function<void()> report() {
    return [this] {
      printedTitles_.push_back(storedTitle());
      filters_.push_back(vlt::suite::REPORTFILTER().str());
    };
  }

  // Save and Print runs on a user session's thread, as a form does.
  // The form reads the definition, the user retitles it "Mine", another
  // station may rewrite it meanwhile, then Save and Print is pressed.
  bool inSession(bool store, OnFailedWrite onFailure, bool changedMeanwhile = false) {
    ui::Driver session(ui::SessionOptions{.userId = "ABC", .company = company_.folder(), .unattended = true});
    bool printed = false;
    vlt::testing::must(session.start([&] {
      vlt::test::ensureOpen(JCLimits);
      JCLimits.clear();
      JCL.LimitID = stored_.LimitID;
      if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0) {
        ADD_FAILURE() << "the stored definition cannot be read";
        return;
      }
      JCL.ReportTitle = "Mine";
      if (changedMeanwhile) changedElsewhere();
      reportOutput().GLO.PRINTPREVIEW = 0;
      printed = saveAndPrint(store, report(), onFailure);
      shownAfter_ = vlt::clip(JCL.ReportTitle.str());
      previewAfter_ = reportOutput().GLO.PRINTPREVIEW;
    }));
    vlt::testing::must(session.wait());
    return printed;
  }

  vlt::testing::WarningRecorder warnings_;
  std::string shownAfter_;
  int previewAfter_ = -1;
  JCLimitsRecord stored_{};
  std::vector<std::string> printedTitles_;
  std::vector<std::string> filters_;
};

TEST_F(SaveAndPrint, AWrittenDefinitionPrintsAsShownAndIsReadAgain) {
  EXPECT_TRUE(inSession(true, OnFailedWrite::Stop));
  EXPECT_EQ(printedTitles_, std::vector<std::string>{"Mine"});
  EXPECT_EQ(filters_, std::vector<std::string>{std::to_string(stored_.LimitID)});
  EXPECT_TRUE(warnings_.numbers().empty());
  EXPECT_EQ(shownAfter_, "Mine");
  EXPECT_EQ(previewAfter_, 1) << "the preview setting turned off for the run comes back on";
}

TEST_F(SaveAndPrint, AFailedWriteShowsItsWarningAndPrintsNothingWhenTheKindStops) {
  EXPECT_FALSE(inSession(true, OnFailedWrite::Stop, true));
  EXPECT_TRUE(printedTitles_.empty());
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{ui::warning::ChangedByAnotherStation});
  EXPECT_EQ(shownAfter_, "Mine") << "the form keeps what the user typed";
  EXPECT_EQ(storedTitle(), "Theirs");
}

TEST_F(SaveAndPrint, AFailedWritePrintsTheStoredDefinitionForKindsThatKeepDoingSo) {
  EXPECT_TRUE(inSession(true, OnFailedWrite::PrintStored, true));
  EXPECT_EQ(printedTitles_, std::vector<std::string>{"Theirs"});
  EXPECT_TRUE(warnings_.numbers().empty());
  EXPECT_EQ(shownAfter_, "Theirs") << "the form shows what is stored";
}

TEST_F(SaveAndPrint, ADefinitionTheUserMayNotChangeIsNeverWrittenButPrintsAsStored) {
  EXPECT_TRUE(inSession(false, OnFailedWrite::Stop));
  EXPECT_EQ(printedTitles_, std::vector<std::string>{"Stored"});
  EXPECT_EQ(storedTitle(), "Stored");
  EXPECT_EQ(shownAfter_, "Stored");
}

}  // namespace
}  // namespace vltjc::testing
