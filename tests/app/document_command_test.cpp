// `vltjc document` on a fresh demo company, run as the host program itself:
// the records are found in the store with the sqlite3 program, the PDFs
// checked with qpdf and read back with pdftotext.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/exit_status.h"
#include "host_program.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// "1234567.50" as the documents print amounts: "1,234,567.50".
std::string withThousands(std::string amount) {
  const std::size_t point = amount.find('.');
  // Commas go in from right to left, so an insertion leaves the positions still to be visited
  // unmoved. For "1234567.50" the point is at 7: a comma at 4 gives "1234,567.50", then one at 1
  // gives "1,234,567.50", and at 1 the loop stops. The check for '-' keeps "-123.45" from becoming
  // "-,123.45". An amount without a point is grouped from its end.
  for (std::size_t at = point == std::string::npos ? amount.size() : point; at > 3 && amount[at - 4] != '-'; at -= 3)
    amount.insert(at - 3, ",");
  return amount;
}

// The company and its folder are static and serve the whole suite, so a PDF one test leaves there
// is still there for the next. Tests that look for a default file name in the company folder
// depend on no other test having printed under it.
class DocumentCommandTest : public vlt::test::HostDemoSuite<DocumentCommandTest> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-document";

 protected:
  // Takes the words by value because it puts the command and the company path in front of them. An
  // empty list therefore still runs `document` with a company, which the usage test relies on.
  static vlt::ProgramRun document(std::vector<std::string> words) {
    words.insert(words.begin(), {"document", company().string()});
    return vlt::test::runHost(words);
  }
};

TEST_F(DocumentCommandTest, PrintsAnItemisedOwnerChangeOrder) {
  // The EXISTS clause picks an order that has detail lines, so --detail has something to itemise;
  // the ordering makes the pick repeatable.
  const std::string coid = first(
      "SELECT h.COID FROM JCCOH h WHERE h.Status = 'Approved' AND EXISTS (SELECT 1 FROM JCCOD d WHERE d.COID = "
      "h.COID) ORDER BY h.COID LIMIT 1;");
  // The ID is pasted into the queries below, where an empty one would leave broken SQL, so the
  // test stops here.
  ASSERT_FALSE(coid.empty());
  const fs::path pdf = folder() / "owner.pdf";
  const vlt::ProgramRun printed = document({"owner", coid, "--detail", "--user", "ADM", "--pdf", pdf.string()});
  ASSERT_EQ(printed.exitCode, 0) << printed.output;
  EXPECT_THAT(printed.output, HasSubstr(fs::absolute(pdf).string() + "\n"));
  const std::string page = vlt::test::soundFirstPage(pdf);
  EXPECT_THAT(page, HasSubstr("CHANGE ORDER"));
  // The page shows the order's ChangeOrderID, which is a different column from the COID key given
  // on the command line.
  EXPECT_THAT(page, HasSubstr("NUMBER: " + first("SELECT ChangeOrderID FROM JCCOH WHERE COID = " + coid + ";")));
  EXPECT_THAT(page, HasSubstr(first("SELECT JobName FROM JCHeader h JOIN JCCOH o ON o.JobID = h.JobID WHERE o.COID = " +
                                    coid + ";")));
}

TEST_F(DocumentCommandTest, PrintsASubcontractChangeOrderUnderItsOwnNameByDefault) {
  // A detail line carries no cost type of its own here: it is found through the budget line with
  // the same job and with the detail's cost code as its entry mask.
  const std::string codid = first(
      "SELECT d.CODID FROM JCCOD d JOIN JCCost c ON c.JobID = d.JobID AND c.EntryMask = d.CostCode "
      "WHERE c.CostType = 'S' ORDER BY d.CODID LIMIT 1;");
  ASSERT_FALSE(codid.empty());
  const vlt::ProgramRun printed = document({"subcontract", codid, "--user", "ADM"});
  ASSERT_EQ(printed.exitCode, 0) << printed.output;
  // No --pdf was given, so the file is expected in the company folder, under a name that follows
  // the kind of document.
  const fs::path pdf = company() / "SubcontractChangeOrder.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << printed.output;
  const std::string page = vlt::test::soundFirstPage(pdf);
  EXPECT_THAT(page, HasSubstr("CHANGE ORDER"));
  EXPECT_THAT(page, HasSubstr(first("SELECT SubChangeOrderNumber FROM JCCOD WHERE CODID = " + codid + ";")));
}

TEST_F(DocumentCommandTest, PrintsTheCombinedContractOfTheVendorWithAReversedName) {
  const std::string line = first(
      "SELECT c.RecordID FROM JCCost c JOIN APVendor v ON v.VendorID = c.VendorNo WHERE v.VendorName = "
      "'Roofing Co;Acme' AND c.CostType = 'S' ORDER BY c.RecordID LIMIT 1;");
  ASSERT_FALSE(line.empty());
  const fs::path pdf = folder() / "contract.pdf";
  const vlt::ProgramRun printed =
      document({"contract", line, "--combined", "--user", "ADM", "--pdf", pdf.string()});
  ASSERT_EQ(printed.exitCode, 0) << printed.output;
  const std::string page = vlt::test::soundFirstPage(pdf);
  EXPECT_THAT(page, HasSubstr("CONTRACT"));
  // The store holds the name as "Roofing Co;Acme"; the document puts the part after the semicolon
  // first.
  EXPECT_THAT(page, HasSubstr("Acme Roofing Co"));
  // Every subcontract line of the vendor on the job (the demo gives it
  // three), each under its entry mask; no other vendor's.
  std::string job = line.substr(0, 10);  // the store keeps it without trailing blanks
  // The job is the first ten characters of the record ID, padded with blanks: "100001    " has its
  // last non-blank at 5, so erasing from 6 leaves "100001".
  job.erase(job.find_last_not_of(' ') + 1);
  // The text stops right after the vendor name column, so each query below adds its own
  // comparison, = for this vendor or <> for the others on the job.
  const std::string vendorLines = "FROM JCCost c JOIN APVendor v ON v.VendorID = c.VendorNo WHERE c.JobID = '" + job +
                                  "' AND c.CostType = 'S' AND v.VendorName ";
  // The lowest and highest entry masks are looked up on the page by themselves; the line between
  // them is covered by the contract price, which has to include it.
  for (const std::string mask : {"MIN", "MAX"}) {
    const std::string own = first("SELECT " + mask + "(c.EntryMask) " + vendorLines + "= 'Roofing Co;Acme';");
    const std::string other = first("SELECT " + mask + "(c.EntryMask) " + vendorLines + "<> 'Roofing Co;Acme';");
    EXPECT_THAT(page, HasSubstr("(" + own + ") "));
    EXPECT_THAT(page, Not(HasSubstr("(" + other + ") ")));
  }
  EXPECT_EQ(first("SELECT count(*) " + vendorLines + "= 'Roofing Co;Acme';"), "3");
  // The contract price: the three lines' current budgets (the store keeps cents).
  EXPECT_THAT(page, HasSubstr(withThousands(first("SELECT printf('%.2f', sum(c.CurrentBudget) / 100.0) " +
                                                  vendorLines + "= 'Roofing Co;Acme';"))));

  // The same line alone, named by its record ID with the trailing blanks
  // left off: its own price.
  const fs::path single = folder() / "single.pdf";
  const std::size_t end = line.find_last_not_of(' ');
  ASSERT_EQ(document({"contract", line.substr(0, end + 1), "--user", "ADM", "--pdf", single.string()}).exitCode, 0);
  const std::string alone = vlt::test::soundFirstPage(single);
  EXPECT_THAT(alone, HasSubstr("CONTRACT"));
  // The query uses the record ID as the store returned it, blanks included, although the command
  // was given the shortened one.
  EXPECT_THAT(alone, HasSubstr(withThousands(
                         first("SELECT printf('%.2f', CurrentBudget / 100.0) FROM JCCost WHERE RecordID = '" + line +
                               "';"))));
}

TEST_F(DocumentCommandTest, RefusesBadArgumentsWithTheUsage) {
  // These fail on the form of the command line: missing words, an unknown kind or option, a number
  // that is not above zero, an option belonging to another kind, or a record ID with text after
  // it. Well-formed keys that match nothing belong to the next test, with another exit status.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"owner"},
      {"invoice", "1", "--user", "ADM"},
      {"owner", "one", "--user", "ADM"},
      {"owner", "0", "--user", "ADM"},
      {"subcontract", "1", "--detail", "--user", "ADM"},
      {"owner", "1", "--combined", "--user", "ADM"},
      {"owner", "1"},
      {"owner", "1", "--user"},
      {"owner", "1", "--user", "ADM", "--colour"},
      {"contract", "100001    075010    S    and more", "--user", "ADM"},
  };
  for (const auto& words : cases) {
    const vlt::ProgramRun refused = document(words);
    std::string shown;
    for (const std::string& word : words) shown += word + " ";
    EXPECT_EQ(refused.exitCode, 2) << shown << refused.output;
    EXPECT_THAT(refused.output, HasSubstr("usage:")) << shown;
  }
  EXPECT_FALSE(fs::exists(company() / "ChangeOrder.pdf"));
}

TEST_F(DocumentCommandTest, SaysWhatIsMissing) {
  // The arguments here are well formed, so the refusal comes from looking in the company. The keys
  // rely on the demo not using 999999.
  const struct {
    std::vector<std::string> words;
    const char* says;
  } cases[] = {
      {{"owner", "999999", "--user", "ADM"}, "there is no change order with the number (COID) 999999"},
      {{"subcontract", "999999", "--user", "ADM"}, "there is no change-order detail line with the number (CODID) 999999"},
      {{"contract", "100001    999999    S", "--user", "ADM"}, "there is no budget line \"100001    999999    S\""},
      {{"owner", "1", "--user", "ZZZ"}, "there is no user \"ZZZ\" in the company's user file (USERFILE)"},
  };
  for (const auto& c : cases) {
    const vlt::ProgramRun refused = document(c.words);
    EXPECT_EQ(refused.exitCode, vltjc::app::kExitNotFound) << c.says;
    EXPECT_THAT(refused.output, HasSubstr(c.says));
  }
  // A document has no owner to print as: without --user it refuses.
  const vlt::ProgramRun nobody = document({"owner", "1"});
  EXPECT_EQ(nobody.exitCode, 2);
  EXPECT_THAT(nobody.output, HasSubstr("document needs the company's user it prints as (--user ID)"));
  // This budget line does exist, so the refusal is about its cost type and ends with 1, not with
  // the not-found status.
  const std::string labour = first("SELECT RecordID FROM JCCost WHERE CostType = 'L' ORDER BY RecordID LIMIT 1;");
  const vlt::ProgramRun notSubcontract = document({"contract", labour, "--user", "ADM"});
  EXPECT_EQ(notSubcontract.exitCode, 1);
  EXPECT_THAT(notSubcontract.output, HasSubstr("is not a subcontract line"));

  // Calls the host directly because document() would insert the suite's own company path.
  const vlt::ProgramRun nowhere = vlt::test::runHost({"document", (folder() / "nothing here").string(), "owner", "1", "--user", "ADM"});
  EXPECT_EQ(nowhere.exitCode, vltjc::app::kExitNotFound);
  EXPECT_THAT(nowhere.output, HasSubstr("holds no company"));
  EXPECT_FALSE(fs::exists(company() / "ChangeOrder.pdf"));
  EXPECT_FALSE(fs::exists(company() / "Contract.pdf"));
}

// A project manager restricted to his own jobs prints their documents and
// no other job's.
TEST_F(DocumentCommandTest, ARestrictedManagerPrintsOnlyHisJobsDocuments) {
  // SQLite's substr counts from 1, so this reads the twelfth character of Options, where '0' marks
  // the restricted user.
  const std::string user = first("SELECT USERID FROM USERFILE WHERE substr(Options, 12, 1) = '0';");
  const std::string employee = first("SELECT EmployeeID FROM USERFILE WHERE USERID = '" + user + "';");
  ASSERT_FALSE(user.empty());
  // The condition refers to the alias o, so a query using it must name JCCOH that way. Used plain
  // and with NOT, it splits the orders into his and the rest.
  const std::string managed = "EXISTS (SELECT 1 FROM JCManager m WHERE m.JobID = o.JobID AND m.EmployeeID = " +
                              employee + ")";
  const std::string his = first("SELECT o.COID FROM JCCOH o WHERE " + managed + " ORDER BY o.COID LIMIT 1;");
  const std::string other = first("SELECT o.COID FROM JCCOH o WHERE NOT " + managed + " ORDER BY o.COID LIMIT 1;");
  ASSERT_FALSE(his.empty());
  ASSERT_FALSE(other.empty());

  // Both runs share this path, and the refused one has to go first: after the allowed run the file
  // exists, and its absence could no longer be checked.
  const fs::path pdf = folder() / "restricted.pdf";
  const vlt::ProgramRun refused = document({"owner", other, "--user", user, "--pdf", pdf.string()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_THAT(refused.output, HasSubstr("sees only the jobs"));
  EXPECT_FALSE(fs::exists(pdf));

  const vlt::ProgramRun allowed = document({"owner", his, "--user", user, "--pdf", pdf.string()});
  EXPECT_EQ(allowed.exitCode, 0) << allowed.output;
  EXPECT_TRUE(fs::exists(pdf));
}

}  // namespace
