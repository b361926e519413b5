// The code listing: its sections' ranges, orders and description lines,
// and the report's lines and export on the summary family's company.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/report/page_file.h"
#include "reports/listings/code_list_sections.h"
#include "reports/listings/code_listing.h"
#include "recording_listing.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The tests expect exactly the codes they insert, so the company beneath must not bring cost codes
// or craft codes of its own.
class CodeListingTest : public WipCompany {
 protected:
  static void costCode(const std::string& code, const std::string& description, bool heading = false,
                       const std::string& craft = "") {
    vlt::test::aRow(JCCode)
        .with(&JCCodeRecord::CostCode, code)
        .with(&JCCodeRecord::Description, description)
        .with(&JCCodeRecord::Heading, static_cast<std::uint8_t>(heading ? 1 : 0))
        .with(&JCCodeRecord::WCompCraft, craft)
        .insert();
  }
  static void compClass(const std::string& code, const std::string& description) {
    vlt::test::aRow(PRWC).with(&PRWCRecord::WCID, code).with(&PRWCRecord::Description, description).insert();
  }
  // Starts from the short format, 'S', in code order, 'N'. The change runs last, so a test can
  // override these, for example with 'D' for the comprehensive format or 'G' for the order by
  // description.
  JCLimitsRecord codes(const std::function<void(JCLimitsRecord&)>& change) {
    return saved([&](JCLimitsRecord& d) {
      d.REPORT = std::string(kCodeListing);
      d.DETAILSUMMARY = "S";
      d.PRINTORDER = 'N';
      change(d);
    });
  }
  // The codes a section reads for the definition, in order.
  std::vector<std::string> read(CodeSection section, const JCLimitsRecord& d) {
    std::vector<std::string> out;
    // The section is read inside a session, and just the codes are copied out, so the expectations
    // can run after it has ended.
    inSession([&] {
      for (const CodeEntry& entry : readCodeSection(section, d)) out.push_back(entry.code);
    });
    return out;
  }
  // The export rows of a run.
  std::vector<std::string> exported(const JCLimitsRecord& d) {
    std::vector<std::string> rows;
    const WipPrint out = print(d, [&rows](std::vector<std::string>&) {
      RecordingListing body(codeListingBody(), rows);
      runListingReport(body);
    });
    // EXPECT rather than ASSERT, because ASSERT cannot leave a function that returns a value. The
    // rows gathered so far still go back to the test.
    EXPECT_TRUE(out.made) << out.error;
    return rows;
  }
};

TEST_F(CodeListingTest, RangesTakeTheirCodesInKeyOrderOrByDescription) {
  for (const auto& [code, text] : {std::pair{"-100", "Before zero"}, std::pair{"100", "Walls"},
                                   std::pair{"200", "Doors"}, std::pair{"300", "Roof"}})
    costCode(code, text);
  // The first argument switches the range on; when it is 0 the two bounds are left blank.
  const auto withRange = [this](std::uint8_t on, const char* from, const char* to, std::uint8_t order) {
    return codes([&](JCLimitsRecord& d) {
      d.SELECTEDCOSTCODES = on;
      d.CostCodeFrom = from;
      d.CostCodeTo = to;
      d.PRINTORDER = order;
    });
  };
  // Switched off: from "0", so a code sorting before it is not listed.
  EXPECT_THAT(read(CodeSection::CostCodes, withRange(0, "", "", 'N')), ElementsAre("100", "200", "300"));
  // A blank "to" runs to the end of the table.
  EXPECT_THAT(read(CodeSection::CostCodes, withRange(1, "200", "", 'N')), ElementsAre("200", "300"));
  // "-" sorts before "-100", so this range starts early enough to take it in. The upper bound is
  // included, so 200 is listed and 300 is not.
  EXPECT_THAT(read(CodeSection::CostCodes, withRange(1, "-", "200", 'N')), ElementsAre("-100", "100", "200"));
  // By description the order is Doors, Roof, Walls. The code -100 is still left out, because the
  // switched-off range starts at "0" whatever the sort order.
  EXPECT_THAT(read(CodeSection::CostCodes, withRange(0, "", "", 'G')), ElementsAre("200", "300", "100"));
}

TEST_F(CodeListingTest, EachSectionDescribesItselfInSortedLines) {
  // One definition serves all three sections, so the differences below come from the section: each
  // picks the settings that concern it.
  const JCLimitsRecord d = codes([](JCLimitsRecord& d) {
    d.ReportTitle = "Codes";
    // The upper bound stays blank on purpose; the description shows it as ten Z's.
    d.SELECTEDCOSTCODES = 1;
    d.CostCodeFrom = "100";
    d.SELECTEDACCOUNTS = 1;
    d.AccountFrom = "A";
    d.AccountTo = "M";
    d.DETAILSUMMARY = "D";
    d.PRINTORDER = 'G';
  });
  EXPECT_THAT(describeCodeSection(CodeSection::CostCodes, d),
              ElementsAre("Comprehensive List Format", "Cost Codes: 100 to ZZZZZZZZZZ",
                          "Job Costing > Cost Codes > Print Code Listing", "Report Title: Codes", "Sort by Description"));
  // The account range describes the liability codes and must not appear among the cost code lines.
  // The craft codes have no range line at all.
  EXPECT_THAT(describeCodeSection(CodeSection::Liability, d), ElementsAre("Liability Codes: A to M", "Sort by Description"));
  EXPECT_THAT(describeCodeSection(CodeSection::WorkersComp, d), ElementsAre("Sort by Description"));
}

TEST_F(CodeListingTest, AShortListPrintsThreeAcrossEachColumnDownwards) {
  // Seven codes over three columns split 3, 2, 2: 100 to 300, 400 to 500, 600 to 700. The export
  // goes across the lines, hence 100, 400, 600, then 200, 500, 700, then 300.
  for (int i = 1; i <= 7; ++i) costCode(std::to_string(100 * i), "Code " + std::to_string(i), i == 1);
  const std::vector<std::string> rows = exported(codes([](JCLimitsRecord& d) { d.TYPEE = 1; }));
  // Four heading rows and seven codes make 11; the check must stop the test here, because the
  // range below would otherwise run past the end.
  ASSERT_GE(rows.size(), 11u);
  EXPECT_THAT(std::vector<std::string>(rows.begin(), rows.begin() + 11),
              ElementsAre("Test Company", "Dictionary of Cost Codes", "", "ID#\tDescription", "100\tCode 1",
                          "400\tCode 4", "600\tCode 6", "200\tCode 2", "500\tCode 5", "700\tCode 7", "300\tCode 3"));
}

// The body as PrintJCCodeList runs it, keeping its pages once it has printed.
class PageKeepingListing final : public ListingReportBody {
 public:
  // The pages go into the caller's vector by reference, so that vector must outlive this object.
  // The other overrides pass straight through, which keeps the report the same as in a normal run.
  explicit PageKeepingListing(std::vector<vlt::report::Page>& pages) : body_(codeListingBody()), pages_(pages) {}
  std::string procedure() const override { return body_->procedure(); }
  std::vector<vlt::data::FileBase*> tables() const override { return body_->tables(); }
  vlt::report::ReportSetup setup() const override { return body_->setup(); }
  void addBands(vlt::report::Report& report, const ListingPageState& state) override { body_->addBands(report, state); }
  std::vector<DescriptionLine> describe(const JCLimitsRecord& d, const ManagerRestriction& r) const override {
    return body_->describe(d, r);
  }
  bool print(ListingRun& run, vlt::report::Report& report, const JCLimitsRecord& d) override {
    const bool done = body_->print(run, report, d);
    // The report is finished before its page files are read back, and both happen inside print,
    // while the run's report still exists. If finishing fails, no pages are kept and the wrapped
    // body's result is returned unchanged.
    if (!report.finish()) return done;
    for (const auto& file : report.pageFiles()) pages_.push_back(vlt::report::readPageFile(file).value());
    return done;
  }

 private:
  std::unique_ptr<ListingReportBody> body_;
  std::vector<vlt::report::Page>& pages_;
};

TEST_F(CodeListingTest, AHeadingCostCodePrintsBoldAndACraftCodeNever) {
  costCode("100", "Sitework", true);
  costCode("110", "Clearing");
  compClass("CARP", "Carpentry");
  std::vector<vlt::report::Page> pages;
  // Both sections are switched on, TYPEL for the craft codes and TYPEE for the cost codes, so that
  // one run holds a heading, a plain code and a craft.
  const WipPrint out = print(codes([](JCLimitsRecord& d) {
                               d.TYPEL = 1;
                               d.TYPEE = 1;
                             }),
                             [&pages](std::vector<std::string>&) {
                               PageKeepingListing body(pages);
                               runListingReport(body);
                             });
  ASSERT_TRUE(out.made) << out.error;
  // Returns the weight of the first text run that equals the text exactly; other kinds of page
  // items are passed over. A run's font is an index into the fonts of its own page, so the two
  // must be taken from the same page.
  const auto weight = [&pages](const std::string& text) {
    for (const vlt::report::Page& page : pages)
      for (const vlt::report::Item& item : page.items)
        if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text == text)
          return page.fonts[run->font].weight;
    ADD_FAILURE() << text << " was not printed";
    // No run matched: the failure is recorded above, and 0 keeps the lambda's return type the same
    // as the weight's.
    return 0;
  };
  // The heading flag makes both the code and its description bold.
  EXPECT_EQ(weight("100"), vlt::report::kWeightBold);
  EXPECT_EQ(weight("Sitework"), vlt::report::kWeightBold);
  EXPECT_EQ(weight("110"), vlt::report::kWeightNormal);
  EXPECT_EQ(weight("CARP"), vlt::report::kWeightNormal);
}

TEST_F(CodeListingTest, TheComprehensiveListGivesEachCodeItsCraftsAndEachSectionItsPage) {
  compClass("CARP", "Carpentry");
  costCode("100", "Framing", false, "CARP");
  costCode("200", "Wiring", false, "ELEC");  // a craft not on file: its description blank
  const JCLimitsRecord d = codes([](JCLimitsRecord& d) {
    d.TYPEL = 1;
    d.TYPEE = 1;
    d.DETAILSUMMARY = "D";
  });
  const std::vector<std::string> rows = exported(d);
  EXPECT_THAT(rows, ::testing::Contains(HasSubstr("100\tFraming\tWork Comp:\tCARP\tCarpentry\t")));
  // Two tabs in a row after ELEC are the empty description: the column stays, so that whatever
  // follows keeps its place.
  EXPECT_THAT(rows, ::testing::Contains(HasSubstr("200\tWiring\tWork Comp:\tELEC\t\t")));
  EXPECT_THAT(rows, ::testing::Contains("Dictionary of Worker's Compensation Craft Codes"));
  EXPECT_THAT(rows, ::testing::Contains("CARP\tCarpentry"));

  // The same definition, now run through the real entry point, since page breaks show in the
  // printed text.
  const WipPrint out = print(d, [](std::vector<std::string>&) { PrintJCCodeList(); });
  ASSERT_TRUE(out.made) << out.error;
  // A form feed separates the pages in the text, so what stands before the first one is page one.
  const std::size_t secondPage = out.text.find('\f');
  ASSERT_NE(secondPage, std::string::npos) << "the cost codes begin a page of their own";
  EXPECT_THAT(out.text.substr(0, secondPage), HasSubstr("Dictionary of Worker's Compensation Craft Codes"));
  EXPECT_THAT(out.text.substr(secondPage), HasSubstr("Dictionary of Cost Codes"));
  // Looked for after the break, so the match is the craft description beside cost code 100 and not
  // the craft dictionary's own line.
  EXPECT_THAT(out.text.substr(secondPage), HasSubstr("Carpentry"));
}

}  // namespace
}  // namespace vltjc::test
