// A source's file read into lines with their record numbers, malformed lines
// kept with what is wrong, and an estimate line checked against the company's
// dictionary and vendors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "budget/budget_fixture.h"
#include "budget/import/import_reader.h"
#include "platform/data/tables/ap.h"
#include "platform/runtime/file_boundary.h"
#include "support/temp_folder.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;

// Reads import files into numbered lines and checks estimate lines against stored data. A test
// writes a file into the company folder and builds a source record naming it; readImportSource
// turns the two into lines, and the good ones go on to CheckImportLine with rules made from the
// same source. The constructor stores what those checks look up, so cost code 0100 and vendor 12
// exist while 0300 and 99 do not. The last test also sets the file boundary, which governs the
// reads that follow it.
class ImportReader : public BudgetCompany {
 protected:
  ImportReader() {
    addCode([](JCCodeRecord& c) {
      c.CostCode = "0100";
      c.Description = "Forms";
    });
    EXPECT_EQ(APVendor.ensureOpen(), 0);
    APVendor.clear();
    APV.VendorID = 12;
    APV.VendorName = "Acme Forming";
    EXPECT_EQ(APVendor.insert(), 0);
  }
  // The record stays in memory and is passed straight to readImportSource, so no stored source is
  // needed.
  JCLimitsRecord source(const char* file, char format, const char* layout, bool header) {
    JCLimitsRecord s{};
    s.REPORT = kBudgetImportKind;
    importFileFormat(s) = static_cast<std::uint8_t>(format);
    fileToImport(s) = file;
    importLayoutText(s) = layout;
    fileHasHeaderRecord(s) = header ? 1 : 0;
    return s;
  }
  // Binary mode keeps the mixed line endings as given. The temporary stream closes at the end of
  // the statement, so the file is complete before it is read.
  void write(const char* name, const std::string& content) {
    std::ofstream(company_.folder() / name, std::ios::binary) << content;
  }
};

TEST_F(ImportReader, ReadsTheNamedFileInTheCompanyFolderWithRecordNumbers) {
  write("estimate.csv",
        "Code,Type,Description,Amount,Vendor\r\n"
        "0100,L,\"Forms, walls\",1200.00,\r\n"
        "\r\n"
        "0100,S,Forming sub,\"$2,500.00\",12\r\n"
        "0200,\"M,x\n"
        "0300,S,Pump,5,99\r");
  const JCLimitsRecord s = source("estimate.csv", 'C', "C10T01D40B12S06", true);
  const auto read = readImportSource(s, ImportKind::Estimate);
  ASSERT_TRUE(read.ok()) << read.error().message;
  // Numbers count the file's own lines: the header is 1 and the blank line is 3, so the lines
  // returned are 2, 4, 5 and 6. The unclosed quote ends with its line and does not swallow record
  // 6.
  ASSERT_EQ(read->size(), 4u);
  EXPECT_EQ((*read)[0].record, 2u);
  EXPECT_EQ((*read)[0].line.IQDESCRIPTION, "Forms, walls");
  EXPECT_EQ((*read)[1].record, 4u);
  EXPECT_EQ((*read)[1].line.IQAMT.value(), vlt::Decimal(2500));
  EXPECT_EQ((*read)[2].record, 5u);
  EXPECT_EQ((*read)[2].malformed, "Unclosed quote in field 2");
  EXPECT_EQ((*read)[3].record, 6u);

  const ImportCheckRules rules = estimateCheckRules(s);
  EXPECT_TRUE(rules.layoutHasDescription);
  std::vector<NewImportCode> newCodes;
  std::vector<ImportLineCheck> checks;
  // Index 2 is malformed and left out. The three calls share newCodes, which gathers codes missing
  // from the dictionary.
  for (std::size_t i : {0u, 1u, 3u}) {
    ImportLine line = (*read)[i].line;
    checks.push_back(CheckImportLine(line, rules, newCodes));
  }
  EXPECT_EQ(checks[0].status, ImportLineStatus::Accepted);
  EXPECT_EQ(checks[1].status, ImportLineStatus::Accepted);  // vendor 12 exists
  EXPECT_EQ(checks[2].status, ImportLineStatus::AcceptedWithWarning);
  EXPECT_EQ(checks[2].text, "Cost Code 0300 not in dictionary");
  ASSERT_EQ(newCodes.size(), 1u);
  EXPECT_EQ(newCodes[0].COSTCODE, "0300");
}

TEST_F(ImportReader, AMissingFileIsAnErrorNamingIt) {
  const auto read = readImportSource(source("absent.csv", 'C', "C10", false), ImportKind::Estimate);
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error().message.find((company_.folder() / "absent.csv").string()), std::string::npos);
}

// Imported in a browser's session, the source's file is read inside the
// company folder only, whoever stored its name; and never the company's store.
TEST_F(ImportReader, ABrowsersSessionReadsTheSourcesFileInsideTheCompanyFolderOnly) {
  const vlt::test::TempFolder elsewhere("vlt-import-elsewhere");
  const std::string outside = (elsewhere.path() / "estimate.csv").string();
  std::ofstream(outside) << "0100,L,Forms,1.00,\r\n";
  const auto read = [&](const std::string& name) {
    return readImportSource(source(name.c_str(), 'C', "C10T01D40B12S06", false), ImportKind::Estimate);
  };
  EXPECT_TRUE(read(outside).ok()) << "a desktop's user imports from anywhere";
  // The company's store is refused even without confinement.
  EXPECT_FALSE(read("company.db").ok());
  // From here the outside path that was just read is refused too.
  vlt::setFileBoundary({.company = company_.folder(), .confined = true});
  for (const std::string& name : {std::string("../estimate.csv"), outside, std::string("company.db")}) {
    const auto refused = read(name);
    ASSERT_FALSE(refused.ok()) << name;
    EXPECT_NE(refused.error().message.find("the file \"" + name + "\""), std::string::npos) << refused.error().message;
  }
  vlt::setFileBoundary({.company = company_.folder()});
}

}  // namespace
}  // namespace vltjc::test
