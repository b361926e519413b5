// The job-cost tables: each one is created in a fresh company, takes a record
// through its file manager (numbered on insert where the table numbers its
// rows) and gives it back whole by every unique key and through its second
// buffer; the declared fields cover the suite's record layouts; and the key
// orders that the engine, the job form and the reports walk.
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/data/tables/jc.h"
#include "../record_values.h"
#include "support/temp_company.h"

namespace vlt::test::jc_tables {
namespace {

using namespace vlt::tables;

// A value for the field at `index` that no other field of the record shares
// and that fills the field: text at full width, decimals with every digit
// used and a sign, unsigned integers beyond the signed range, so a width, a
// place or a sign the store loses shows.
Value fullValue(const FieldDef& field, std::size_t index) {
  const auto n = static_cast<std::int64_t>(index);
  switch (field.kind) {
    case FieldKind::String: {
      std::string text = fmt::format("{}{}", char('a' + index % 26), index);
      text.resize(static_cast<std::size_t>(field.width), '-');
      return text;
    }
    case FieldKind::Decimal: {  // as units at the field's places
      std::int64_t tens = 1;
      for (int d = 0; d < field.width; ++d) tens *= 10;
      return -(tens - 1 - n);
    }
    case FieldKind::Real:
      return -static_cast<double>(n) - 0.25;
    case FieldKind::Date:
      return std::int64_t{80000 + n};
    case FieldKind::Byte:
      return std::int64_t{200 + n % 50};
    case FieldKind::Short:
      return std::int64_t{-30000 + n};
    case FieldKind::UShort:
      return std::int64_t{65000 + n};
    case FieldKind::Long:
      return std::int64_t{-2000000000 + n};
    case FieldKind::ULong:
      return std::int64_t{4000000000 + n};
    default:
      ADD_FAILURE() << field.name << ": a column type the job-cost tables do not use";
      return {};
  }
}

// Fills every field (the auto-numbered one with 0), inserts, and reads the
// record back by each unique key through the file manager and, when the
// table has a second buffer, through that one too.
template <class Table>
void roundTrip(vlt::data::File<Table>& file, std::type_identity_t<vlt::data::File<Table>>* alias = nullptr) {
  const TableDef& def = Table::def();
  ASSERT_EQ(file.open(), 0);
  file.clear();
  for (std::size_t i = 0; i < def.fields.size(); ++i) def.fields[i].access->set(&file.record, fullValue(def.fields[i], i));
  const int numbered = def.autoNumberKey();
  const int numberField = numbered < 0 ? -1 : def.keys[numbered].components.back().field;
  if (numberField >= 0) def.fields[numberField].access->set(&file.record, std::int64_t{0});
  ASSERT_EQ(file.insert(), 0) << def.label;
  if (numberField >= 0) {
    EXPECT_EQ(def.fields[numberField].access->get(&file.record), Value{std::int64_t{1}}) << def.label;
  }
  const std::vector<Value> written = bufferValues(def, &file.record);

  std::vector<vlt::data::File<Table>*> readers{&file};
  if (alias) {
    ASSERT_EQ(alias->open(), 0);
    readers.push_back(alias);
  }
  int uniqueKeys = 0;
  for (std::size_t k = 0; k < def.keys.size(); ++k) {
    const KeyDef& key = def.keys[k];
    if (!key.unique) continue;
    ++uniqueKeys;
    for (auto* reader : readers) {
      reader->clear();
      for (const KeyComponent& component : key.components)
        def.fields[component.field].access->set(&reader->record, written[component.field]);
      ASSERT_EQ(reader->fetch(KeyRef<Table>(static_cast<int>(k))), 0) << reader->name() << " by " << key.name;
      EXPECT_EQ(bufferValues(def, &reader->record), written) << reader->name() << " by " << key.name;
    }
  }
  if (uniqueKeys == 0) {  // read it back in its only key's order
    file.clear();
    ASSERT_EQ(file.set(KeyRef<Table>(0)), 0);
    ASSERT_EQ(file.next(), 0) << def.label;
    EXPECT_EQ(bufferValues(def, &file.record), written) << def.label;
  }
}

struct RoundTripCase {
  const char* label;
  std::function<void()> run;
};

class JCTable : public ::testing::TestWithParam<RoundTripCase> {
 protected:
  TempCompany company_{jcTables()};
};

TEST_P(JCTable, RecordComesBackWholeByEveryUniqueKey) { GetParam().run(); }

#define VLT_CASE(Label) RoundTripCase{#Label, [] { roundTrip(Label); }}
#define VLT_CASE_WITH_ALIAS(Label, Alias) RoundTripCase{#Label, [] { roundTrip(Label, &Alias); }}

std::vector<RoundTripCase> roundTripCases() {
  return {VLT_CASE_WITH_ALIAS(JCHeader, JCHEADERALIAS),
          VLT_CASE(JCEXCEPT),
          VLT_CASE(JCManager),
          VLT_CASE(JCWage),
          VLT_CASE_WITH_ALIAS(JCCost, JCCostAlias),
          VLT_CASE_WITH_ALIAS(JCCode, JCCODEALIAS),
          VLT_CASE(JCCodeLink),
          VLT_CASE(JCPiece),
          RoundTripCase{"JCCOH", [] { roundTrip(Access_JCCOH, &JCCOHAlias); }},
          RoundTripCase{"JCCOD", [] { roundTrip(Access_JCCOD, &JCCODAlias); }},
          VLT_CASE(JCPhase),
          VLT_CASE(JCBillCode),
          VLT_CASE_WITH_ALIAS(JCAct, JCACTALIAS),
          VLT_CASE(JCActLnk),
          VLT_CASE_WITH_ALIAS(JCActPre, JCACTPREALIAS),
          VLT_CASE(JCActCO),
          VLT_CASE(JCLimits),
          VLT_CASE(LIMLIST),
          VLT_CASE(MemLimit)};
}

#undef VLT_CASE
#undef VLT_CASE_WITH_ALIAS

INSTANTIATE_TEST_SUITE_P(Tables, JCTable, ::testing::ValuesIn(roundTripCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(JCTables, EveryTableIsListedOnceAndRoundTripped) {
  std::set<std::string> listed, tested;
  for (const TableDef* table : jcTables()) EXPECT_TRUE(listed.insert(table->label).second) << table->label;
  for (const RoundTripCase& c : roundTripCases()) tested.insert(c.label);
  EXPECT_EQ(tested, listed);
}

// Bytes a field takes in the suite's record: a decimal of d digits packs into
// d / 2 + 1 bytes.
int recordBytes(const TableDef& def) {
  int bytes = 0;
  for (const FieldDef& field : def.fields) {
    switch (field.kind) {
      case FieldKind::String: bytes += field.width; break;
      case FieldKind::Decimal: bytes += field.width / 2 + 1; break;
      case FieldKind::Byte: bytes += 1; break;
      case FieldKind::Short:
      case FieldKind::UShort: bytes += 2; break;
      case FieldKind::Real: bytes += 8; break;
      default: bytes += 4; break;  // LONG, ULONG, DATE
    }
  }
  return bytes;
}

struct LayoutCase {
  const TableDef* def;
  int bytes;  // the suite's record length, less stretches nothing reads or keeps
};

// A field left out, or declared with another width or type than the suite's
// layout, changes the record length.
TEST(JCTables, DeclaredFieldsCoverTheRecordLayouts) {
  const std::vector<LayoutCase> cases = {
      {&JCHeaderTable::def(), 5029},      {&JCPhaseTable::def(), 1424},     {&JCBillCodeTable::def(), 34},
      {&JCCostTable::def(), 3671},        {&JCCodeTable::def(), 318 - 8},   {&JCCodeLinkTable::def(), 57},
      {&JCPieceTable::def(), 54 - 10},    {&JCCOHTable::def(), 2202 - 8},   {&JCCODTable::def(), 1189},
      {&JCActTable::def(), 112},          {&JCActLnkTable::def(), 32},      {&JCActPreTable::def(), 12},
      {&JCActCOTable::def(), 16},         {&LIMLISTTable::def(), 72},       {&JCEXCEPTTable::def(), 74},
  };
  for (const LayoutCase& c : cases) EXPECT_EQ(recordBytes(*c.def), c.bytes) << c.def->label;
}

class JCKeyOrder : public ::testing::Test {
 protected:
  JCKeyOrder() {
    for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
             &JCHeader, &JCCost, &Access_JCCOD, &JCPhase, &JCBillCode, &JCAct, &JCLimits, &LIMLIST})
      EXPECT_EQ(file->open(), 0) << file->name();
  }

  static void addLine(const std::string& job, const std::string& code, const std::string& type,
                      const std::string& group) {
    JCCost.clear();
    JCC.JobID = job;
    JCC.CostCode = code;
    JCC.CostType = type;
    JCC.GroupCode = group;
    JCC.RecordID = JCC.JobID.padded() + JCC.CostCode.padded() + JCC.CostType.padded() + JCC.GroupCode.padded();
    JCC.EntryMask = code + type + group;
    ASSERT_EQ(JCCost.insert(), 0) << job << " " << code << type << group;
  }

  // The entry masks of the job's lines, walked from the job ID on `key`.
  static std::vector<std::string> linesOf(const std::string& job, KeyRef<JCCostTable> key) {
    JCCost.clear();
    JCC.JobID = job;
    EXPECT_EQ(JCCost.setFrom(key), 0);
    std::vector<std::string> masks;
    while (JCCost.next() == 0 && JCC.JobID == job) masks.push_back(JCC.EntryMask.str());
    return masks;
  }

  TempCompany company_{jcTables()};
};

// The job form lists a job's budget lines, and the engine finds one line, by
// job and entry mask; reports in group order walk job, group, then code.
TEST_F(JCKeyOrder, BudgetLinesByJobThenEntryMaskOrGroup) {
  addLine("J2", "100", "L", "");
  addLine("J1", "200", "M", "A");
  addLine("J1", "100", "M", "B");
  addLine("J1", "100", "L", "B");
  addLine("J0", "100", "L", "");
  EXPECT_EQ(linesOf("J1", JCCostFile::KEYJOBCODETYPE), (std::vector<std::string>{"100LB", "100MB", "200MA"}));
  EXPECT_EQ(linesOf("J1", JCCostFile::KEYGROUPCODE), (std::vector<std::string>{"200MA", "100LB", "100MB"}));

  JCCost.clear();
  JCC.JobID = "J1";
  JCC.EntryMask = "100MB";
  ASSERT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0);
  EXPECT_EQ(JCC.RecordID.str(), "J1        100       MB");
}

// Two lines of a job can share an entry mask ("AB" + L + "M" and "ABL" + M);
// both are kept. The record ID at full width tells them apart and is unique.
TEST_F(JCKeyOrder, EntryMaskMayRepeatButRecordIDMayNot) {
  addLine("J1", "AB", "L", "M");
  addLine("J1", "ABL", "M", "");
  EXPECT_EQ(linesOf("J1", JCCostFile::KEYJOBCODETYPE), (std::vector<std::string>{"ABLM", "ABLM"}));

  const std::string recordID = JCC.RecordID.str();
  JCCost.clear();
  JCC.JobID = "J1";
  JCC.RecordID = recordID;
  EXPECT_EQ(JCCost.insert(), 40);
  EXPECT_EQ(JCCost.records(), 2);
}

// Job IDs are unique; the name order ignores case.
TEST_F(JCKeyOrder, JobsUniqueByIDAndListedByNameIgnoringCase) {
  for (auto [id, name] : {std::pair{"J1", "bridge"}, std::pair{"J2", "Annex"}, std::pair{"J3", "Bank"}}) {
    JCHeader.clear();
    JCH.JobID = id;
    JCH.JobName = name;
    ASSERT_EQ(JCHeader.insert(), 0) << id;
  }
  JCHeader.clear();
  JCH.JobID = "J2";
  EXPECT_EQ(JCHeader.insert(), 40);

  ASSERT_EQ(JCHeader.set(JCHeaderFile::KEYJOBNAME), 0);
  std::vector<std::string> names;
  std::set<std::uint32_t> rows;
  while (JCHeader.next() == 0) {
    names.push_back(JCH.JobName.str());
    rows.insert(JCH.RecordID);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Annex", "Bank", "bridge"}));
  EXPECT_EQ(rows, (std::set<std::uint32_t>{1, 2, 3}));  // each job numbered on insert
}

// A job's phases are listed by their position; record numbers run across all
// jobs and stay with a phase when it is moved.
TEST_F(JCKeyOrder, PhasesOfAJobByPosition) {
  struct Phase {
    const char* job;
    std::uint16_t sort;
    const char* description;
  };
  for (const Phase& p : {Phase{"J1", 3, "Roof"}, Phase{"J2", 1, "Other"}, Phase{"J1", 1, "Site"}, Phase{"J1", 2, "Frame"}}) {
    JCPhase.clear();
    JCP.JobID = p.job;
    JCP.SortID = p.sort;
    JCP.Description = p.description;
    ASSERT_EQ(JCPhase.insert(), 0);
  }
  JCPhase.clear();
  JCP.JobID = "J1";
  ASSERT_EQ(JCPhase.setFrom(JCPhaseFile::KEYJOBID), 0);
  std::vector<std::string> phases;
  std::vector<std::uint32_t> records;
  while (JCPhase.next() == 0 && JCP.JobID == "J1") {
    phases.push_back(JCP.Description.str());
    records.push_back(JCP.RecordID);
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"Site", "Frame", "Roof"}));
  EXPECT_EQ(records, (std::vector<std::uint32_t>{3, 4, 1}));
}

// A budget line's link is found by job and entry mask, a phase's links by the
// phase's record number.
TEST_F(JCKeyOrder, PhaseLinksByBudgetLineAndByPhase) {
  struct Link {
    const char* job;
    const char* mask;
    std::uint32_t phase;
  };
  for (const Link& l : {Link{"J1", "100L", 7}, Link{"J1", "200M", 8}, Link{"J1", "300S", 7}, Link{"J2", "100L", 9}}) {
    JCBillCode.clear();
    JCB.JobID = l.job;
    JCB.CostCode = l.mask;
    JCB.JCPRecordID = l.phase;
    ASSERT_EQ(JCBillCode.insert(), 0);
  }
  JCBillCode.clear();
  JCB.JobID = "J2";
  JCB.CostCode = "100L";
  ASSERT_EQ(JCBillCode.fetch(JCBillCodeFile::KEYJOBCODE), 0);
  EXPECT_EQ(JCB.JCPRecordID, 9u);

  JCBillCode.clear();
  JCB.JCPRecordID = 7;
  ASSERT_EQ(JCBillCode.setFrom(JCBillCodeFile::KEYJCPRECORD), 0);
  std::vector<std::string> masks;
  while (JCBillCode.next() == 0 && JCB.JCPRecordID == 7u) masks.push_back(JCB.CostCode.str());
  EXPECT_EQ(masks, (std::vector<std::string>{"100L", "300S"}));
}

// The change-order lines of one budget line: job, then its entry mask.
TEST_F(JCKeyOrder, ChangeOrderLinesOfOneBudgetLine) {
  struct Line {
    const char* job;
    const char* mask;
    long long cents;
  };
  for (const Line& l : {Line{"J1", "100L", 100}, Line{"J1", "100M", 200}, Line{"J2", "100L", 400}, Line{"J1", "100L", 800}}) {
    Access_JCCOD.clear();
    JCCOD.JobID = l.job;
    JCCOD.CostCode = l.mask;
    JCCOD.BudgetRevisionAmt = vlt::Decimal::fromUnits(l.cents, 2);
    ASSERT_EQ(Access_JCCOD.insert(), 0);
  }
  Access_JCCOD.clear();
  JCCOD.JobID = "J1";
  JCCOD.CostCode = "100L";
  ASSERT_EQ(Access_JCCOD.setFrom(JCCODFile::KEYJOBCOSTCODE), 0);
  std::vector<std::uint32_t> lines;
  while (Access_JCCOD.next() == 0 && JCCOD.JobID == "J1" && JCCOD.CostCode == "100L")
    lines.push_back(JCCOD.CODID);
  EXPECT_EQ(lines, (std::vector<std::uint32_t>{1, 4}));
}

// Activity numbers are one sequence for the whole table, whatever the job.
TEST_F(JCKeyOrder, ActivitiesNumberedAcrossJobs) {
  std::vector<std::uint32_t> ids;
  for (const char* job : {"J1", "J2", "J1"}) {
    JCAct.clear();
    JCA.JobID = job;
    ASSERT_EQ(JCAct.insert(), 0);
    ids.push_back(JCA.ActivityID);
  }
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3}));
}

// The definitions of one kind, by title; and a definition's list rows, which
// readers take from (owner, limit ID, type) while those match.
TEST_F(JCKeyOrder, DefinitionsOfAKindAndTheirListRows) {
  for (auto [kind, title] : {std::pair{"Analysis Report", "WIP"}, std::pair{"Summary Report", "All"},
                             std::pair{"Analysis Report", "Budget"}}) {
    JCLimits.clear();
    JCL.REPORT = kind;
    JCL.ReportTitle = title;
    ASSERT_EQ(JCLimits.insert(), 0);
  }
  JCLimits.clear();
  JCL.REPORT = "Analysis Report";
  ASSERT_EQ(JCLimits.setFrom(JCLimitsFile::KEYREPORT), 0);
  std::vector<std::string> titles;
  while (JCLimits.next() == 0 && JCL.REPORT == "Analysis Report") titles.push_back(JCL.ReportTitle.str());
  EXPECT_EQ(titles, (std::vector<std::string>{"Budget", "WIP"}));

  struct Row {
    int limit;
    const char* type;
    const char* value;
  };
  for (const Row& r : {Row{3, "JobID", "J9"}, Row{1, "JobID", "J2"}, Row{3, "CostCode", "100"}, Row{3, "JobID", "J1"}}) {
    LIMLIST.clear();
    LL.TableName = "JCLimits";
    LL.LimitID = r.limit;
    LL.LimitType = r.type;
    LL.StringValue = r.value;
    ASSERT_EQ(LIMLIST.insert(), 0);
  }
  LIMLIST.clear();
  LL.TableName = "JCLimits";
  LL.LimitID = 3;
  LL.LimitType = "JobID";
  ASSERT_EQ(LIMLIST.setFrom(LIMLISTFile::KEYLIMIT), 0);
  std::vector<std::string> jobs;
  while (LIMLIST.next() == 0 && LL.TableName == "JCLimits" && LL.LimitID == 3 && LL.LimitType == "JobID")
    jobs.push_back(LL.StringValue.str());
  EXPECT_EQ(jobs, (std::vector<std::string>{"J9", "J1"}));

  LIMLIST.clear();
  LL.TableName = "JCLimits";
  LL.LimitID = 3;
  LL.LimitType = "JobID";
  LL.StringValue = "J2";  // a row of another definition
  EXPECT_EQ(LIMLIST.fetch(LIMLISTFile::KEYSTRING), 35);
  LL.StringValue = "J1";
  EXPECT_EQ(LIMLIST.fetch(LIMLISTFile::KEYSTRING), 0);
}

}  // namespace
}  // namespace vlt::test::jc_tables
