// What the one-line summaries print besides their figures, read back from
// their pages: the readability bars counted over every band and the job's
// colour by its status; and whose jobs a restricted user gets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/summary_definition.h"
#include "reports/listings/listing_frame.h"
#include "reports/summary/billing_income.h"
#include "reports/summary/income_cost.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using ::testing::ElementsAre;
using vlt::report::Rgb;

// The body as the report runs it, keeping its pages once it has printed.
template <class Body>
class PageKeeping final : public Body {
 public:
  // Keeps only a reference, so the vector must outlive the body; pagesOf declares it outside the
  // print callback for that reason.
  explicit PageKeeping(std::vector<vlt::report::Page>& pages) : pages_(pages) {}
  bool print(vlt::report::Report& report, const JCLimitsRecord& definition, std::vector<std::string>& rows,
             const std::function<bool()>& goOn) override {
    const bool done = Body::print(report, definition, rows, goOn);
    // The page files are read only after finish() succeeds. If it fails, no page is kept but the
    // body's own result is still returned, and lookOf then fails on the text it looks for.
    if (!report.finish()) return done;
    for (const fs::path& file : report.pageFiles()) pages_.push_back(vlt::report::readPageFile(file).value());
    return done;
  }

 private:
  std::vector<vlt::report::Page>& pages_;
};

// How a text printed: its ink, and the fill of the bar beneath it, if any.
struct Look {
  Rgb ink;
  std::optional<Rgb> bar;
};

class SummaryLooks : public WipCompany {
 protected:
  template <class Body>
  std::vector<vlt::report::Page> pagesOf(const std::function<void(JCLimitsRecord&)>& change) {
    // The letter is "C" for either summary, because the Body argument decides which one runs here.
    // change comes last and so can override the letter.
    const JCLimitsRecord d = saved([&](JCLimitsRecord& d) {
      summary::summaryType(d) = "C";
      change(d);
    });
    std::vector<vlt::report::Page> pages;
    const WipPrint out = print(d, [&](std::vector<std::string>&) {
      PageKeeping<Body> body(pages);
      runListingReport(body);
    });
    // EXPECT rather than ASSERT, which can't be used in a function returning a value.
    EXPECT_TRUE(out.made) << out.error;
    return pages;
  }
};

// Takes the first text run equal to the whole text, so "W3" finds the ID and not the name "Job
// W3". A missing text fails the test without stopping it.
Look lookOf(const std::vector<vlt::report::Page>& pages, const std::string& text) {
  for (const vlt::report::Page& page : pages)
    for (const vlt::report::Item& item : page.items) {
      const auto* run = std::get_if<vlt::report::TextRun>(&item);
      if (!run || run->text != text) continue;
      // The font index belongs to the run's own page, so the ink has to come from that page's
      // table.
      Look look{page.fonts[run->font].color, std::nullopt};
      // Tries every box of the page, drawn before or after the text. Only the vertical position
      // counts, and the far edge is outside: a box at y 100 with height 20 holds a run at 119 but
      // not one at 120. If several filled boxes fit, the last wins.
      for (const vlt::report::Item& under : page.items)
        if (const auto* box = std::get_if<vlt::report::BoxItem>(&under);
            box && box->fill && run->y >= box->y && run->y < box->y + box->height)
          look.bar = box->fill;
      return look;
    }
  ADD_FAILURE() << text << " was not printed";
  return {};
}

TEST_F(SummaryLooks, BarsRunOverEveryBandAndColourCodingMarksClosedAndInactiveJobs) {
  const Rgb bar = Rgb::fromWindows(kDefaultBarColor);
  const Rgb red{255, 0, 0}, green{0, 128, 0}, black = vlt::report::colors::Black;
  for (const bool incomeCost : {true, false}) {
    SCOPED_TRACE(incomeCost ? "C" : "B");
    const auto options = [](JCLimitsRecord& d) {
      summary::readabilityBars(d) = 1;
      summary::colorCodingByStatus(d) = 1;
    };
    const std::vector<vlt::report::Page> pages =
        incomeCost ? pagesOf<IncomeCostSummary>(options) : pagesOf<BillingIncomeSummary>(options);
    // Bands 1 to 3 barred, 4 to 6 plain: W4, W5 and the grand totals after them.
    struct Expected {
      const char* text;
      Rgb ink;
      std::optional<Rgb> bar;
    };
    // W3 is coloured on a bar and W4 coloured without one, which shows that ink and bar don't
    // depend on each other.
    for (const Expected& e : {Expected{"Job W1", black, bar}, Expected{"Job W2", black, bar},
                              Expected{"Job W3", red, bar}, Expected{"Job W4", green, std::nullopt},
                              Expected{"Job W5", black, std::nullopt}}) {
      SCOPED_TRACE(e.text);
      const Look look = lookOf(pages, e.text);
      EXPECT_EQ(look.ink, e.ink);
      EXPECT_EQ(look.bar, e.bar);
    }
    EXPECT_EQ(lookOf(pages, "W3").ink, red);  // the ID as well as the name
  }
}

TEST_F(SummaryLooks, WithoutTheOptionsNothingIsBarredOrColoured) {
  const std::vector<vlt::report::Page> pages = pagesOf<IncomeCostSummary>([](JCLimitsRecord&) {});
  // With the options on, these three print black, red and green, and the first two are barred.
  for (const char* text : {"Job W1", "Job W3", "Job W4"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(lookOf(pages, text).ink, vlt::report::colors::Black);
    EXPECT_FALSE(lookOf(pages, text).bar);
  }
}

TEST_F(SummaryLooks, ARestrictedUserGetsOnlyHisManagersJobs) {
  // Has to be inserted before pagesOf, which prints at once.
  vlt::test::aRow(USERFILE)
      .with(&USERFILERecord::USERID, std::string("ABC"))
      .with(&USERFILERecord::EmployeeID, 9u)
      .with(&USERFILERecord::Options, std::string(11, '1') + "00")
      .insert();
  const std::vector<vlt::report::Page> pages = pagesOf<IncomeCostSummary>([](JCLimitsRecord&) {});
  // The prefix takes the names and skips the bare IDs, so each printed band counts once; a
  // repeated or extra job would break the exact list below.
  std::vector<std::string> jobs;
  for (const vlt::report::Page& page : pages)
    for (const vlt::report::Item& item : page.items)
      if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text.starts_with("Job W"))
        jobs.push_back(run->text);
  EXPECT_THAT(jobs, ElementsAre("Job W1", "Job W3"));
}

}  // namespace
}  // namespace vltjc::test
