// A value stored from outside that its field cannot take (a number too wide
// for its type or its digits, a day beyond any date) is a message naming
// the table, the record and the field, with the damaged-company status;
// never an abort, never a number wrapped into another. The other
// definitions still list and print.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "host_program.h"
#include "support/listed_definitions.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vlt::test::runHost;

class StoredRange : public vlt::test::HostDemoSuite<StoredRange> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-stored-range";
  static std::vector<std::string> demoOptions() { return {"--jobs", "3"}; }

 protected:
  static std::string definition(std::string_view kind, std::string_view letter) {
    return vlt::test::definitionsOf(VLTJC_PROGRAM, company(), kind, letter).front().limitId;
  }
  // The limit IDs of the saved definitions `--list` printed (its
  // definition lines start "saved" and a tab, then the ID).
  static std::set<std::string> listedIds(const std::string& output) {
    std::set<std::string> ids;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("saved\t")) ids.insert(line.substr(6, line.find('\t', 6) - 6));
    return ids;
  }
};

struct OutOfRange {
  const char* name;
  const char* assignments;  // SQL that puts the value in
  const char* field;
  const char* held;  // the value as the message quotes it
};

const OutOfRange kOutOfRangeValues[] = {
    {"DecimalWiderThanItsDigits", "SELECTEDFP = 1, FPFROM = 1, FPTO = 100000", "FPTO", "100000"},
    {"ByteAbove255", "SELECTEDFP = 300", "SELECTEDFP", "300"},
    {"DateBeyondAnyDay", "SELECTEDDATES = 1, DATEFROM = 99999999999", "DATEFROM", "99999999999"},
};

class StoredRangeCases : public StoredRange, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(StoredRangeCases, TheRecordAndFieldAreNamedAndTheOthersStillList) {
  const OutOfRange& damage = GetParam();
  const std::string damaged = definition("Analysis Report", "B");
  const std::string other = definition("Analysis Report", "C");
  const std::set<std::string> intact = listedIds(runHost({"report", company().string(), "--list"}).output);
  ASSERT_TRUE(intact.contains(damaged));
  // Each case damages a copy of its own.
  const fs::path copy = folder() / damage.name;
  fs::copy(company(), copy, fs::copy_options::recursive);
  vlt::test::companySql(copy, "UPDATE JCLimits SET " + std::string(damage.assignments) + " WHERE LimitID = " +
                                  damaged + ";");

  const fs::path pdf = copy / "damaged.pdf";
  const vlt::ProgramRun report = runHost({"report", copy.string(), damaged, "--pdf", pdf.string()});
  EXPECT_EQ(report.exitCode, vltjc::app::kExitDamaged) << report.output;
  EXPECT_THAT(report.output, HasSubstr("table JCLimits, record LimitID " + damaged + ", field " + damage.field +
                                       " holds " + damage.held));
  EXPECT_FALSE(fs::exists(pdf));

  const vlt::ProgramRun list = runHost({"report", copy.string(), "--list"});
  EXPECT_EQ(list.exitCode, vltjc::app::kExitDamaged) << list.output;
  EXPECT_THAT(list.output, HasSubstr("record LimitID " + damaged + ", field " + damage.field));
  std::set<std::string> others = intact;
  others.erase(damaged);
  EXPECT_EQ(listedIds(list.output), others);

  // Another definition prints as ever: the damage is not its own.
  const fs::path otherPdf = copy / "other.pdf";
  const vlt::ProgramRun printed = runHost({"report", copy.string(), other, "--pdf", otherPdf.string()});
  EXPECT_EQ(printed.exitCode, 0) << printed.output;
  EXPECT_TRUE(vlt::test::soundPdf(otherPdf));
}

INSTANTIATE_TEST_SUITE_P(Values, StoredRangeCases, ::testing::ValuesIn(kOutOfRangeValues),
                         [](const ::testing::TestParamInfo<OutOfRange>& info) { return std::string(info.param.name); });

}  // namespace
