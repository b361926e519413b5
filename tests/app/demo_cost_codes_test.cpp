// The demo company's cost-code dictionary: its codes name crafts, classes
// and an item that exist and carry burdens, and its restricted user may look
// at a code but neither change it nor force its defaults.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/demo/demo_company.h"
#include "budget/cost_codes.h"
#include "platform/data/company.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/text.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "support/driver.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;
using vlt::testing::must;
namespace ui = vlt::ui;

// Building the company is slow work to repeat, so it is made once for the suite and held in static
// members, as GoogleTest creates a new fixture object for each test. The tests can share it
// because neither changes its data.
class DemoDictionary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A failure here throws, with the error's own message, so that no test runs against a company
    // that was not made.
    auto made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    root_ = std::make_unique<vlt::report::RunFolder>(std::move(made).value());
    const auto demo = demo::createDemoCompany(root_->path() / "demo", {5, 3});
    if (!demo) throw std::runtime_error(demo.error().message);
    folder_ = demo.value().folder;
  }
  static void TearDownTestSuite() { root_.reset(); }

  static std::unique_ptr<vlt::report::RunFolder> root_;
  static std::filesystem::path folder_;
};
std::unique_ptr<vlt::report::RunFolder> DemoDictionary::root_;
std::filesystem::path DemoDictionary::folder_;

TEST_F(DemoDictionary, CodesNameCraftsClassesAndAnItemThatExistAndCarryBurdens) {
  const vlt::data::Company company(folder_);
  // The binding refers to the company and is declared after it, so it is released first. The table
  // buffers used below work on this company while it stands.
  const vlt::data::ThreadCompany binding(company);
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCCode, &PRWC, &PRLIAB, &PRCERT, &INMaster})
    ASSERT_EQ(file->open(vlt::data::kReadOnly), 0) << file->name();
  int crafted = 0, withItem = 0, burdened = 0;
  ASSERT_EQ(JCCode.set(JCCodeFile::KEYCOSTCODE), 0);
  while (JCCode.next() == 0) {
    const JCCodeRecord code = JCD;
    // The three lookups hang on WCompCraft: a code that names a craft must also name a liability
    // class and a certified craft that exist, while a code without one is not checked for them.
    if (!clip(code.WCompCraft.str()).empty()) {
      ++crafted;
      PRW.WCID = code.WCompCraft.str();
      EXPECT_EQ(PRWC.fetch(PRWCFile::KEYWCID), 0) << code.CostCode.str();
      PRLB.LBID = code.LBID.str();
      EXPECT_EQ(PRLIAB.fetch(PRLIABFile::KEYLBID), 0) << code.CostCode.str();
      PRC.CertifiedID = code.CertCraft.str();
      EXPECT_EQ(PRCERT.fetch(PRCERTFile::KEYCERTIFIEDID), 0) << code.CostCode.str();
    }
    if (!clip(code.ItemID.str()).empty()) {
      ++withItem;
      INM.ItemID = code.ItemID.str();
      EXPECT_EQ(INMaster.fetch(INMasterFile::KeyItemID), 0) << code.CostCode.str();
    }
    // Counts a code only when its burden is switched on and its amount is not zero.
    if (code.LaborBurden != 0 && !code.LaborUnitBurden.value().isZero()) ++burdened;
  }
  // A dictionary without crafts, items or burdens would pass the loop untested, so at least one of
  // each is required.
  EXPECT_GT(crafted, 0);
  EXPECT_GT(withItem, 0);
  EXPECT_GT(burdened, 0);
}

TEST_F(DemoDictionary, TheRestrictedUserLooksButNeitherChangesNorForces) {
  std::string restricted, code;
  {
    // The block ends the direct access to the company before the driver opens a session on the
    // same folder.
    const vlt::data::Company company(folder_);
    const vlt::data::ThreadCompany binding(company);
    ASSERT_EQ(USERFILE.open(vlt::data::kReadOnly), 0);
    ASSERT_EQ(USERFILE.set(USERFILEFile::KEYUSERID), 0);
    // Takes the first user who has access to job cost but may not change codes; without that
    // access, a refusal would not show that the right to change was the reason.
    while (restricted.empty() && USERFILE.next() == 0)
      if (USR.MayChangeCodes == 0 && USR.JobCostAccess != 0) restricted = clip(USR.USERID.str());
    ASSERT_EQ(JCCode.open(vlt::data::kReadOnly), 0);
    ASSERT_EQ(JCCode.set(JCCodeFile::KEYCOSTCODE), 0);
    while (code.empty() && JCCode.next() == 0)
      if (JCD.Heading == 0) code = clip(JCD.CostCode.str());
  }
  ASSERT_FALSE(restricted.empty());
  ui::Driver driver(ui::SessionOptions{.userId = restricted, .company = folder_});
  // Starts UpdateJCCode as a caller would: the record is fetched into the JCCode buffer and the
  // request set before the call. The inner function holds copies of the request and the code.
  auto open = [&](int request) {
    must(driver.start([request, code] {
      ASSERT_EQ(JCCode.ensureOpen(), 0);
      JCCode.clear();
      JCD.CostCode = code;
      ASSERT_EQ(JCCode.fetch(JCCodeFile::KEYCOSTCODE), 0);
      ui::GLOBALREQUEST() = request;
      UpdateJCCode();
    }));
  };
  // Viewing opens the window, but the button that forces the defaults is disabled. The window is
  // closed and waited for before the next request starts.
  open(ui::ViewRecord);
  EXPECT_EQ(driver.top()->title, "Viewing a Cost Code");
  EXPECT_FALSE(must(driver.control("?ForceDefaults")).enabled);
  must(driver.press("?OK"));
  must(driver.wait());
  // Changing stops at a message in place of the form, and answering it lets the procedure end.
  open(ui::ChangeRecord);
  EXPECT_EQ(driver.top()->title, "Access Denied");
  must(driver.answer("OK"));
  must(driver.wait());
}

}  // namespace
}  // namespace vltjc::test
