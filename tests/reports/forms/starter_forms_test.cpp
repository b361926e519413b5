/*
 * Opens each layout in the starter folder, checks its title and filter against a table, and
 * compiles its expressions with the names its form member binds. The layout's type ties the steps
 * together: it finds the member, picks the expected row and is counted. After the loop the counts
 * show whether the folder and the table match one to one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/kits/report_builder/bind_scope.h"
#include "platform/kits/report_builder/layout_file.h"
#include "reports/forms/form_members.h"

namespace vlt::forms {
namespace {

using report_builder::ItemKind;
using report_builder::LayoutFile;

const std::filesystem::path kStarter = std::filesystem::path(VLT_SOURCE_DIR) / "src/reports/forms/starter";

void expectCompiles(std::string_view text, const report_builder::BindScope& names, const std::string& where) {
  Result<CompiledExpression> compiled = compileExpression(text, names);
  EXPECT_TRUE(compiled) << where << ": " << (compiled ? "" : compiled.error().message);
}

TEST(StarterForms, EachTypeHasOneWithItsTitleAndKeyAndEveryNameBound) {
  const std::map<std::string, std::pair<std::string, std::string>> expected{
      {"PrintChangeOrdersDW", {"Change Orders", ""}},
      {"PrintOwnerChangeOrderDW", {"Owner Change Order", "JCCOH:COID = PrintChangeOrder"}},
      {"PrintSubChangeOrderDW", {"Subcontract Change Order", "JCCOD:CODID = PrintChangeOrder"}},
      {"PrintSubcontractDW", {"Subcontract Agreement", "JCC:RecordID = PrintContract"}},
      {"PrintCodeListDW", {"Cost Code List", ""}},
      {"PrintJCAnalysis", {"Budget Line Analysis", ""}},
      {"PrintJCDetailDW", {"Job Cost Detail", "JCC:RecordID <> '' AND GLT:Posted <> 0 AND GLT:JobBilling = 0"}},
      {"PrintJobListDW", {"Job List", ""}},
      {"PrintJCSummaryDW", {"Job Cost Summary", ""}},
  };
  // Counted by the type stored in the layout, not by file name, so two files that hold the same
  // type show up as a count of 2 after the loop.
  std::map<std::string, int> seen;
  for (const auto& entry : std::filesystem::directory_iterator(kStarter)) {
    const std::string file = entry.path().filename().string();
    Result<LayoutFile> form = LayoutFile::open(entry.path());
    ASSERT_TRUE(form) << form.error().message;
    const report_builder::Layout& layout = form->layout();
    ++seen[layout.type];
    const FormMember* member = formMember(layout.type);
    ASSERT_NE(member, nullptr) << file;
    // at() throws for a missing key, so the type must be known to be in the table before its row
    // is taken below.
    ASSERT_TRUE(expected.contains(layout.type)) << file;
    const auto& [title, filter] = expected.at(layout.type);

    // The title at the top of page 1.
    ASSERT_FALSE(layout.bands.empty()) << file;
    ASSERT_EQ(layout.bands.front().kind, report_builder::BandKind::PageHeader) << file;
    ASSERT_FALSE(layout.bands.front().items.empty()) << file;
    const report_builder::Item& top = layout.bands.front().items.front();
    EXPECT_EQ(top.kind, ItemKind::Text) << file;
    EXPECT_EQ(top.text, title) << file;
    EXPECT_EQ(top.y, 0) << file;
    EXPECT_EQ(layout.filter, filter) << file;

    // A fresh scope for each form, so a name bound for one member cannot satisfy a form of
    // another.
    report_builder::BindScope names;
    bindMember(*member, names);
    if (!layout.filter.empty()) expectCompiles(layout.filter, names, file + " filter");
    for (const report_builder::Band& band : layout.bands) {
      if (!band.key.empty()) expectCompiles(band.key, names, file + " group key");
      for (const report_builder::Item& item : band.items) {
        // A field item names a bound value directly, so its name is looked up; filters, group
        // keys, expressions and once texts are compiled instead.
        if (item.kind == ItemKind::Field) { EXPECT_TRUE(names.find(item.name)) << file << " " << item.name; }
        if (item.kind == ItemKind::Expression) expectCompiles(item.expression, names, file + " " + item.expression);
        if (!item.once.empty()) expectCompiles(item.once, names, file + " once " + item.once);
      }
    }
  }
  // The loop let through just the table's nine types, so nine distinct ones mean that none is
  // absent. Ten files could still give nine types, which the count of 1 for each type rules out.
  EXPECT_EQ(seen.size(), 9u);
  for (const auto& [type, count] : seen) EXPECT_EQ(count, 1) << type;
}

}  // namespace
}  // namespace vlt::forms
