// `vltjc form` on a fresh demo company, run as the host program itself: the
// demo's starter forms printed to PDFs, checked with qpdf and read back with
// pdftotext; and the command's refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/runtime/program.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

vlt::ProgramRun formToolRun(const std::vector<std::string>& arguments) {
  vlt::Result<vlt::ProgramRun> ran = vlt::runProgram(arguments);
  if (!ran) throw std::runtime_error(ran.error().message);
  return ran.value();
}

class FormCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "vlt-form-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    folder_ = new fs::path(pattern);
    const vlt::ProgramRun made = formToolRun({VLTJC_PROGRAM, "demo", company().string()});
    if (made.exitCode != 0) throw std::runtime_error("vltjc demo failed: " + made.output);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*folder_, ignored);
    delete folder_;
  }
  static fs::path company() { return *folder_ / "company"; }
  static std::string first(const std::string& query) {
    const vlt::ProgramRun ran = formToolRun({"sqlite3", "-batch", (company() / "company.db").string(), query});
    if (ran.exitCode != 0) throw std::runtime_error("sqlite3 failed: " + ran.output);
    return ran.output.substr(0, ran.output.find('\n'));
  }
  static vlt::ProgramRun form(std::vector<std::string> words) {
    words.insert(words.begin(), {VLTJC_PROGRAM, "form", company().string()});
    return formToolRun(words);
  }
  static std::string firstPage(const fs::path& pdf) {
    const vlt::ProgramRun check = formToolRun({"qpdf", "--check", pdf.string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    return formToolRun({"pdftotext", "-layout", "-f", "1", "-l", "1", pdf.string(), "-"}).output;
  }

  static fs::path* folder_;
};
fs::path* FormCommandTest::folder_ = nullptr;

TEST_F(FormCommandTest, PrintsTheOwnerChangeOrderFormOfOneChangeOrder) {
  const std::string coid = first("SELECT COID FROM JCCOH ORDER BY COID LIMIT 1;");
  const std::string number = first("SELECT ChangeOrderID FROM JCCOH ORDER BY COID LIMIT 1;");
  const std::string other = first("SELECT ChangeOrderID FROM JCCOH WHERE JobID <> (SELECT JobID FROM JCCOH ORDER BY "
                                  "COID LIMIT 1) ORDER BY COID LIMIT 1;");
  const fs::path pdf = *folder_ / "owner.pdf";
  const vlt::ProgramRun ran = form({"owner_change_order.form", "--key", coid, "--pdf", pdf.string()});
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_THAT(ran.output, HasSubstr(pdf.string()));
  const std::string page = firstPage(pdf);
  EXPECT_THAT(page, HasSubstr("Owner Change Order"));
  EXPECT_THAT(page, HasSubstr(number));
  EXPECT_THAT(page, HasSubstr("Summit Ridge Constructors"));
  if (other != number) EXPECT_THAT(page, ::testing::Not(HasSubstr(other + " ")));
}

TEST_F(FormCommandTest, PrintsACombinedSubcontractOfAHandedOverLine) {
  const std::string line = first("SELECT RecordID FROM JCCost WHERE CostType = 'S' AND VendorNo <> 0 ORDER BY "
                                 "RecordID LIMIT 1;");
  const fs::path pdf = *folder_ / "contract.pdf";
  const vlt::ProgramRun ran = form({"subcontract.form", "--key", line, "--combined", "--pdf", pdf.string()});
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_THAT(firstPage(pdf), HasSubstr("Subcontract Agreement"));
}

TEST_F(FormCommandTest, RefusesWhatItCannotPrintAndSaysWhy) {
  const struct {
    std::vector<std::string> words;
    const char* said;
  } cases[] = {
      {{"owner_change_order.form"}, "prints one record: name it with --key"},
      {{"owner_change_order.form", "--key", "x"}, "is a whole number above 0"},
      {{"job_list.form", "--key", "1"}, "takes no --key"},
      {{"no_such.form"}, "does not exist"},
      {{"owner_change_order.form", "--key", "999999"}, "No records found!"},
  };
  for (const auto& c : cases) {
    const vlt::ProgramRun ran = form(c.words);
    EXPECT_NE(ran.exitCode, 0) << c.words.front();
    EXPECT_THAT(ran.output, HasSubstr(c.said)) << c.words.front();
  }
}

}  // namespace
