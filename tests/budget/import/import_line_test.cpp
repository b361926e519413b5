// Lines of import files: splitting by format, converting the fields, the
// lines the rules cannot read, and the checks of an estimate line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "budget/import/import_line.h"
#include "budget/import/import_number.h"

namespace vltjc::test {
namespace {

// One row of the split table. Leaving `malformed` at its default means the line must split, and
// `values` then holds the exact texts expected.
struct ImportSplitCase {
  const char* name;
  ImportFormat format;
  const char* layout;
  std::string line;
  std::vector<std::string> values;  // empty with `malformed` set
  const char* malformed = "";
};

// Lets GoogleTest print a parameter by its case name.
std::ostream& operator<<(std::ostream& out, const ImportSplitCase& c) { return out << c.name; }

class ImportSplitTable : public ::testing::TestWithParam<ImportSplitCase> {};

TEST_P(ImportSplitTable, SplitsAsWritten) {
  const ImportSplitCase& c = GetParam();
  const std::vector<ImportLayoutItem> items = importLayoutItems(c.layout);
  const ImportSplit split = splitImportLine(c.line, c.format, items);
  EXPECT_EQ(split.malformed, c.malformed);
  // A malformed line has no expected values, so the values are compared just for lines that split.
  if (split.ok()) { EXPECT_EQ(split.values, c.values); }
}

// In quoted text a doubled quote becomes a quote and a blank, so 12"" followed by a blank and a
// bar gives two blanks. Layout lengths do not cut separated fields: " L" stays two characters
// under T01, and N00 still takes a field. Blanks at the line's end go, leading ones stay. Missing
// fields come back empty. Fixed columns count characters, not bytes: Café is five bytes but fills
// D04 exactly. A fixed field that starts with a quote loses its first and last character, so D06
// yields four.
INSTANTIATE_TEST_SUITE_P(
    Lines, ImportSplitTable,
    ::testing::Values(
        ImportSplitCase{"QuotedComma", ImportFormat::Comma, "C10T01D40Q10U05P10B10",
                  "100,L,\"Concrete, 4000\",10,CY,25,250", {"100", "L", "Concrete, 4000", "10", "CY", "25", "250"}},
        ImportSplitCase{"DoubledQuoteBecomesBlank", ImportFormat::Comma, "D40", "\"12\"\" |\"", {"12\"  |"}},
        ImportSplitCase{"DoubledQuotesInside", ImportFormat::Comma, "D40N00", "\"He said \"\"hi\"\"\",x",
                  {"He said \" hi\" ", "x"}},
        ImportSplitCase{"PairOfQuotesIsEmpty", ImportFormat::Comma, "D40C10", "\"\",100", {"", "100"}},
        ImportSplitCase{"BillingQuotedComma", ImportFormat::Comma, "P02D30A12",
                  "5,\"Site work, phase 1\",\"$1,250.50\"", {"5", "Site work, phase 1", "$1,250.50"}},
        ImportSplitCase{"FewerFieldsThanLayout", ImportFormat::Comma, "C10T01D40Q10", "100,L", {"100", "L", "", ""}},
        ImportSplitCase{"EmptyFieldsAtTheEnd", ImportFormat::Comma, "C10T01D40", "100,,", {"100", "", ""}},
        ImportSplitCase{"EmptyTabFieldsAtTheEnd", ImportFormat::Tab, "C10T01D40", "100\t\t", {"100", "", ""}},
        ImportSplitCase{"EmptyFieldsBetweenCommas", ImportFormat::Comma, "C10T01D40", "100,,x", {"100", "", "x"}},
        ImportSplitCase{"FieldsNotTrimmed", ImportFormat::Comma, "C10T01", "100, L  ", {"100", " L"}},
        ImportSplitCase{"TabLastFieldToLineEnd", ImportFormat::Tab, "C10T01D40", "100\tL\tFooting forms",
                  {"100", "L", "Footing forms"}},
        ImportSplitCase{"TabCommaIsText", ImportFormat::Tab, "C10D40", "100\tForms, walls", {"100", "Forms, walls"}},
        ImportSplitCase{"TabQuotedField", ImportFormat::Tab, "C10D40", "100\t\"Forms\"", {"100", "Forms"}},
        ImportSplitCase{"FixedShortLastField", ImportFormat::Fixed, "P05D30", "00012Excavation", {"00012", "Excavation"}},
        ImportSplitCase{"FixedShortLineTrailingBlanks", ImportFormat::Fixed, "P05D30", "00012Excavation   ",
                  {"00012", "Excavation"}},
        ImportSplitCase{"FixedExactColumns", ImportFormat::Fixed, "C06T01Q05", "100   L   10", {"100   ", "L", "   10"}},
        ImportSplitCase{"FixedCountsCharacters", ImportFormat::Fixed, "D04C03", "Caf\xC3\xA9" "100", {"Caf\xC3\xA9", "100"}},
        ImportSplitCase{"FixedLeadingQuoteDropsEnds", ImportFormat::Fixed, "D06C03", "\"abcd\"100", {"abcd", "100"}},
        ImportSplitCase{"UnclosedQuote", ImportFormat::Comma, "C10D40Q10N00", "a,\"bc", {}, "Unclosed quote in field 2"},
        ImportSplitCase{"LoneQuoteAtEnd", ImportFormat::Comma, "C10D40", "a,\"", {}, "Unclosed quote in field 2"},
        ImportSplitCase{"TextAfterClosingQuote", ImportFormat::Comma, "D10C10N00", "\"ab\"cd,x", {},
                  "Text after the closing quote in field 1"},
        ImportSplitCase{"TextAfterClosingQuoteAtEnd", ImportFormat::Comma, "C10D10", "1,\"ab\"c", {},
                  "Text after the closing quote in field 2"},
        ImportSplitCase{"TabUnclosedQuote", ImportFormat::Tab, "C10D40", "100\t\"Forms", {}, "Unclosed quote in field 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// `digits` is the total the field holds and `places` the part after the point, so 15 and 2 leave
// 13 digits before the point.
struct ImportNumberCase {
  const char* text;
  int digits;
  int places;
  const char* value;  // nullptr: does not convert
};

TEST(ImportNumber, DropsFormattingAndChecksTheField) {
  // Dollar and euro signs, commas and blanks are dropped, a minus may stand on either side of the
  // dollar sign, and empty text is zero. Rounding comes before the size check: 9999999999999.999
  // rounds up to 10000000000000, which has 14 digits before the point and fails. With 5 and 2,
  // three digits are left before the point, so 100 fits and 1000 does not. 1.005 must round up to
  // 1.01. A trailing minus, parentheses and exponents do not convert.
  const std::vector<ImportNumberCase> cases{
      {"$1,234.50", 15, 2, "1234.50"}, {"$1,250.50", 15, 2, "1250.50"}, {" 1 234 ", 15, 2, "1234"},
      {"-$5", 15, 2, "-5"},           {"$-5.5", 15, 2, "-5.5"},          {"", 15, 2, "0"},
      {"\xE2\x82\xAC" "7", 15, 2, "7"}, {"1.005", 15, 2, "1.01"},        {".5", 15, 2, "0.5"},
      {"9999999999999.99", 15, 2, "9999999999999.99"}, {"10000000000000", 15, 2, nullptr},
      {"9999999999999.999", 15, 2, nullptr}, {"100", 5, 2, "100"},       {"1000", 5, 2, nullptr},
      {"5-", 15, 2, nullptr},         {"(5)", 15, 2, nullptr},           {"1.2.3", 15, 2, nullptr},
      {"12a", 15, 2, nullptr},        {"1e5", 15, 2, nullptr},           {"-", 15, 2, nullptr},
      {"99999999999999999999999999999999999999999", 15, 2, nullptr},
  };
  for (const ImportNumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = parseImportNumber(c.text, c.digits, c.places);
    // Stops the test on a mismatch, so the value below is read just when the conversion succeeded.
    ASSERT_EQ(value.ok(), c.value != nullptr);
    if (c.value) { EXPECT_EQ(*value, vlt::Decimal::parse(c.value).value()); }
  }
  EXPECT_EQ(parseImportWholeNumber(" 42 ").value(), 42u);
  EXPECT_EQ(parseImportWholeNumber("").value(), 0u);
  // 4294967295 is the largest 32-bit unsigned value. The next number has to fail instead of
  // wrapping to 0, and a minus sign is refused as well.
  EXPECT_EQ(parseImportWholeNumber("4294967295").value(), 4294967295u);
  EXPECT_FALSE(parseImportWholeNumber("4294967296").ok());
  EXPECT_FALSE(parseImportWholeNumber("-1").ok());
  EXPECT_FALSE(parseImportWholeNumber("12A").ok());
  EXPECT_DOUBLE_EQ(parseImportReal("$2.125", 15).value(), 2.125);
}

// Reads a line that is expected to convert. On an error it records a failure with the message and
// returns an empty ImportLine, so the caller's checks go on without touching a value that is not
// there.
ImportLine importTestLine(const char* text, ImportFormat format, const char* layout, ImportKind kind) {
  const auto items = importLayoutItems(layout);
  auto line = readImportLine(text, format, items, kind);
  EXPECT_TRUE(line.ok()) << (line.ok() ? "" : line.error().message);
  return line.ok() ? *line : ImportLine{};
}

TEST(ImportLineFields, StoresEstimateFieldsByLetter) {
  // The layout letter, not the position, picks the member that receives a field. The item and the
  // update source are given in lower case and must be stored in upper case.
  const ImportLine line = importTestLine("100,L,\"Concrete, 4000\",10,CY,25,250,01A,77,item-9,q", ImportFormat::Comma,
                                   "C10T01D40Q10U05P10B10G03S10I15Y01", ImportKind::Estimate);
  EXPECT_EQ(line.IQCOSTCODE, "100");
  EXPECT_EQ(line.IQCOSTTYPE, "L");
  EXPECT_EQ(line.IQDESCRIPTION, "Concrete, 4000");
  EXPECT_EQ(line.IQQUANTITY.value(), vlt::Decimal(10));
  EXPECT_EQ(line.IQUNIT, "CY");
  // Unit cost is a floating-point member, whereas quantity and amount are decimals, so it is
  // compared with a plain double.
  EXPECT_EQ(line.IQUNITCOST, 25.0);
  EXPECT_EQ(line.IQAMT.value(), vlt::Decimal(250));
  EXPECT_EQ(line.IQGROUP, "01A");
  EXPECT_EQ(line.IQVENDORID, 77u);
  EXPECT_EQ(line.IQITEMID, "ITEM-9");
  EXPECT_EQ(line.IQQTYUPDATESOURCE, "Q");

  // Stored texts are cut to their size without an error: the 14-character code keeps its first ten
  // characters and "Labor extra" keeps "L". The comma at the end opens a third field that the
  // layout has no item for, and it is ignored.
  const ImportLine cut = importTestLine("12345678901234,Labor extra,", ImportFormat::Comma, "C10T01", ImportKind::Estimate);
  EXPECT_EQ(cut.IQCOSTCODE, "1234567890");
  EXPECT_EQ(cut.IQCOSTTYPE, "L");
  const ImportLine noType = importTestLine("100,", ImportFormat::Comma, "C10T01", ImportKind::Estimate);
  // An empty cost type is stored as one blank, not as an empty string, which is why the rejection
  // text for it further down contains three blanks in a row.
  EXPECT_EQ(noType.IQCOSTTYPE, " ");
}

TEST(ImportLineFields, StoresBillingFieldsByLetter) {
  // 45 characters are more than D30 names, yet the whole text must arrive, since the length is not
  // applied to a comma-separated description.
  const std::string description(45, 'd');
  // Billing lines share the members of estimate lines: P fills IQCOSTCODE, and G goes to IQITEMID
  // where an estimate line puts it in IQGROUP. The amount is quoted because it contains a comma.
  // The joined text is a temporary, so its c_str() pointer is valid until the call returns.
  const ImportLine line = importTestLine(("7,\"" + description + "\",\"$1,250.50\",3,ea,2.12345,4010-a,10").c_str(),
                                   ImportFormat::Comma, "P02D30A12Q05U05p10G12R05", ImportKind::BillingPhase);
  EXPECT_EQ(line.IQCOSTCODE, "7");
  EXPECT_EQ(line.IQDESCRIPTION, description);  // cut to 30 when written as a phase
  EXPECT_EQ(line.IQAMT.value(), vlt::Decimal::parse("1250.50").value());
  EXPECT_EQ(line.IQQUANTITY.value(), vlt::Decimal(3));
  // The unit keeps its lower case, unlike the item beside it.
  EXPECT_EQ(line.IQUNIT, "ea");
  // The unit price keeps all five decimal places and is not rounded to two.
  EXPECT_DOUBLE_EQ(line.IQUNITCOST, 2.12345);
  EXPECT_EQ(line.IQITEMID, "4010-A");
  EXPECT_EQ(line.IQPERCENT.value(), vlt::Decimal(10));

  // The phase number must be a whole number but is stored as text, so its leading zeros stay. The
  // description ends with the line, well short of its 30 columns.
  const ImportLine fixed = importTestLine("00012Excavation", ImportFormat::Fixed, "P05D30", ImportKind::BillingPhase);
  EXPECT_EQ(fixed.IQCOSTCODE, "00012");
  EXPECT_EQ(fixed.IQDESCRIPTION, "Excavation");
}

TEST(ImportLineFields, NumbersThatDoNotConvertOrFitMakeTheLineMalformed) {
  // Holds a line that must fail and the exact error text, which counts fields from 1 and quotes
  // the field as it was read.
  struct Malformed {
    const char* line;
    const char* layout;
    ImportKind kind;
    const char* text;
  };
  // The size limit applies before the decimal point: 12345678901234 has 14 digits, one more than
  // the amount takes. In the line ending in 1000, the five empty fields before it pass and still
  // count, so the error names field 8. An unclosed quote is reported with the splitter's own text,
  // without a field value.
  for (const Malformed& c : {
           Malformed{"100,L,ten", "C10T01Q10", ImportKind::Estimate, "Field 3: \"ten\" is not a number"},
           Malformed{"100,S,V12", "C10T01S10", ImportKind::Estimate, "Field 3: \"V12\" is not a whole number"},
           Malformed{"100,L,12345678901234", "C10T01B10", ImportKind::Estimate, "Field 3: \"12345678901234\" is too large"},
           Malformed{"A1,Phase", "P02D30", ImportKind::BillingPhase, "Field 1: \"A1\" is not a whole number"},
           Malformed{"1,Phase,,,,,,1000", "P02D30A12Q05U05p10G12R05", ImportKind::BillingPhase,
                     "Field 8: \"1000\" is too large"},
           Malformed{"1,\"Phase", "P02D30", ImportKind::BillingPhase, "Unclosed quote in field 2"},
           // a phase's unit price holds 11 digits before the point
           Malformed{"1,123456789012", "P02p15", ImportKind::BillingPhase, "Field 2: \"123456789012\" is too large"},
       }) {
    const auto items = importLayoutItems(c.layout);
    const auto line = readImportLine(c.line, ImportFormat::Comma, items, c.kind);
    ASSERT_FALSE(line.ok()) << c.line;
    EXPECT_EQ(line.error().message, c.text);
  }
}

// Keeps the line next to the result because CheckImportLine changes it, filling in a missing
// quantity, unit cost or amount.
struct ImportCheckedLine {
  ImportLineCheck check;
  ImportLine line;
};

// GoogleTest builds a new fixture for each test, so newCodes starts empty there. Within one test
// it grows from one check call to the next, and the counts below depend on that order.
class ImportLineChecks : public ::testing::Test {
 protected:
  // Returns a fresh set that a test may alter. missingCode stays at its default, which the tests
  // expect to accept an unknown code with a warning. The dictionary lambda captures this fixture,
  // so the rules must not outlive it.
  ImportCheckRules rules() const {
    ImportCheckRules r;
    r.layoutHasDescription = true;
    r.codeInDictionary = [this](std::string_view code) { return dictionary.count(std::string(code)) > 0; };
    r.vendorExists = [](std::uint32_t vendor) { return vendor == 1; };
    return r;
  }
  ImportCheckedLine check(const char* text, const ImportCheckRules& with) {
    // Field order is code, type, description, quantity, unit cost, amount, vendor. Most lines
    // leave the vendor off; the missing field then splits as empty, which converts to 0.
    ImportLine line = importTestLine(text, ImportFormat::Comma, "C10T01D40Q10P10B10S10", ImportKind::Estimate);
    const ImportLineCheck result = CheckImportLine(line, with, newCodes);
    return {result, line};
  }
  std::set<std::string> dictionary{"100", "200"};
  std::vector<NewImportCode> newCodes;
};

TEST_F(ImportLineChecks, FirstFailingCheckRejects) {
  struct Rejected {
    const char* line;
    const char* text;
  };
  for (const Rejected& c : {
           Rejected{",L,Forms,1,1,1", "No Cost Code on this line item"},
           Rejected{"100,l,Forms,1,1,1", "Cost Type l is invalid"},
           Rejected{"100,,Forms,1,1,1", "Cost Type   is invalid"},
           Rejected{"100,X,Forms,1,1,1", "Cost Type X is invalid"},
           Rejected{"100,L,Forms,,3,100", "Calculation Error, Cost Not Equal to Quantity * Pe"},
           Rejected{"100,L,Forms,2,3,7", "Calculation Error, Cost Not Equal to Quantity * Pe"},
           Rejected{"100,L,Forms,,0.0000001,9999999999999", "Quantity or amount too large"},
       }) {
    const ImportCheckedLine checked = check(c.line, rules());
    EXPECT_EQ(checked.check.status, ImportLineStatus::Rejected) << c.line;
    EXPECT_EQ(checked.check.text, c.text) << c.line;
  }
  // A rejected line must not leave a code behind to be added.
  EXPECT_TRUE(newCodes.empty());
}

TEST_F(ImportLineChecks, CompletesTheMissingAmount) {
  const ImportCheckedLine unitCost = check("100,L,Forms,3,,10", rules());
  EXPECT_EQ(unitCost.check.status, ImportLineStatus::Accepted);
  // The unit cost is amount divided by quantity and keeps its full precision. Rounded to 3.33 it
  // would give 9.99 when multiplied back.
  EXPECT_DOUBLE_EQ(unitCost.line.IQUNITCOST, 10.0 / 3.0);

  const ImportCheckedLine quantity = check("100,L,Forms,,2.5,10", rules());
  EXPECT_EQ(quantity.check.status, ImportLineStatus::Accepted);
  // The missing quantity is 10 / 2.5 = 4.
  EXPECT_EQ(quantity.line.IQQUANTITY.value(), vlt::Decimal(4));

  const ImportCheckedLine amount = check("100,L,Forms,3,3.335,", rules());
  EXPECT_EQ(amount.check.status, ImportLineStatus::Accepted);
  // 3 * 3.335 is 10.005, and the amount is rounded up to 10.01.
  EXPECT_EQ(amount.line.IQAMT.value(), vlt::Decimal::parse("10.01").value());
}

TEST_F(ImportLineChecks, MissingCodesAndVendors) {
  // With no description in the layout, a code that is not in the dictionary is rejected whichever
  // rule is set, even BudgetOnly, and nothing is collected.
  ImportCheckRules withoutDescription = rules();
  withoutDescription.layoutHasDescription = false;
  for (MissingCodeRule rule : {MissingCodeRule::Prompt, MissingCodeRule::AddWithoutPrompt, MissingCodeRule::BudgetOnly}) {
    withoutDescription.missingCode = rule;
    const ImportCheckedLine checked = check("300,L,Forms,1,1,1", withoutDescription);
    EXPECT_EQ(checked.check.status, ImportLineStatus::Rejected);
    EXPECT_EQ(checked.check.text, "Cost Code 300 not in dictionary");
  }
  EXPECT_TRUE(newCodes.empty());

  ImportCheckRules prompt = rules();
  const ImportCheckedLine warned = check("300,L,Forms,1,1,1", prompt);
  EXPECT_EQ(warned.check.status, ImportLineStatus::AcceptedWithWarning);
  EXPECT_EQ(warned.check.text, "Cost Code 300 not in dictionary");
  (void)check("300,M,Other text,1,1,1", prompt);
  // Code 300 came twice but is collected once, and the first line's description stays: "Forms",
  // not "Other text". The assertion also guards the index below.
  ASSERT_EQ(newCodes.size(), 1u);
  EXPECT_EQ(newCodes[0].COSTCODE, "300");
  EXPECT_EQ(newCodes[0].DESCRIPTION, "Forms");

  ImportCheckRules quiet = rules();
  // This rule drops the warning but still collects the code, so the count rises to 2. BudgetOnly
  // accepts the line as well but collects nothing, and the count stays there.
  quiet.missingCode = MissingCodeRule::AddWithoutPrompt;
  const ImportCheckedLine added = check("400,L,Walls,1,1,1", quiet);
  EXPECT_EQ(added.check.status, ImportLineStatus::Accepted);
  EXPECT_EQ(newCodes.size(), 2u);
  quiet.missingCode = MissingCodeRule::BudgetOnly;
  EXPECT_EQ(check("500,L,Walls,1,1,1", quiet).check.status, ImportLineStatus::Accepted);
  EXPECT_EQ(newCodes.size(), 2u);

  // Vendor 9 does not exist, which gives a warning and not a rejection. The same vendor on a line
  // of type L passes without one, so the type decides whether the vendor is looked up.
  const ImportCheckedLine vendor = check("100,S,Sub,1,1,1,9", rules());
  EXPECT_EQ(vendor.check.status, ImportLineStatus::AcceptedWithWarning);
  EXPECT_EQ(vendor.check.text, "Vendor ID: 9");
  EXPECT_EQ(check("100,S,Sub,1,1,1,1", rules()).check.status, ImportLineStatus::Accepted);
  EXPECT_EQ(check("100,L,Labor,1,1,1,9", rules()).check.status, ImportLineStatus::Accepted);
  // The missing code's warning takes the vendor's place.
  const ImportCheckedLine both = check("600,S,Sub,1,1,1,9", rules());
  EXPECT_EQ(both.check.status, ImportLineStatus::AcceptedWithWarning);
  // A result has room for one text. Code 600 is unknown and vendor 9 does not exist, and the
  // code's message is the one reported.
  EXPECT_EQ(both.check.text, "Cost Code 600 not in dictionary");
}

}  // namespace
}  // namespace vltjc::test
