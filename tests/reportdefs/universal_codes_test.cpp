// The universal batch: its field's text read as reports and written back, and
// each report's family by its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportdefs/universal_codes.h"

namespace vltjc {
namespace {

std::vector<int> codesOf(std::string_view text) {
  std::vector<int> codes;
  for (const UniversalCode* report : batchReports(text)) codes.push_back(report->code);
  return codes;
}

TEST(UniversalBatchField, ReadsWholePairsAtOddPositionsSkippingNonCodes) {
  struct Case {
    std::string text;
    std::vector<int> codes;
  };
  const std::vector<Case> cases{
      {"", {}},
      {"0330", {3, 30}},
      {"3008", {30, 8}},        // print order is the field's order
      {"0810091113", {8, 10, 9, 11, 13}},
      {"081", {8}},             // a trailing half pair is no code
      {"0899", {8}},            // 99 is no code
      {"0034", {}},             // neither is 00 nor 34
      {"x108", {8}},            // "x1" skipped, the next pair still read
      {"80810", {}},            // 08 at an even position does not count
      {"0133      ", {1, 33}},  // the field's trailing blanks
      {" 0810", {}},            // a leading blank shifts every pair
  };
  for (const Case& c : cases) EXPECT_EQ(codesOf(c.text), c.codes) << '"' << c.text << '"';
}

TEST(UniversalBatchField, WritesCodesAsTwoDigitsInOrder) {
  const std::vector<const UniversalCode*> reports{universalCode("26"), universalCode("08"), universalCode("01")};
  EXPECT_EQ(reportCodesText(reports), "260801");
  EXPECT_EQ(codesOf(reportCodesText(reports)), (std::vector<int>{26, 8, 1}));
  EXPECT_EQ(reportCodesText({}), "");
}

TEST(UniversalCodes, EveryCodeHasAFamilyAndTheLettersItsFamilyUses) {
  ASSERT_EQ(universalCodes().size(), 33u);
  for (const UniversalCode& report : universalCodes())
    EXPECT_TRUE(universalFamily(report.name).has_value()) << report.name;

  struct Case {
    const char* pair;
    UniversalFamily family;
    DefinitionTable table;
    const char* kind;
    char letter;
  };
  const Case cases[]{
      {"05", UniversalFamily::Summary, DefinitionTable::JCLimits, "Summary Report", 'E'},
      {"06", UniversalFamily::Summary, DefinitionTable::JCLimits, "Summary Report", 'G'},
      {"09", UniversalFamily::Analysis, DefinitionTable::JCLimits, "Analysis Report", 'Q'},
      {"22", UniversalFamily::Analysis, DefinitionTable::JCLimits, "Analysis Report", 'K'},
      {"25", UniversalFamily::Bonding, DefinitionTable::JCLimits, "Bonding Report", 'C'},
      {"28", UniversalFamily::Detail, DefinitionTable::JCLimits, "Job Detail Listing", 'A'},
      {"30", UniversalFamily::PayablesHistory, DefinitionTable::APLimits, "Posted Invoice Analysis", ' '},
      {"31", UniversalFamily::SubcontractStatus, DefinitionTable::APLimits, "Subcontract Report", ' '},
      {"32", UniversalFamily::ReceivablesHistory, DefinitionTable::ARLIMITS, "Posted Invoice Analysis", ' '},
      {"33", UniversalFamily::ReceivablesJobStatus, DefinitionTable::ARLIMITS, "Job Status Report", ' '},
  };
  for (const Case& c : cases) {
    const UniversalCode* report = universalCode(c.pair);
    ASSERT_NE(report, nullptr) << c.pair;
    const auto family = universalFamily(report->name);
    ASSERT_TRUE(family.has_value()) << c.pair;
    EXPECT_EQ(family->family, c.family) << c.pair;
    EXPECT_EQ(family->table, c.table) << c.pair;
    EXPECT_EQ(family->kind, c.kind) << c.pair;
    EXPECT_EQ(report->letter, c.letter) << c.pair;
  }
  EXPECT_FALSE(universalFamily("Budget - Worksheet").has_value());
  EXPECT_EQ(universalCode("8"), nullptr);
}

}  // namespace
}  // namespace vltjc
