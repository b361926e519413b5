// The suite's tables outside job cost: each one is created in a fresh company,
// takes a record through its file manager and gives it back whole by every
// key; then the key orders that the calculations and lists walk.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/data/tables/all.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/eq.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "../record_values.h"
#include "support/temp_company.h"

namespace vlt::test::suite_tables {
namespace {

using namespace vlt::tables;

std::vector<const TableDef*> suiteTables() {
  std::vector<const TableDef*> all;
  for (const auto* family : {&sysTables(), &glTables(), &arTables(), &apTables(), &poTables(), &inTables(),
                             &prTables(), &eqTables()})
    all.insert(all.end(), family->begin(), family->end());
  return all;
}

// A value for the field at `index` that no other field of the record shares
// (as far as its width allows) and that fits the field's type.
Value sample(const FieldDef& field, std::size_t index) {
  const auto n = static_cast<std::int64_t>(index);
  switch (field.kind) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Blob:
      return fmt::format("{}{}", char('a' + index % 26), index);
    case FieldKind::Decimal:
      // A digit in the last place, so a lost place shows.
      if (field.width <= kMaxIntegerDecimalDigits) return std::int64_t{n % 9 + 1};
      if (field.places == 0) return fmt::format("{}", n % 9 + 1);
      return fmt::format("{}.{}{}", n % 9, std::string(field.places - 1, '0'), n % 9 + 1);
    case FieldKind::Real:
      return static_cast<double>(n) + 0.25;
    case FieldKind::Date:
      return std::int64_t{80000 + n};
    case FieldKind::Time:
      return std::int64_t{360001 + n};
    default:  // the integer kinds: small enough for a BYTE
      return std::int64_t{n % 200 + 1};
  }
}

// Fills every field, inserts, and reads the record back by each key (and, for
// a table without keys, in file order): every field must come back as written.
template <class Table>
void roundTrip(vlt::data::File<Table>& file) {
  const TableDef& def = Table::def();
  ASSERT_EQ(file.open(), 0);
  file.clear();
  for (std::size_t i = 0; i < def.fields.size(); ++i)
    def.fields[i].access->set(&file.record, sample(def.fields[i], i));
  const std::vector<Value> written = bufferValues(def, &file.record);
  ASSERT_EQ(file.insert(), 0);
  EXPECT_EQ(file.records(), 1);

  for (std::size_t k = 0; k < def.keys.size(); ++k) {
    const KeyDef& key = def.keys[k];
    file.clear();
    for (const KeyComponent& component : key.components)
      def.fields[component.field].access->set(&file.record, written[component.field]);
    ASSERT_EQ(file.fetch(KeyRef<Table>(static_cast<int>(k))), 0) << def.label << " by " << key.name;
    EXPECT_EQ(bufferValues(def, &file.record), written) << def.label << " by " << key.name;
  }
  if (def.keys.empty()) {
    file.clear();
    ASSERT_EQ(file.setFileOrder(), 0);
    ASSERT_EQ(file.next(), 0) << def.label;
    EXPECT_EQ(bufferValues(def, &file.record), written) << def.label;
  }
  EXPECT_EQ(file.close(), 0);
}

struct RoundTripCase {
  const char* label;
  std::function<void()> run;
};

class SuiteTable : public ::testing::TestWithParam<RoundTripCase> {
 protected:
  TempCompany company_{suiteTables()};
};

TEST_P(SuiteTable, RecordComesBackWholeByEveryKey) { GetParam().run(); }

#define VLT_CASE(Label) RoundTripCase{#Label, [] { roundTrip(Label); }}

std::vector<RoundTripCase> roundTripCases() {
  return {VLT_CASE(Systems),  VLT_CASE(USERFILE), VLT_CASE(USERLOG),  VLT_CASE(UserDef),  VLT_CASE(DropList),
          VLT_CASE(Notes),    VLT_CASE(Images),   VLT_CASE(NetUser),  VLT_CASE(GLTrans),  VLT_CASE(GLFISCAL),
          VLT_CASE(GLMaster), VLT_CASE(GLDep),    VLT_CASE(ARInv),    VLT_CASE(ARRCPT),   VLT_CASE(ARINVB), VLT_CASE(ARBATCH), VLT_CASE(ARBATCHR), VLT_CASE(ARRCPTB),
          VLT_CASE(ARCust),   VLT_CASE(ARTCODE),  VLT_CASE(APBATCH),  VLT_CASE(APInv),    VLT_CASE(APINVPMT),
          VLT_CASE(APDETAIL), VLT_CASE(APDETPMT), VLT_CASE(APINVB),   VLT_CASE(APDETB),   VLT_CASE(APVendor), VLT_CASE(APLimits), VLT_CASE(ARLIMITS),
          VLT_CASE(POMaster), VLT_CASE(PODetail), VLT_CASE(INMaster), VLT_CASE(INVendor), VLT_CASE(INAsmbly), VLT_CASE(INCNVRT), VLT_CASE(PRBATCH),
          VLT_CASE(PRTIMHD),  VLT_CASE(PRTIMDET), VLT_CASE(PRDETAIL), VLT_CASE(PRTRANS),  VLT_CASE(PREmp),
          VLT_CASE(PRCERT),   VLT_CASE(PRLOCAL),  VLT_CASE(PRSTATE),  VLT_CASE(PRUnTabl), VLT_CASE(PRUnDet),
          VLT_CASE(PRWC),     VLT_CASE(PRLIAB),   VLT_CASE(PRFringe), VLT_CASE(PRDed),    VLT_CASE(PRUNHD),
          VLT_CASE(EQHeader)};
}

#undef VLT_CASE

INSTANTIATE_TEST_SUITE_P(Tables, SuiteTable, ::testing::ValuesIn(roundTripCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SuiteTables, EveryTableOfTheFamiliesIsRoundTripped) {
  std::set<std::string> declared, tested;
  for (const TableDef* table : suiteTables()) declared.insert(table->label);
  for (const RoundTripCase& c : roundTripCases()) tested.insert(c.label);
  EXPECT_EQ(tested, declared);
}

TEST(SuiteTables, AllTablesListsEveryTableOnceAndCanCreateThemAll) {
  const auto& all = allTables();
  std::set<std::string> labels;
  for (const TableDef* table : all) EXPECT_TRUE(labels.insert(table->label).second) << table->label;
  for (const auto* family : {&jcTables(), &sysTables(), &glTables(), &arTables(), &apTables(), &poTables(),
                             &inTables(), &prTables(), &eqTables()})
    for (const TableDef* table : *family) EXPECT_TRUE(labels.count(table->label)) << table->label;
  EXPECT_EQ(all.size(), jcTables().size() + suiteTables().size());
  TempCompany company(all);  // throws when a table cannot be created
}

class SuiteKeyOrder : public ::testing::Test {
 protected:
  TempCompany company_{suiteTables()};
};

// The cut-off of "to date" figures walks the periods downwards from the last
// period of a range.
TEST_F(SuiteKeyOrder, FiscalPeriodsDownFromAGivenPeriod) {
  ASSERT_EQ(GLFISCAL.open(), 0);
  for (int period : {1, 3, 2, 5}) {
    GLFISCAL.clear();
    GLF.FISCALPERIOD = vlt::Decimal(period);
    ASSERT_EQ(GLFISCAL.insert(), 0);
  }
  GLFISCAL.clear();
  GLF.FISCALPERIOD = vlt::Decimal(4);
  ASSERT_EQ(GLFISCAL.setFrom(GLFISCALFile::KEYFISCALPERIODDOWN), 0);
  std::vector<long long> periods;
  while (GLFISCAL.next() == 0) periods.push_back(GLF.FISCALPERIOD.value().toInt64());
  EXPECT_EQ(periods, (std::vector<long long>{3, 2, 1}));

  GLFISCAL.clear();
  ASSERT_EQ(GLFISCAL.set(GLFISCALFile::KEYFISCALPERIODUP), 0);
  periods.clear();
  while (GLFISCAL.next() == 0) periods.push_back(GLF.FISCALPERIOD.value().toInt64());
  EXPECT_EQ(periods, (std::vector<long long>{1, 2, 3, 5}));
}

// A budget line's ledger lines are read from its record ID for as long as the
// subsidiary code matches; the dated key gives them in date order.
TEST_F(SuiteKeyOrder, LedgerLinesOfOneBudgetLine) {
  const std::string line = "J1        100       L   ";  // job, code, type and group at full width
  const std::string other = "J1        100       M   ";
  ASSERT_EQ(GLTrans.open(), 0);
  struct Row {
    std::string code;
    int date;
  };
  for (const Row& row : {Row{line, 300}, Row{other, 100}, Row{line, 100}, Row{line, 200}}) {
    GLTrans.clear();
    GLT.SubsidiaryCode = row.code;
    GLT.TransDate = row.date;
    ASSERT_EQ(GLTrans.insert(), 0);
  }
  auto walk = [&](KeyRef<GLTransTable> key) {
    GLTrans.clear();
    GLT.SubsidiaryCode = line;
    EXPECT_EQ(GLTrans.setFrom(key), 0);
    std::vector<int> dates;
    while (GLTrans.next() == 0 && GLT.SubsidiaryCode == line) dates.push_back(GLT.TransDate);
    return dates;
  };
  EXPECT_EQ(walk(GLTransFile::KEYSUBSIDIARYCODE), (std::vector<int>{300, 100, 200}));
  EXPECT_EQ(walk(GLTransFile::KEYSUBSIDIARYDATE), (std::vector<int>{100, 200, 300}));
}

// Payables distribution lines of one job and budget line.
TEST_F(SuiteKeyOrder, PayablesLinesByJobAndEntryMask) {
  ASSERT_EQ(APDETAIL.open(), 0);
  struct Row {
    const char* job;
    const char* mask;
    long long cents;
  };
  for (const Row& row :
       {Row{"J1", "100L", 100}, Row{"J1", "100M", 200}, Row{"J2", "100L", 400}, Row{"J1", "100L", 800}}) {
    APDETAIL.clear();
    APD.DetailType = "Job";
    APD.JobID = row.job;
    APD.CostCode = row.mask;
    APD.Amount = vlt::Decimal::fromUnits(row.cents, 2);
    ASSERT_EQ(APDETAIL.insert(), 0);
  }
  APDETAIL.clear();
  APD.JobID = "J1";
  APD.CostCode = "100L";
  ASSERT_EQ(APDETAIL.setFrom(APDETAILFile::KEYJOBCODETYPE), 0);
  vlt::Decimal total;
  while (APDETAIL.next() == 0 && APD.JobID == "J1" && APD.CostCode == "100L") total += APD.Amount;
  EXPECT_EQ(total, vlt::Decimal::fromUnits(900, 2));
}

// One vendor row per item and vendor; the item's rows come together.
TEST_F(SuiteKeyOrder, ItemVendorIsUnique) {
  ASSERT_EQ(INVendor.open(), 0);
  for (auto [item, vendor] : {std::pair{"PIPE", 7u}, std::pair{"PIPE", 9u}, std::pair{"BOLT", 7u}}) {
    INVendor.clear();
    INV.ItemID = item;
    INV.VendorID = vendor;
    ASSERT_EQ(INVendor.insert(), 0);
  }
  INVendor.clear();
  INV.ItemID = "PIPE";
  INV.VendorID = 9;
  EXPECT_EQ(INVendor.insert(), 40);

  INVendor.clear();
  INV.ItemID = "PIPE";
  ASSERT_EQ(INVendor.setFrom(INVendorFile::KeyItemID), 0);
  std::vector<unsigned> vendors;
  while (INVendor.next() == 0 && INV.ItemID == "PIPE") vendors.push_back(INV.VendorID);
  EXPECT_EQ(vendors, (std::vector<unsigned>{7, 9}));
}

// Employees by name, whatever the case they were typed in.
TEST_F(SuiteKeyOrder, EmployeesByNameIgnoringCase) {
  ASSERT_EQ(PREmp.open(), 0);
  for (const char* last : {"baker", "Adams", "ADAMS", "Carter"}) {
    PREmp.clear();
    PRE.LastName = last;
    ASSERT_EQ(PREmp.insert(), 0) << last;  // numbered by the employee key
  }
  ASSERT_EQ(PREmp.set(PREmpFile::KEYEMPLOYEENAME), 0);
  std::vector<std::string> names;
  while (PREmp.next() == 0) names.push_back(PRE.LastName.str());
  EXPECT_EQ(names, (std::vector<std::string>{"Adams", "ADAMS", "baker", "Carter"}));
}

}  // namespace
}  // namespace vlt::test::suite_tables
