// Fonts and text measures: the faces reports name print with their metric
// twins, widths come from our own font files only, and text is cut and
// wrapped at the widths the renderers will draw.
#include <gtest/gtest.h>

#include "platform/report/font.h"
#include "platform/report/text_meter.h"

namespace vlt::report {
namespace {

TEST(FontTest, FacesPrintWithTheirMetricTwins) {
  const std::pair<const char*, const char*> cases[] = {
      {"Arial", "Liberation Sans"},
      {"arial narrow", "Liberation Sans Narrow"},
      {"Arial Narrow   ", "Liberation Sans Narrow"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Segoe UI", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"", "Liberation Sans"},
      {"Liberation Serif", "Liberation Serif"},
  };
  for (const auto& [face, family] : cases) EXPECT_EQ(familyFor(face), family) << face;
}

// Ten digits at 10 points, from the advance widths of the faces the reports
// were laid out in (Arial 1139/2048 em, Arial Narrow 934/2048, Times New
// Roman 1024/2048, Courier New 1229/2048): a width that differs means some
// other font is being measured.
TEST(FontTest, MeasuresWithTheMetricsOfTheNamedFaces) {
  const std::pair<const char*, int> cases[] = {
      {"Arial", 772}, {"Arial Narrow", 633}, {"Times New Roman", 694}, {"Courier New", 833}};
  for (const auto& [face, mils] : cases) EXPECT_EQ(textWidth(Font{face, 10}, "0123456789"), mils) << face;
  EXPECT_EQ(textWidth(Font{"Arial", 20}, "0123456789"), 1545);
  EXPECT_GT(textWidth(Font{"Arial", 10, kWeightBold}, "Total for job"), textWidth(Font{"Arial", 10}, "Total for job"));
}

TEST(TextMeterTest, CutsAtCharacterBoundariesAndNeverSpills) {
  Font font{"Arial", 10};
  EXPECT_EQ(fitText(font, "Job", 5000), "Job");
  EXPECT_EQ(fitText(font, "Anything", 0), "");
  EXPECT_EQ(fitText(font, "WWWW", textWidth(font, "W") - 1), "");
  std::string cut = fitText(font, "Éléments de béton préfabriqués", 1000);
  EXPECT_LE(textWidth(font, cut), 1000);
  EXPECT_FALSE(cut.empty());
  EXPECT_TRUE(std::string("Éléments de béton préfabriqués").starts_with(cut));
  // Line breaks and tabs of a one-line control read as blanks; bad bytes are replaced.
  EXPECT_EQ(fitText(font, "a\tb\nc", 5000), "a b c");
  EXPECT_EQ(singleLine("ok\xff"), "ok\xef\xbf\xbd");
}

TEST(TextMeterTest, FitsATooWideTextInNarrowerThenSmallerLetters) {
  const std::string legend = "Open jobs in Black, Inactive jobs in Green, Closed jobs in Red";
  Font arial{"Arial", 8};
  Font narrow{"Liberation Sans Narrow", 8};
  int full = textWidth(arial, legend);
  EXPECT_EQ(fontToFit(arial, legend, full), arial) << "a text that fits keeps its font";
  // Room for the narrow letters: same size, so the line keeps its height.
  EXPECT_EQ(fontToFit(arial, legend, textWidth(narrow, legend)), narrow);
  // Less room: the narrow letters a point or more smaller, the fit measured.
  std::optional<Font> smaller = fontToFit(arial, legend, textWidth(narrow, legend) - 100);
  ASSERT_TRUE(smaller.has_value());
  EXPECT_EQ(smaller->face, "Liberation Sans Narrow");
  EXPECT_LT(smaller->size, 8);
  EXPECT_LE(textWidth(*smaller, legend), textWidth(narrow, legend) - 100);
  // A serif face has no narrow twin: only its size comes down.
  Font times{"Times New Roman", 10};
  std::optional<Font> serif = fontToFit(times, legend, textWidth(times, legend) - 200);
  ASSERT_TRUE(serif.has_value());
  EXPECT_EQ(serif->face, "Times New Roman");
  EXPECT_LT(serif->size, 10);
  // Nothing below the smallest size: the caller must cut.
  EXPECT_FALSE(fontToFit(arial, legend, 500).has_value());
}

TEST(TextMeterTest, WrapsAtBlanksAtLongWordsAndAtLineBreaks) {
  Font font{"Arial", 10};
  int width = textWidth(font, "Pour the slab");
  EXPECT_EQ(wrapText(font, "Pour the slab on Monday", width),
            (std::vector<std::string>{"Pour the slab", "on Monday"}));
  std::vector<std::string> long_word = wrapText(font, "Supercalifragilistic", textWidth(font, "Super"));
  ASSERT_GT(long_word.size(), 1u);
  std::string joined;
  for (const std::string& line : long_word) {
    EXPECT_LE(textWidth(font, line), textWidth(font, "Super"));
    joined += line;
  }
  EXPECT_EQ(joined, "Supercalifragilistic");
  EXPECT_EQ(wrapText(font, "one\r\ntwo\rthree\n\nfive\n", 5000),
            (std::vector<std::string>{"one", "two", "three", "", "five"}));
  EXPECT_TRUE(wrapText(font, "", 5000).empty());
  EXPECT_TRUE(wrapText(font, "   ", 5000).empty());
  EXPECT_GT(lineHeight(Font{"Arial", 20}), lineHeight(Font{"Arial", 10}));
}

// A line that fits its box is the box's one line, its trailing blanks
// dropped; one a thousandth of an inch wider breaks at its last blank, in
// any face and size, whether or not it is plain ASCII.
TEST(TextMeterTest, WrapsALineOnlyWhenItIsWiderThanItsBox) {
  const Font fonts[] = {Font{"Arial", 8}, Font{"Times New Roman", 11, kWeightBold}, Font{"Courier New", 9}};
  const char* texts[] = {"Concrete footings, east wall", "AVAWAY To Ty 1,234.50", "Éléments préfabriqués",
                         "Job 10 - Phase 2"};
  for (const Font& font : fonts) {
    for (const std::string text : texts) {
      const int width = textWidth(font, text);
      EXPECT_EQ(wrapText(font, text, width), std::vector<std::string>{text}) << text;
      const std::size_t blank = text.rfind(' ');
      EXPECT_EQ(wrapText(font, text, width - 1),
                (std::vector<std::string>{text.substr(0, blank), text.substr(blank + 1)}))
          << text;
    }
    EXPECT_EQ(wrapText(font, "Job 10  ", textWidth(font, "Job 10  ")), std::vector<std::string>{"Job 10"});
  }
}

// A text broken once is broken again from what was kept: the same text in
// another width, face, size or weight is broken as its own, and
// asked again in the first gives the first lines.
TEST(TextMeterTest, ATextBrokenAgainKeepsItsWidthAndFont) {
  const std::string text = "Payroll W/E 04/11/25 - Amanda B. Sorensen, concrete crew";
  const Font font{"Arial Narrow", 8};
  const int width = textWidth(font, "Payroll W/E 04/11/25");
  const std::vector<std::string> first = wrapText(font, text, width);
  ASSERT_GT(first.size(), 2u);
  struct Case {
    const char* what;
    Font font;
    int width;
  };
  const Case others[] = {{"wider", font, width * 2},
                         {"larger", Font{"Arial Narrow", 10}, width},
                         {"another face", Font{"Courier New", 8}, width},
                         {"bold", Font{"Arial Narrow", 8, kWeightBold}, width}};
  for (const Case& other : others) {
    const std::vector<std::string> lines = wrapText(other.font, text, other.width);
    EXPECT_NE(lines, first) << other.what;
    for (const std::string& line : lines) EXPECT_LE(textWidth(other.font, line), other.width) << other.what;
    EXPECT_EQ(wrapText(font, text, width), first) << other.what;
  }
}

}  // namespace
}  // namespace vlt::report
