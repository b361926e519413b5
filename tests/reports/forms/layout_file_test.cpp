/*
 * Checks that a report layout survives being written as text and read back, that malformed text is
 * refused with a message naming the place, and that saving does not silently overwrite another
 * file or another session's work. The first two groups work on strings through readLayout and
 * writeLayout. The last goes through LayoutFile on a real file in a temporary company, where
 * opening, changing and saving in a set order stands in for two sessions at once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "platform/kits/report_builder/layout.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/runtime/file.h"
#include "support/temp_company.h"

namespace vlt::report_builder {
namespace {

// Builds a layout that uses many fields at once, so that one lost or swapped by the writer or the
// reader makes the round trip fail. The name holds a dash outside ASCII, which tests the text
// encoding as well.
Layout sampleLayout() {
  Layout layout;
  layout.type = "PrintChangeOrdersDW";
  layout.name = "Change Orders — by job";
  layout.filter = "JCCOH:Status = 'Approved'";
  layout.order = "JCCOH:JobID, -JCCOH:COID";
  layout.copies = 2;
  layout.paper = Paper::Legal;
  layout.orientation = Orientation::Landscape;
  // Four different values, so that two sides exchanged in the file would show up in the
  // comparison.
  layout.margins = {250, 300, 350, 400};
  Item title{ItemKind::Text, 0, 0, 7500, 300, "Change Orders", "", "", "", {"Arial", 14, true, false}, Align::Center};
  Item line{ItemKind::Line, 0, 320, 7500, 0};
  Band header{BandKind::PageHeader, "", 400, {title, line}};
  Item jobField{ItemKind::Field, 0, 0, 1200, 200, "", "JCCOH:JobID", "", "@s10"};
  Band group{BandKind::GroupHeader, "JCCOH:JobID", 250, {jobField}};
  Item amount{ItemKind::Field, 5000, 0, 1500, 200, "", "JCCOD:BudgetRevisionAmt", "", "@n14.2", {}, Align::Right};
  Item computed{ItemKind::Expression, 0, 0, 4000, 200, "", "", "CLIP(JCCOD:CostCode) & ' ' & JCCOD:Status"};
  Band detail{BandKind::Detail, "", 200, {computed, amount}};
  // Copying the amount keeps its position, width, picture and alignment, so the sum prints right
  // under its column. The box around it runs from 4900 to 6600 while the field runs from 5000 to
  // 6500, leaving 100 on each side.
  Item sum = amount;
  sum.total = Total::Sum;
  Item box{ItemKind::Box, 4900, 0, 1700, 220};
  Band footer{BandKind::GroupFooter, "JCCOH:JobID", 260, {sum, box}};
  Item count{ItemKind::Field, 0, 0, 1000, 200, "", "JCCOD:CODID", "", "@n6"};
  // The total has to accompany the once entry below, because the reader refuses once on an item
  // that is not a total.
  count.total = Total::Count;
  count.once = "JCCOD:COID";
  Band summary{BandKind::Summary, "", 300, {count}};
  layout.bands = {header, group, detail, footer, summary, Band{BandKind::PageFooter, "", 200, {}}};
  return layout;
}

TEST(LayoutFiles, WrittenThenReadGiveTheSameLayout) {
  const Layout layout = sampleLayout();
  Result<Layout> read = readLayout(writeLayout(layout));
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, layout);
  // Writing the layout again also compares the texts, which would reveal a difference that the
  // equality operator overlooks.
  EXPECT_EQ(writeLayout(*read), writeLayout(layout));
}

// Pairs a malformed text with the exact message expected for it. GoogleTest prints parameters
// through the stream operator, so a failing case shows the text that caused it.
struct Damage {
  std::string text;
  std::string error;
  friend std::ostream& operator<<(std::ostream& out, const Damage& d) { return out << d.text; }
};

class MalformedLayouts : public ::testing::TestWithParam<Damage> {};

// The whole message is compared, so rewording an error in the reader means changing the table
// below too.
TEST_P(MalformedLayouts, AreRefusedNamingThePlace) {
  Result<Layout> read = readLayout(GetParam().text);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().message, GetParam().error);
}

// Left open after a comma on purpose: each case adds its own entry and the closing brace, so the
// header is valid and the damage lies in what follows.
const std::string kHead = R"({"format": 1, "type": "PrintJobListDW", )";

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLayouts,
    ::testing::Values(
        Damage{"", "the form file is not readable at line 1, column 1"},
        Damage{"{\"format\": 1,\n  \"type\": \"X\",\n  oops}", "the form file is not readable at line 3, column 3"},
        Damage{"[1]", "the form file is damaged: the file: must be an object"},
        Damage{R"({"type": "X"})", "the form file is damaged: format: is missing"},
        Damage{R"({"format": 2, "type": "X"})", "the form file is damaged: format: must be from 1 to 1"},
        Damage{R"({"format": 1})", "the form file is damaged: type: is missing"},
        Damage{R"({"format": 1, "type": "X", "colour": 1})", "the form file is damaged: the file: unknown entry \"colour\""},
        Damage{R"({"format": 1, "type": ")" + std::string(33, 'T') + R"("})",
               "the form file is damaged: type: is longer than 32 characters"},
        Damage{kHead + R"("name": ")" + std::string(65, 'n') + R"("})",
               "the form file is damaged: name: is longer than 64 characters"},
        Damage{kHead + R"("filter": ")" + std::string(1025, 'f') + R"("})",
               "the form file is damaged: filter: is longer than 1024 characters"},
        Damage{kHead + R"("copies": 0})", "the form file is damaged: copies: must be from 1 to 999"},
        Damage{kHead + R"("paper": "tabloid"})", "the form file is damaged: paper: must be one of letter, legal, a4"},
        Damage{kHead + R"("margins": {"left": 1, "top": 1, "right": 1}})",
               "the form file is damaged: margins.bottom: is missing"},
        Damage{kHead + R"("bands": {}})", "the form file is damaged: bands: must be a list"},
        Damage{kHead + R"("bands": [{"kind": "detail", "height": 1}, {"kind": "groupHeader", "height": 1}]})",
               "the form file is damaged: bands[1].key: is missing"},
        Damage{kHead + R"("bands": [{"kind": "detail", "height": 1, "key": "A"}]})",
               "the form file is damaged: bands[0].key: belongs to group bands only"},
        Damage{kHead + R"("bands": [{"kind": "detail", "height": 1, "items": [{"kind": "field", "x": 0, "y": -1, "width": 1, "height": 1, "name": "A"}]}]})",
               "the form file is damaged: bands[0].items[0].y: must be from 0 to 100000"},
        Damage{kHead + R"("bands": [{"kind": "detail", "height": 1, "items": [{"kind": "field", "x": 0, "y": 0, "width": 1, "height": 1}]}]})",
               "the form file is damaged: bands[0].items[0].name: is missing"},
        Damage{kHead + R"("bands": [{"kind": "detail", "height": 1, "items": [{"kind": "field", "x": 0, "y": 0, "width": 1, "height": 1, "name": "A", "total": "sum"}]}]})",
               "the form file is damaged: bands[0].items[0].total: belongs in a group footer or the summary"},
        Damage{kHead + R"("bands": [{"kind": "summary", "height": 1, "items": [{"kind": "field", "x": 0, "y": 0, "width": 1, "height": 1, "name": "A", "once": "B"}]}]})",
               "the form file is damaged: bands[0].items[0].once: belongs to totals only"},
        Damage{kHead + R"("bands": [{"kind": "summary", "height": 1, "items": [{"kind": "field", "x": 0, "y": 0, "width": 1, "height": 1, "name": "A", "total": "sum", "once": "  "}]}]})",
               "the form file is damaged: bands[0].items[0].once: is blank"},
        Damage{kHead + R"("bands": [{"kind": "summary", "height": 1, "items": [{"kind": "text", "x": 0, "y": 0, "width": 1, "height": 1, "text": "A", "font": {"name": "Arial", "size": 0}}]}]})",
               "the form file is damaged: bands[0].items[0].font.size: must be from 1 to 200"},
        Damage{kHead + R"("copies": 1.5})", "the form file is damaged: copies: must be a whole number"},
        Damage{kHead + R"("copies": 2e999})", "the form file holds a number too large to read"},
        Damage{kHead + R"("copies": 99999999999999999999})", "the form file is damaged: copies: must be a whole number"}));

class LayoutFileSaves : public ::testing::Test {
 protected:
  test::TempCompany company;
  // Declared after the company because its initialiser asks for the folder. It is only a path; no
  // file exists there until a test saves one.
  std::filesystem::path file = company.folder() / "co.form";
};

// Both sessions open the same saved state. Once "Theirs" is written, the file no longer matches
// what the other session opened, so its save must fail and the file must keep the name "Theirs".
TEST_F(LayoutFileSaves, ASaveOverAnotherSessionsSaveIsRefusedAndLosesNothing) {
  ASSERT_TRUE(LayoutFile::fresh(sampleLayout()).saveAs(file, false));
  Result<LayoutFile> first = LayoutFile::open(file);
  Result<LayoutFile> second = LayoutFile::open(file);
  // Both results are checked before they are dereferenced on the next line.
  ASSERT_TRUE(first && second);
  LayoutFile mine = *first, theirs = *second;

  theirs.layout().name = "Theirs";
  ASSERT_TRUE(theirs.save());
  mine.layout().name = "Mine";
  Result<void> refused = mine.save();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message,
            file.string() + " was changed by someone else since it was opened; it was not saved over");
  EXPECT_EQ(LayoutFile::open(file)->layout().name, "Theirs");

  // The session that saved last may go on saving.
  theirs.layout().name = "Theirs again";
  // A successful save must also renew what the object remembers of the file; otherwise this
  // session's own earlier save would count as someone else's change.
  EXPECT_TRUE(theirs.save());
  EXPECT_EQ(LayoutFile::open(file)->layout().name, "Theirs again");
}

// Without the replace flag, saveAs refuses a path that is already taken, and save has no path to
// write to. The file is read again after both refusals to show that it kept its old name.
TEST_F(LayoutFileSaves, ANewLayoutNeverReplacesAFileUnlessAskedTo) {
  ASSERT_TRUE(LayoutFile::fresh(sampleLayout()).saveAs(file, false));
  LayoutFile other = LayoutFile::fresh(sampleLayout());
  other.layout().name = "Other";
  EXPECT_FALSE(other.saveAs(file, false));
  EXPECT_FALSE(other.save());  // no file of its own yet
  EXPECT_EQ(LayoutFile::open(file)->layout().name, sampleLayout().name);
  // The same object succeeds once the flag is true, so the layout itself was not the reason for
  // the refusals.
  ASSERT_TRUE(other.saveAs(file, true));
  EXPECT_EQ(LayoutFile::open(file)->layout().name, "Other");
}

TEST_F(LayoutFileSaves, ADamagedOrMissingFileIsNamed) {
  Result<LayoutFile> missing = LayoutFile::open(file);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "the form file " + file.string() + " does not exist");
  // Writes the raw text directly, since LayoutFile would produce a well-formed file. Opening it
  // should give the reader's own message with the path in front.
  ASSERT_TRUE(replaceFile(file, R"({"format": 1})"));
  Result<LayoutFile> damaged = LayoutFile::open(file);
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.error().message, file.string() + ": the form file is damaged: type: is missing");
}

}  // namespace
}  // namespace vlt::report_builder
