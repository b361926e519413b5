/*
 * Checks how a file manager answers when the stored table and its declaration disagree, and what a
 * read does with a stored value that its field cannot hold. The tests set up a temporary company,
 * change its store through a second declaration of the same table or through plain SQL, and then
 * look at the code that open() returns. A missing index is cured by buildKeys() followed by
 * another open(), while a column of another type is refused. The last test needs no store and only
 * builds declarations.
 */
#include <sqlite3.h>

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "support/temp_company.h"
#include "test_tables.h"

namespace vlt::test {
namespace {

// Direct access to the company's store, to damage it the way a crash or an
// older program would.
void execute(const TempCompany& company, const std::string& sql) {
  // Uses a connection of its own, closed again before the test goes on, so the change bypasses the
  // file managers and their checks. sqlite3_exec runs several statements parted by semicolons,
  // which the index test relies on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((company.folder() / "company.db").c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  // The message is set only on an error, and sqlite3_free accepts null.
  sqlite3_free(message);
  sqlite3_close(db);
}

struct Row {
  std::string code;
  int count;
};

TEST(Schema, MissingTableIsCreatedOnAnEmptyFolderAndExtendedWhenTheDeclarationGrows) {
  TempCompany company;
  // Opening does not create a missing table. It returns 2 and leaves the file closed until
  // create() and a second open().
  EXPECT_EQ(v1::TGrow.open(), 2);
  EXPECT_EQ(vlt::errorText(), "File Not Found");
  EXPECT_FALSE(v1::TGrow.isOpen());
  ASSERT_EQ(v1::TGrow.create(), 0);
  ASSERT_EQ(v1::TGrow.open(), 0);
  v1::TG.Code = "A";
  v1::TG.Count = 3;
  ASSERT_EQ(v1::TGrow.insert(), 0);
  ASSERT_EQ(v1::TGrow.close(), 0);

  // The second declaration adds two fields and a key: the columns are added
  // at once, the new key asks for its index to be built.
  EXPECT_EQ(v2::TGrow.open(), 46);
  EXPECT_EQ(vlt::errorText(), "Keys Need Rebuilding");
  // The open that returned 46 did not finish, so the keys are built first and the table is opened
  // again.
  ASSERT_EQ(v2::TGrow.buildKeys(), 0);
  ASSERT_EQ(v2::TGrow.open(), 0);
  v2::TG.Code = "A";
  ASSERT_EQ(v2::TGrow.fetch(v2::TGrowFile::KEYCODE), 0);
  // Row A was written before the new columns existed. It keeps its count of 3 and reads back with
  // a zero budget and an empty title.
  EXPECT_EQ(v2::TG.Count, 3);
  EXPECT_TRUE(v2::TG.Budget.value().isZero());
  EXPECT_TRUE(v2::TG.Title.empty());
  v2::TGrow.clear();
  v2::TG.Code = "B";
  v2::TG.Title = "Second";
  ASSERT_EQ(v2::TGrow.insert(), 0);
  v2::TGrow.clear();
  // Stored as "Second" and looked up as "SECOND": the title key ignores case.
  v2::TG.Title = "SECOND";
  ASSERT_EQ(v2::TGrow.fetch(v2::TGrowFile::KEYTITLE), 0);
  EXPECT_EQ(v2::TG.Code.str(), "B");

  // The first declaration still opens the extended table and keeps working,
  // with statements of its own though the table's name is the same.
  ASSERT_EQ(v1::TGrow.open(), 0);
  EXPECT_EQ(v1::TGrow.records(), 2);
  v1::TG.Code = "A";
  ASSERT_EQ(v1::TGrow.fetch(v1::TGrowFile::KEYCODE), 0);
  EXPECT_EQ(v1::TG.Count, 3);
  // Both declarations work on one row through separate buffers. The count of 4 written through the
  // first must come back when the second fetches row A again.
  v1::TG.Count = 4;
  ASSERT_EQ(v1::TGrow.update(), 0);
  v2::TG.Code = "A";
  ASSERT_EQ(v2::TGrow.fetch(v2::TGrowFile::KEYCODE), 0);
  EXPECT_EQ(v2::TG.Count, 4);
}

TEST(Schema, DroppedIndexGives46UntilTheKeysAreRebuilt) {
  TempCompany company({&TJobTable::def()});
  ASSERT_EQ(TJob.open(), 0);
  TJ.JobID = "J1";
  ASSERT_EQ(TJob.insert(), 0);
  ASSERT_EQ(TJob.close(), 0);
  execute(company, "DROP INDEX \"TJob_KEYNAME\"");
  EXPECT_EQ(TJob.open(), 46);
  EXPECT_FALSE(TJob.isOpen());
  // Rebuilding works on a file that is not open, and the row inserted before the index was dropped
  // is still counted afterwards.
  ASSERT_EQ(TJob.buildKeys(), 0);
  ASSERT_EQ(TJob.open(), 0);
  EXPECT_EQ(TJob.records(), 1);
}

TEST(Schema, IndexThatNoLongerMatchesItsKeyGives46AndIsRebuilt) {
  TempCompany company({&TJobTable::def()});
  // An index of the right name whose components differ from the key: an
  // older declaration of the key, or damage.
  execute(company, "DROP INDEX \"TJob_KEYSTATUS\"; CREATE INDEX \"TJob_KEYSTATUS\" ON \"TJob\"(\"Status\")");
  // The index exists under the right name, so a check of names alone would let this open pass. Its
  // components are compared with the key as well.
  EXPECT_EQ(TJob.open(), 46);
  ASSERT_EQ(TJob.buildKeys(), 0);
  EXPECT_EQ(TJob.open(), 0);
}

TEST(Schema, StoredColumnOfAnotherTypeGives47) {
  TempCompany company({&v1::TGrowTable::def()});
  // Unlike added fields, which open() adds by itself, a changed column type is refused and the
  // file stays closed.
  EXPECT_EQ(v3::TGrow.open(), 47);
  EXPECT_EQ(vlt::errorText(), "Invalid Record Declaration");
  EXPECT_EQ(vlt::errorFile(), "TGrow");
  EXPECT_FALSE(v3::TGrow.isOpen());
}

// A value put in the store from outside that its field cannot take: the
// read names the table, the record and the field, never wraps the value
// into another, and leaves no half-read record for an update to write.
struct OutOfRangeCase {
  const char* name;
  // Placed after SET in an UPDATE of record J2.
  const char* assignment;
  // The end of the expected message, following the table and the record.
  const char* named;
};

class StoredOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(StoredOutOfRange, IsNamedAndTheWalkGoesOn) {
  TempCompany company({&TJobTable::def()});
  ASSERT_EQ(TJob.open(), 0);
  for (const char* id : {"J1", "J2", "J3"}) {
    TJob.clear();
    TJ.JobID = id;
    TJ.Status = 1;
    ASSERT_EQ(TJob.insert(), 0);
  }
  // Only J2 is damaged. J1 before it and J3 after it show that the walk works on both sides.
  execute(company, std::string("UPDATE TJob SET ") + GetParam().assignment + " WHERE JobID = 'J2'");

  ASSERT_EQ(TJob.set(TJobFile::KEYJOBID), 0);
  ASSERT_EQ(TJob.next(), 0);
  EXPECT_EQ(TJ.JobID.str(), "J1");
  try {
    (void)TJob.next();
    ADD_FAILURE() << "the damaged record was read";
  } catch (const data::StoredValueOutOfRange& damage) {
    EXPECT_EQ(std::string(damage.what()),
              std::string("the company's database holds a value out of range: table TJob, record JobID \"J2\", ") +
                  GetParam().named);
  }
  // The failed read leaves an empty buffer and no current record, so the update is refused instead
  // of writing over J2.
  EXPECT_TRUE(TJ.JobID.empty());
  EXPECT_EQ(TJob.update(), vlt::err::RecordNotAvailable);
  // The position has moved past J2 despite the exception, so the next read gives J3 and does not
  // meet the damage again.
  ASSERT_EQ(TJob.next(), 0);
  EXPECT_EQ(TJ.JobID.str(), "J3");
  ASSERT_EQ(TJob.close(), 0);
}

// Each value lies outside its field's range and would turn into a plausible one if it were cut to
// size: 300 as a byte becomes 44, -1 becomes 255, and 4294967296 in 32 bits becomes 0. The decimal
// is stored in hundredths, so 100000000000000000 means 16 digits before the point where
// DECIMAL(15,2) has room for 13.
INSTANTIATE_TEST_SUITE_P(
    Fields, StoredOutOfRange,
    ::testing::Values(
        OutOfRangeCase{"ByteAbove255", "Status = 300", "field Status holds 300, which does not fit its BYTE"},
        OutOfRangeCase{"NegativeByte", "Status = -1", "field Status holds -1, which does not fit its BYTE"},
        OutOfRangeCase{"DecimalWiderThanItsDigits", "Contract = 100000000000000000",
                       "field Contract holds 1000000000000000.00, which does not fit its DECIMAL(15,2)"},
        OutOfRangeCase{"DateBeyondAnyDay", "Started = 4294967296",
                       "field Started holds 4294967296, which does not fit its date or time"},
        OutOfRangeCase{"DateBelowAnyDay", "Started = -4294967296",
                       "field Started holds -4294967296, which does not fit its date or time"}),
    [](const ::testing::TestParamInfo<OutOfRangeCase>& info) { return std::string(info.param.name); });

TEST(Schema, BuildKeysOfAMissingTableGives2) {
  TempCompany company;
  // Building keys does not create the table either; it gives the same code as opening a missing
  // one.
  EXPECT_EQ(TJob.buildKeys(), 2);
}

TEST(Schema, CreateKeepsTheRowsOfATableThatExists) {
  TempCompany company({&TJobTable::def()});
  ASSERT_EQ(TJob.open(), 0);
  TJ.JobID = "J1";
  ASSERT_EQ(TJob.insert(), 0);
  // Called on an existing table, create() reports success and leaves J1 in place.
  EXPECT_EQ(TJob.create(), 0);
  EXPECT_EQ(TJob.records(), 1);
}

TEST(Schema, ExtendingATableLockedByAnotherWriterGives32) {
  TempCompany company({&v1::TGrowTable::def()});
  Transaction writer(std::chrono::seconds(1));
  ASSERT_EQ(writer.begin(), 0);
  // Starts at a value that no expected result uses, and is read only after the join.
  int code = -1;
  std::thread other([&] {
    vlt::data::ThreadCompany bound(company.company());
    vlt::data::setWriteTimeout(std::chrono::milliseconds(100));
    // The second declaration has columns to add, so this open must write. The transaction above
    // holds the store, and after a wait of about 100 ms the open gives up with 32.
    code = v2::TGrow.open();
  });
  other.join();
  EXPECT_EQ(code, 32);
  ASSERT_EQ(writer.commit(), 0);
}

TEST(Schema, StoreThatCannotBeOpenedGives90WithTheDriversMessage) {
  vlt::data::ThreadCompany bound(vlt::data::Company("/nonexistent/folder/for/sure"));
  // Binding the thread to a folder that does not exist raises nothing here; the first open reports
  // it, and the driver's text must name the folder.
  EXPECT_EQ(TJob.open(), 90);
  EXPECT_FALSE(vlt::fileErrorCode().empty());
  EXPECT_NE(vlt::fileError().find("/nonexistent/folder/for/sure"), std::string::npos);
}

TEST(Schema, BadDeclarationsThrowWhenBuilt) {
  struct Record {
    vlt::Text<5> Code;
    std::int32_t Number = 0;
    double Rate = 0;
    vlt::DecimalField<31, 15> Wide;
  };
  using Builder = vlt::data::TableBuilder<Record>;
  using namespace vlt::data::key_options;
  // Returns a fresh builder on each call, so no case below inherits a key or field from the one
  // before.
  auto base = [] {
    return Builder("T", "T")
        .field("Code", &Record::Code)
        .field("Number", &Record::Number)
        .field("Rate", &Record::Rate)
        .field("Wide", &Record::Wide);
  };
  // The accepted form comes first and shows that the four fields are valid in themselves, so the
  // throws below come from what each case adds.
  EXPECT_NO_THROW(base().key("K", "Code,-Number", Unique | AutoNumber).build());
  EXPECT_THROW(base().key("K", "Code,Missing", Unique).build(), std::logic_error);
  EXPECT_THROW(base().key("K", "", Unique).build(), std::logic_error);
  EXPECT_THROW(base().key("K", "Code,Code", Unique).build(), std::logic_error);
  // Key names that differ only in case count as the same name, as do the field names in the last
  // case.
  EXPECT_THROW(base().key("K", "Code", Unique).key("k", "Number", Unique).build(), std::logic_error);
  EXPECT_THROW(base().key("A", "Number", AutoNumber).key("B", "Code,Number", AutoNumber).build(), std::logic_error);
  EXPECT_THROW(base().key("A", "Rate", AutoNumber).build(), std::logic_error);
  // Wide is accepted as a plain field in the cases above but not as a component of a key.
  EXPECT_THROW(base().key("A", "Code,Wide", Unique).build(), std::logic_error);
  EXPECT_THROW(base().field("code", &Record::Code).build(), std::logic_error);
}

}  // namespace
}  // namespace vlt::test
