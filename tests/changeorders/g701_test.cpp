// The AIA G701 entry prints no page: the notice it ends with, by the number
// of change-order headers, whether the company record is there, and preview
// or print; and a PDF or e-mail request that makes and sends nothing. The
// form it declares, printed here by hand, lays out as the office knows it.
#include "changeorders/g701.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "changeorders/g701_layout.h"
#include "platform/data/tables/jc_job.h"
#include "platform/report/page_file.h"

#include "frame/report_output.h"
#include "jobs_fixture.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/sys.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

struct G701Request {
  bool preview = true;
  std::uint8_t pdfRequested = 0;
  std::uint8_t emailme = 0;
};

struct G701Run {
  std::vector<std::string> seen;  // "caption: text" of each message, the title of any other window
  int response = 0;
  int request = -1;
  std::uint8_t pdfRequested = 9, emailme = 9;
  std::string pdfName;
};

class G701Entry : public JobsCompany {
 protected:
  static void addOrders(int count) {
    ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
    for (int i = 0; i < count; ++i) {
      Access_JCCOH.clear();
      JCCOH.JobID = "100100";
      ASSERT_EQ(Access_JCCOH.insert(), 0);
    }
  }
  static void removeCompanyRecord() {
    ASSERT_EQ(Systems.ensureOpen(), 0);
    Systems.clear();
    ASSERT_EQ(Systems.setFileOrder(), 0);
    while (Systems.next() == 0) ASSERT_EQ(Systems.remove(), 0);
    ASSERT_EQ(Systems.records(), 0);
  }

  G701Run print(const G701Request& request) {
    G701Run run;
    must(driver_->start([&run, request, folder = company_.folder()] {
      ReportOutput& out = reportOutput();
      out.GLO.PRINTPREVIEW = request.preview ? 1 : 0;
      out.PDFRequested = request.pdfRequested;
      out.EMAILME = request.emailme;
      out.PDFFILENAME = (folder / "Earlier.pdf").string();
      ui::GLOBALREQUEST() = ui::ChangeRecord;
      PrintChangeOrderG701();
      run.response = ui::GLOBALRESPONSE();
      run.request = ui::GLOBALREQUEST();
      run.pdfRequested = out.PDFRequested;
      run.emailme = out.EMAILME;
      run.pdfName = out.PDFFILENAME;
    }));
    for (must(driver_->wait()); !driver_->finished(); must(driver_->wait())) {
      const std::optional<ui::WindowSnapshot> top = driver_->top();
      if (!top) continue;
      if (top->kind == "message") {
        run.seen.push_back(top->title + ": " + must(driver_->control("?Text")).text);
        must(driver_->answer("&Ok"));
      } else {
        run.seen.push_back(top->title);
        must(driver_->close());
      }
    }
    return run;
  }

  static std::vector<std::filesystem::path> pdfsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.path().extension() == ".pdf") found.push_back(entry.path());
    return found;
  }
};

TEST_F(G701Entry, EndsWithTheNoticeOfItsModeAndTheChangeOrderCount) {
  struct Case {
    int addedOrders;
    bool removeCompany;
    bool preview;
    const char* notice;
  };
  const Case cases[] = {
      {0, false, true, "Nothing to Print...: The primary file has no records!"},
      {1, false, true, "Nothing to Print...: Your Limits have excluded the one record!"},
      {1, false, true, "Nothing to Print...: Your Limits have excluded both records!"},
      {10, false, true, "Nothing to Print...: Your Limits have excluded all 12 records!"},
      {0, false, false, "NOTE...: Nothing to Print."},
      // without the company record the pass ends at once, with the same notices
      {0, true, true, "Nothing to Print...: Your Limits have excluded all 12 records!"},
      {0, false, false, "NOTE...: Nothing to Print."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    addOrders(c.addedOrders);
    if (c.removeCompany) removeCompanyRecord();
    const G701Run run = print({.preview = c.preview});
    EXPECT_EQ(run.seen, std::vector<std::string>{c.notice});
    EXPECT_EQ(run.response, ui::RequestCompleted);
    EXPECT_EQ(run.request, 0);
  }
  EXPECT_TRUE(pdfsIn(company_.folder()).empty());
}

TEST_F(G701Entry, APdfOrEmailRequestAsksNothingMakesNothingAndSendsNothing) {
  addOrders(3);
  for (const G701Request& request : {G701Request{.preview = true, .emailme = 1}, G701Request{.preview = false, .emailme = 1},
                                     G701Request{.preview = true, .pdfRequested = 1},
                                     G701Request{.preview = false, .pdfRequested = 1}}) {
    SCOPED_TRACE(std::string(request.preview ? "preview" : "print") + (request.emailme ? ", e-mail" : ", PDF"));
    const G701Run run = print(request);
    // No file dialog, no "View PDF?", no e-mailer's report: only the notice.
    ASSERT_EQ(run.seen.size(), 1u);
    EXPECT_TRUE(run.seen[0].starts_with(request.preview ? "Nothing to Print...: " : "NOTE...: ")) << run.seen[0];
    EXPECT_EQ(run.pdfName, (company_.folder() / "Earlier.pdf").string());
    // The request ended with the run.
    EXPECT_EQ(run.pdfRequested, 0);
    EXPECT_EQ(run.emailme, 0);
  }
  EXPECT_TRUE(pdfsIn(company_.folder()).empty());
}

// Nothing prints the form; printed here, its head block shows the job and the
// page form its own wording, its one bound amount apart from the prompts.
TEST(G701Form, ThePageFormCarriesTheFormsTextsAndTheJobsOriginalContract) {
  auto folder = vlt::report::RunFolder::create();
  ASSERT_TRUE(folder) << folder.error().message;
  G701Values values;
  vlt::report::Report report(g701Setup(), folder->path());
  declareG701Report(report, values);
  JCH = JCHeaderRecord{};
  JCH.JobID = "100100";
  JCH.JobName = "Riverside Tower";
  JCH.OriginalContract = vlt::Decimal(100000);
  report.print("COHEADER");
  ASSERT_TRUE(report.finish());
  ASSERT_EQ(report.pageFiles().size(), 1u);
  const auto page = vlt::report::readPageFile(report.pageFiles().front());
  ASSERT_TRUE(page) << page.error().message;
  std::map<std::string, std::pair<int, int>> at;  // text -> where it stands
  for (const vlt::report::Item& item : page->items)
    if (const auto* run = std::get_if<vlt::report::TextRun>(&item)) at[run->text] = {run->x, run->y};
  EXPECT_EQ(at["ARCHITECT\u2019S PROJECT NUMBER:"], std::make_pair(3500, 2000));
  EXPECT_EQ(at["The date of Subtantial Completion as of the date of this Change Order therefore is"].second, 6302);
  EXPECT_EQ(at["100,000.00"].second, 4302);
  EXPECT_EQ(at["Riverside Tower"], std::make_pair(4781, 250 + 2115));  // the head block under the top margin
}

}  // namespace
}  // namespace vltjc::test
