// The analysis definition form's own words turned into stored values: the
// drop lists, the report formats' options, the help topics, the burden
// setup's mask and the readability bars' colour.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/data/tables/jc_limits.h"
#include "platform/suite/readability_bars.h"
#include "reportdefs/analysis_definition_choices.h"
#include "reportdefs/burden_limit.h"

namespace vltjc::testing {
namespace {

using vlt::tables::JCLimitsRecord;

TEST(AnalysisChoices, DropTextsAreStoredAsTheirCodesAndShownBack) {
  struct Case {
    std::string_view category;
    std::string stored;
  };
  for (const Case& c : {Case{"All Categories", ""}, Case{"Commercial", "C"}, Case{"Residential", "R"},
                        Case{"Institutional", "I"}, Case{"Industrial", "N"}, Case{"Governmental", "G"},
                        Case{"Something else", ""}}) {
    JCLimitsRecord d{};
    // The field starts as X so that storing a blank can be seen. Both "All Categories" and an
    // unknown text must overwrite the X with an empty code.
    d.COMPLETEINPROCESS = "X";
    storeJobCategory(d, c.category);
    EXPECT_EQ(d.COMPLETEINPROCESS.str(), c.stored) << c.category;
    // An unknown text can't be read back, because its blank code shows as "All Categories".
    if (c.category != "Something else") { EXPECT_EQ(jobCategoryText(d), c.category); }
  }
  // A billing type is stored as its zero-based place in kJobBillingTypes, so reordering that list
  // would change what saved definitions mean.
  for (std::size_t i = 0; i < kJobBillingTypes.size(); ++i) {
    JCLimitsRecord d{};
    storeJobBillingType(d, kJobBillingTypes[i]);
    EXPECT_EQ(d.BillingType, i);
    EXPECT_EQ(jobBillingTypeText(d), kJobBillingTypes[i]);
  }
  JCLimitsRecord kept{};
  kept.BillingType = 3;
  storeJobBillingType(kept, "Not a billing type");
  EXPECT_EQ(kept.BillingType, 3) << "an unknown text leaves the field";
  JCLimitsRecord dated{};
  storeJobDateKind(dated, "Closing Date");
  EXPECT_EQ(dated.SELECTEDJOURNALS, 11);
  EXPECT_EQ(jobDateKindText(dated), "Closing Date");
}

TEST(AnalysisChoices, OnlyTheirOwnFormatsOfferBurdenDesignerAndTradeAnalysis) {
  // Each check compares in both directions, so a format that wrongly gains an option fails just as
  // one that loses its own does.
  for (const ReportFormatChoice& format : kReportFormats) {
    const FormatOptions offered = formatOptions(format.letter);
    EXPECT_EQ(offered.customBurden, format.letter == 'K') << format.caption;
    EXPECT_EQ(offered.columnDesigner, format.letter == 'U') << format.caption;
    EXPECT_EQ(offered.tradeAnalysis, format.letter == 'M') << format.caption;
    EXPECT_EQ(offered.layoutOptions, format.letter != 'O') << format.caption;
  }
  EXPECT_EQ(analysisFormHelp("Formatting"), "html/JC_Analysis_Reports.htm#jc_analysis_report_format_tab");
  EXPECT_EQ(analysisFormHelp("Special"), "html/JC_Analysis_Reports.htm#jc_analysis_report_special_tab");
  EXPECT_EQ(analysisFormHelp("Jobs and Codes"),
            "html/JC_Analysis_Reports.htm#jc_analysis_report_add_or_change_a_report");
}

TEST(AnalysisChoices, TheBurdenMaskReadsIntoSixBoxesAndBack) {
  using Boxes = std::array<bool, 6>;
  EXPECT_EQ(burdenCostTypeBoxes(0), (Boxes{}));
  // 5 is 1 + 4, so the first and third boxes are ticked.
  EXPECT_EQ(burdenCostTypeBoxes(5), (Boxes{true, false, true, false, false, false}));
  EXPECT_EQ(burdenCostTypeBoxes(63), (Boxes{true, true, true, true, true, true}));
  // 200 is 128 + 64 + 8. Keeping only its low six bits would give 8, but the expected result is
  // 63, with all six boxes ticked.
  EXPECT_EQ(burdenMask(burdenCostTypeBoxes(200)), 63) << "a mask above 63 is stored as 63";
  EXPECT_EQ(burdenMask(burdenCostTypeBoxes(1)), 1) << "\"Exclude the Following Groups\" reads as Labor";
}

TEST(AnalysisChoices, BarColoursAreShownRedFirstAndStoredRedInTheLowByte) {
  // 14155735 is 0xD7FFD7, which reads the same in either byte order. The next check, where 255
  // gives #ff0000, is the one that fixes red in the low byte.
  EXPECT_EQ(vlt::suite::colorDigits(14155735), "#d7ffd7");
  EXPECT_EQ(vlt::suite::colorDigits(255), "#ff0000");
  EXPECT_EQ(vlt::suite::colorDigits(0), "") << "no colour";
  // Blue comes last in the digits and goes into the high byte, giving 0xFF0000.
  EXPECT_EQ(vlt::suite::colorFromDigits("#0000FF"), 0xFF0000);
  EXPECT_EQ(vlt::suite::colorFromDigits("#d7ffd7"), 14155735);
  EXPECT_FALSE(vlt::suite::colorFromDigits("red"));
}

}  // namespace
}  // namespace vltjc::testing
