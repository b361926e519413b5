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

#include "host_program.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class FormCommandTest : public vlt::test::HostDemoSuite<FormCommandTest> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-form";

 protected:
  static vlt::ProgramRun form(std::vector<std::string> words) {
    words.insert(words.begin(), {"form", company().string()});
    return vlt::test::runHost(words);
  }
};

TEST_F(FormCommandTest, PrintsTheOwnerChangeOrderFormOfOneChangeOrder) {
  const std::string coid = first("SELECT COID FROM JCCOH ORDER BY COID LIMIT 1;");
  const std::string number = first("SELECT ChangeOrderID FROM JCCOH ORDER BY COID LIMIT 1;");
  const std::string other = first("SELECT ChangeOrderID FROM JCCOH WHERE JobID <> (SELECT JobID FROM JCCOH ORDER BY "
                                  "COID LIMIT 1) ORDER BY COID LIMIT 1;");
  const fs::path pdf = folder() / "owner.pdf";
  const vlt::ProgramRun ran = form({"owner_change_order.form", "--key", coid, "--user", "ADM", "--pdf", pdf.string()});
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_THAT(ran.output, HasSubstr(pdf.string()));
  const std::string page = vlt::test::soundFirstPage(pdf);
  EXPECT_THAT(page, HasSubstr("Owner Change Order"));
  EXPECT_THAT(page, HasSubstr(number));
  EXPECT_THAT(page, HasSubstr("Summit Ridge Constructors"));
  if (other != number) { EXPECT_THAT(page, ::testing::Not(HasSubstr(other + " "))); }
}

TEST_F(FormCommandTest, PrintsACombinedSubcontractOfAHandedOverLine) {
  const std::string line = first("SELECT RecordID FROM JCCost WHERE CostType = 'S' AND VendorNo <> 0 ORDER BY "
                                 "RecordID LIMIT 1;");
  const fs::path pdf = folder() / "contract.pdf";
  const vlt::ProgramRun ran = form({"subcontract.form", "--key", line, "--combined", "--user", "ADM", "--pdf", pdf.string()});
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_THAT(vlt::test::soundFirstPage(pdf), HasSubstr("Subcontract Agreement"));
}

TEST_F(FormCommandTest, RefusesWhatItCannotPrintAndSaysWhy) {
  const struct {
    std::vector<std::string> words;
    const char* said;
  } cases[] = {
      {{"owner_change_order.form", "--user", "ADM"}, "prints one record: name it with --key"},
      {{"owner_change_order.form", "--key", "x", "--user", "ADM"}, "is a whole number above 0"},
      {{"job_list.form", "--key", "1", "--user", "ADM"}, "takes no --key"},
      {{"no_such.form", "--user", "ADM"}, "does not exist"},
      {{"owner_change_order.form", "--key", "999999", "--user", "ADM"}, "No records found!"},
      // A form has no owner to print as: a user is named, and the company knows him.
      {{"owner_change_order.form", "--key", "1"}, "form needs the company's user it prints as (--user ID)"},
      {{"owner_change_order.form", "--key", "1", "--user", "ZZZ"}, "there is no user \"ZZZ\" in the company's user file"},
  };
  for (const auto& c : cases) {
    const vlt::ProgramRun ran = form(c.words);
    EXPECT_NE(ran.exitCode, 0) << c.said;
    EXPECT_THAT(ran.output, HasSubstr(c.said));
  }
}

}  // namespace
