// `vltjc form` as a project manager restricted to the jobs he manages, on a
// fresh demo company: a keyed form of another manager's record is refused
// exactly as `vltjc document` refuses the same record, and a listing form
// prints his jobs' rows alone. Which jobs are his is read with the sqlite3
// program from the company's user and manager rows; what printed, with
// pdftotext.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host_program.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class FormRestrictionTest : public vlt::test::HostDemoSuite<FormRestrictionTest> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-form-restriction";

 protected:
  static vlt::ProgramRun run(const std::string& command, std::vector<std::string> words) {
    words.insert(words.begin(), {command, company().string()});
    return vlt::test::runHost(words);
  }
  // The restricted user: his employee manages the jobs he may see.
  static std::string restrictedUser() {
    return first("SELECT USERID FROM USERFILE WHERE EmployeeID <> 0 AND substr(Options, 12, 1) = '0';");
  }
  // "<alias>.JobID IN (the restricted user's jobs)", as the company's rows say.
  static std::string hisJobs(const std::string& alias) {
    return alias + ".JobID IN (SELECT m.JobID FROM JCManager m JOIN USERFILE u ON u.EmployeeID = m.EmployeeID " +
           "WHERE u.USERID = '" + restrictedUser() + "')";
  }
  static std::set<std::string> lines(const std::string& rows) {
    std::set<std::string> out;
    std::istringstream in(rows);
    for (std::string line; std::getline(in, line);) out.insert(line);
    return out;
  }
};

// Every keyed form, on a record of a job the user does not manage: the
// command says what `document` says of that record, with its exit status,
// and makes no PDF.
TEST_F(FormRestrictionTest, AKeyedFormOfAnotherManagersRecordIsRefusedAsTheDocumentIs) {
  const std::string user = restrictedUser();
  ASSERT_FALSE(user.empty());
  const std::string subLine = "JOIN JCCost c ON c.JobID = d.JobID AND c.EntryMask = d.CostCode AND c.CostType = 'S'";
  const struct {
    const char* layout;
    const char* document;
    std::string key;
  } cases[] = {
      {"owner_change_order.form", "owner",
       first("SELECT o.COID FROM JCCOH o WHERE NOT " + hisJobs("o") + " ORDER BY o.COID LIMIT 1;")},
      {"subcontract_change_order.form", "subcontract",
       first("SELECT d.CODID FROM JCCOD d " + subLine + " WHERE NOT " + hisJobs("d") + " ORDER BY d.CODID LIMIT 1;")},
      {"subcontract.form", "contract",
       first("SELECT c.RecordID FROM JCCost c WHERE c.CostType = 'S' AND NOT " + hisJobs("c") +
             " ORDER BY c.RecordID LIMIT 1;")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    ASSERT_FALSE(c.key.empty());
    const fs::path pdf = folder() / "refused.pdf";
    const vlt::ProgramRun document = run("document", {c.document, c.key, "--user", user, "--pdf", pdf.string()});
    const vlt::ProgramRun form = run("form", {c.layout, "--key", c.key, "--user", user, "--pdf", pdf.string()});
    EXPECT_THAT(document.output, HasSubstr("sees only the jobs"));
    EXPECT_NE(form.exitCode, 0);
    EXPECT_EQ(form.exitCode, document.exitCode);
    EXPECT_EQ(form.output, document.output);
    EXPECT_FALSE(fs::exists(pdf));
  }

  // His own change order prints; another user's print of the refused one is unchanged.
  const std::string his = first("SELECT o.COID FROM JCCOH o WHERE " + hisJobs("o") + " ORDER BY o.COID LIMIT 1;");
  const fs::path own = folder() / "own.pdf";
  const vlt::ProgramRun allowed = run("form", {"owner_change_order.form", "--key", his, "--user", user, "--pdf", own.string()});
  EXPECT_EQ(allowed.exitCode, 0) << allowed.output;
  EXPECT_TRUE(fs::exists(own));
  const fs::path other = folder() / "other.pdf";
  const vlt::ProgramRun admin =
      run("form", {"owner_change_order.form", "--key", cases[0].key, "--user", "ADM", "--pdf", other.string()});
  EXPECT_EQ(admin.exitCode, 0) << admin.output;
  EXPECT_TRUE(fs::exists(other));
}

// The change-order listing form groups its rows by change order (a line of
// the COID alone) and the job list starts each job's line with its ID: as
// the restricted user they are his jobs' change orders and jobs, every one
// of them; as ADM every change order and job the company has.
TEST_F(FormRestrictionTest, AListingFormShowsARestrictedUserOnlyHisJobsRows) {
  const std::string user = restrictedUser();
  ASSERT_FALSE(user.empty());
  const auto printed = [](const std::string& layout, const std::string& as, const std::regex& row) {
    const fs::path pdf = folder() / (as + "-" + layout + ".pdf");
    const vlt::ProgramRun ran = run("form", {layout, "--user", as, "--pdf", pdf.string()});
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    std::string found;
    std::istringstream text(vlt::test::pdfWholeText(pdf));
    for (std::string line; std::getline(text, line);) {
      std::erase(line, '\f');
      if (std::smatch match; std::regex_search(line, match, row)) found += match[1].str() + "\n";
    }
    return lines(found);
  };
  const std::regex coid(R"(^(\d+)$)");
  const std::regex job(R"(^(\d{6})\s{2,}\S)");
  const std::set<std::string> hisOrders = lines(sql("SELECT o.COID FROM JCCOH o WHERE " + hisJobs("o") + ";"));
  const std::set<std::string> hisJobIds = lines(sql("SELECT h.JobID FROM JCHeader h WHERE " + hisJobs("h") + ";"));
  ASSERT_FALSE(hisOrders.empty());
  ASSERT_LT(hisOrders.size(), lines(sql("SELECT COID FROM JCCOH;")).size()) << "the demo has other managers' orders";

  EXPECT_EQ(printed("change_orders.form", user, coid), hisOrders);
  EXPECT_EQ(printed("job_list.form", user, job), hisJobIds);
  EXPECT_EQ(printed("change_orders.form", "ADM", coid), lines(sql("SELECT COID FROM JCCOH;")));
  EXPECT_EQ(printed("job_list.form", "ADM", job), lines(sql("SELECT JobID FROM JCHeader;")));
}

}  // namespace
