// Small tables for the data layer's own tests: jobs with case-insensitive and
// descending keys and an alias, lines with an auto-numbered key under the job,
// and three versions of one table to exercise schema growth and mismatches.
#pragma once

#include "platform/data/declare.h"

namespace vlt::test {

using namespace vlt::data;

#define TEST_TJOB_FIELDS(FIELD)  \
  FIELD(JobID, STRING<10>)       \
  FIELD(Name, STRING<30>)        \
  FIELD(Contract, DECIMAL<15, 2>) \
  FIELD(Status, BYTE)            \
  FIELD(Started, DATE)
#define TEST_TJOB_KEYS(KEY)                         \
  KEY(KEYJOBID, "JobID", Unique | NoCase)           \
  KEY(KEYNAME, "Name", Duplicates | NoCase)         \
  KEY(KEYSTATUS, "Status,-Contract", Duplicates)
VLT_TABLE(TJob, TJ, TEST_TJOB_FIELDS, TEST_TJOB_KEYS)
VLT_ALIAS(TJOBALIAS, TJ1, TJob)

#define TEST_TLINE_FIELDS(FIELD)  \
  FIELD(JobID, STRING<10>)        \
  FIELD(LineNo, LONG)             \
  FIELD(Code, STRING<10>)         \
  FIELD(Amount, DECIMAL<15, 2>)   \
  FIELD(Units, DECIMAL<31, 15>)   \
  FIELD(Rate, REAL)               \
  FIELD(PostDate, DATE)           \
  FIELD(PostTime, TIME)           \
  FIELD(Posted, BYTE)             \
  FIELD(Notes, MEMO)              \
  FIELD(Data, BLOB)
#define TEST_TLINE_KEYS(KEY)                                \
  KEY(KEYJOBLINE, "JobID,LineNo", Unique | AutoNumber)      \
  KEY(KEYCODE, "Code", Duplicates | NoCase)                 \
  KEY(KEYJOBDATE, "JobID,-PostDate", Duplicates)
VLT_TABLE(TLine, TL, TEST_TLINE_FIELDS, TEST_TLINE_KEYS)

// One table, three declarations: the first as it was made, the second with a
// field added, the third with a field whose type changed.
namespace v1 {
#define TEST_TGROW1_FIELDS(FIELD) \
  FIELD(Code, STRING<5>)          \
  FIELD(Count, LONG)
#define TEST_TGROW1_KEYS(KEY) KEY(KEYCODE, "Code", Unique)
VLT_TABLE(TGrow, TG, TEST_TGROW1_FIELDS, TEST_TGROW1_KEYS)
}  // namespace v1
namespace v2 {
#define TEST_TGROW2_FIELDS(FIELD) \
  FIELD(Code, STRING<5>)          \
  FIELD(Count, LONG)              \
  FIELD(Budget, DECIMAL<15, 2>)   \
  FIELD(Title, STRING<20>)
#define TEST_TGROW2_KEYS(KEY) \
  KEY(KEYCODE, "Code", Unique)  \
  KEY(KEYTITLE, "Title", Duplicates | NoCase)
VLT_TABLE(TGrow, TG, TEST_TGROW2_FIELDS, TEST_TGROW2_KEYS)
}  // namespace v2
namespace v3 {
#define TEST_TGROW3_FIELDS(FIELD) \
  FIELD(Code, STRING<5>)          \
  FIELD(Count, STRING<8>)
#define TEST_TGROW3_KEYS(KEY) KEY(KEYCODE, "Code", Unique)
VLT_TABLE(TGrow, TG, TEST_TGROW3_FIELDS, TEST_TGROW3_KEYS)
}  // namespace v3

}  // namespace vlt::test
