// The demo company's external estimating codes are attached to codes of its
// dictionary, and the equivalency window shows them beside the seeded rest.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/demo/demo_company.h"
#include "budget/external_codes.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_cost.h"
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

// Counts the external codes that a new demo company links to its cost codes, opens and closes the
// equivalency window, and counts again. The first pass walks the link table and looks up each
// linked code in the dictionary. The window then runs in a driver session, which is ended before
// the table is read once more. The second pass expects the fuller table to hold the same number of
// attached codes as before.
TEST(DemoExternalCodes, AttachedToDictionaryCodesAndKeptWhenTheTableIsSeeded) {
  auto made = vlt::report::RunFolder::create();
  ASSERT_TRUE(made) << made.error().message;
  const vlt::report::RunFolder root = std::move(made).value();
  const auto demo = demo::createDemoCompany(root.path() / "demo", {5, 3});
  ASSERT_TRUE(demo) << demo.error().message;
  const std::filesystem::path folder = demo.value().folder;

  int attached = 0;
  {
    const vlt::data::Company company(folder);
    const vlt::data::ThreadCompany binding(company);
    ASSERT_EQ(JCCodeLink.open(vlt::data::kReadOnly), 0);
    ASSERT_EQ(JCCode.open(vlt::data::kReadOnly), 0);
    ASSERT_EQ(JCCodeLink.set(JCCodeLinkFile::KEYRECORDID), 0);
    while (JCCodeLink.next() == 0) {
      EXPECT_EQ(clip(JCDL.Type.str()), kXactimate);
      EXPECT_GT(JCDL.Percentage.value(), vlt::Decimal(0)) << JCDL.ExternalCode.str();
      // fetch looks up by the key field set in JCD and loads the match there, so Heading below
      // belongs to the linked code, which must not be a heading.
      JCD.CostCode = JCDL.CostCode.str();
      ASSERT_EQ(JCCode.fetch(JCCodeFile::KEYCOSTCODE), 0) << JCDL.CostCode.str();
      EXPECT_EQ(JCD.Heading, 0) << JCDL.CostCode.str();
      ++attached;
    }
    EXPECT_GE(attached, 3);
    ASSERT_EQ(JCCodeLink.close(), 0);
    ASSERT_EQ(JCCode.close(), 0);
  }

  ui::Driver driver(ui::SessionOptions{.userId = "ADM", .company = folder});
  must(driver.start([] {
    ui::GLOBALREQUEST() = 0;
    EditEquivalencyTable();
  }));
  ASSERT_EQ(driver.top()->title, "External Program Equivalency Table");
  must(driver.press("&Close"));
  must(driver.wait());
  must(driver.end());

  const vlt::data::Company company(folder);
  const vlt::data::ThreadCompany binding(company);
  ASSERT_EQ(JCCodeLink.open(vlt::data::kReadOnly), 0);
  int rows = 0, stillAttached = 0;
  ASSERT_EQ(JCCodeLink.set(JCCodeLinkFile::KEYRECORDID), 0);
  while (JCCodeLink.next() == 0) {
    ++rows;
    // A blank cost code marks a row attached to nothing, so only the others count towards the
    // comparison with the first pass.
    if (!clip(JCDL.CostCode.str()).empty()) ++stillAttached;
  }
  ASSERT_EQ(JCCodeLink.close(), 0);
  EXPECT_EQ(rows, 113);  // every demo code is one of the program's
  EXPECT_EQ(stillAttached, attached);
}

}  // namespace
}  // namespace vltjc::test
