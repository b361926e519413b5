// Reading an import file: any line end, either encoding, record numbers that
// count the header and blank lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "budget/import/import_file.h"
#include "support/temp_company.h"

namespace vltjc::test {
namespace {

using ImportRecordList = std::vector<std::pair<std::uint32_t, std::string>>;

// Runs text through both stages, importTextLines and then forEachImportRecord. Each line is copied
// into a std::string because the vector of lines is a temporary that dies with the call, and a
// kept string_view would dangle.
ImportRecordList importRecords(std::string_view bytes, bool hasHeader) {
  ImportRecordList records;
  forEachImportRecord(importTextLines(bytes), hasHeader,
                      [&](std::uint32_t record, std::string_view line) { records.emplace_back(record, line); });
  return records;
}

TEST(ImportFile, EveryLineEndGivesTheSameRows) {
  const std::string longLine(5000, 'x');
  // There is no record 3: the two line ends after longLine leave an empty line, which is skipped
  // but still counted, so "c,3" is record 4.
  const ImportRecordList expected{{1, "a,1"}, {2, longLine}, {4, "c,3"}};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(end)));
    const std::string text = "a,1" + std::string(end) + longLine + end + end + "c,3";
    EXPECT_EQ(importRecords(text, false), expected);
    // A closing line end after "c,3" must not add a record.
    EXPECT_EQ(importRecords(text + end, false), expected);
  }
  // Mixed line ends in one file.
  EXPECT_EQ(importRecords("a,1\r\n" + longLine + "\n\rc,3\r\n", false), expected);
}

TEST(ImportFile, RecordNumbersCountHeaderAndBlankLines) {
  EXPECT_EQ(importRecords("Code,Type\n\n100,L\n   \n200,M\n", true), (ImportRecordList{{3, "100,L"}, {5, "200,M"}}));
  EXPECT_EQ(importRecords("Code,Type\n100,L\n", false), (ImportRecordList{{1, "Code,Type"}, {2, "100,L"}}));
  EXPECT_TRUE(importRecords("Code,Type", true).empty());
  EXPECT_TRUE(importRecords("", false).empty());
  // A line of tabs is a line of empty fields, not a blank line.
  EXPECT_EQ(importRecords("\t\t\n", false), (ImportRecordList{{1, "\t\t"}}));
}

TEST(ImportFile, DecodesUtf8ElseWindows1252) {
  EXPECT_EQ(importTextLines("Caf\xC3\xA9\n"), std::vector<std::string>{"Caf\xC3\xA9"});
  // The byte order mark is dropped. The literal is split because \xBF followed directly by 100
  // would be read as one longer hex escape.
  EXPECT_EQ(importTextLines("\xEF\xBB\xBF" "100,L\n"), std::vector<std::string>{"100,L"});
  // A lone E9 before a carriage return is not valid UTF-8, so the text is read as Windows-1252,
  // where 93 and 94 are the curly quotes.
  EXPECT_EQ(importTextLines("Caf\xE9\r\n\x93q\x94\r\n"),
            (std::vector<std::string>{"Caf\xC3\xA9", "\xE2\x80\x9Cq\xE2\x80\x9D"}));
}

TEST(ImportFile, ReadsTheFileItself) {
  vlt::test::TempCompany company;
  const std::filesystem::path file = company.folder() / "estimate.csv";
  // Binary mode keeps the bytes as written, and the temporary stream closes at the end of the
  // statement, before the file is read.
  std::ofstream(file, std::ios::binary) << "100,L\r\n200,M";
  EXPECT_EQ(readImportFileLines(file).value(), (std::vector<std::string>{"100,L", "200,M"}));
  const auto missing = readImportFileLines(company.folder() / "none.csv");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("none.csv"), std::string::npos);
}

}  // namespace
}  // namespace vltjc::test
