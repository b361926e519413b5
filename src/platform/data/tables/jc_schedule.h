// A job's critical-path schedule: its activities (JCAct), the links of an
// activity to budget lines of the same job (JCActLnk), the prerequisite
// relations between activities (JCActPre) and the delays that change-order
// detail lines add to activities (JCActCO). Second buffers JCACTALIAS (JCA1)
// and JCACTPREALIAS (JCAP1) let a procedure walk a table while it holds a
// record of it.
//
// Every table is numbered on insert by its record key; an activity's number
// is one sequence for the whole table, not per job.
#pragma once

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

// Reserved64 holds two fields of the suite that scheduling neither reads nor
// writes; they are kept as stored and copied with the activity.
#define VLT_JCACT_FIELDS(FIELD)        \
  FIELD(ActivityID, ULONG)             \
  FIELD(Description, STRING<50>)       \
  FIELD(JobID, STRING<10>)             \
  FIELD(Reserved64, STRING<8>)         \
  FIELD(OriginalDuration, ULONG)       \
  FIELD(DurationAdjustment, LONG)      \
  FIELD(CurrentDuration, ULONG)        \
  FIELD(Sort, ULONG)                   \
  FIELD(Number, STRING<20>)            \
  FIELD(TempSort, LONG)

#define VLT_JCACT_KEYS(KEY)                                  \
  KEY(KEYACTIVITYID, "ActivityID", Unique | AutoNumber)      \
  KEY(KEYJOBID, "JobID", Duplicates)                         \
  KEY(KEYJOBSORT, "JobID,TempSort", Duplicates)              \
  KEY(KEYSORT, "Sort", Duplicates)                           \
  KEY(KEYTEMPSORT, "TempSort", Duplicates)

VLT_TABLE(JCAct, JCA, VLT_JCACT_FIELDS, VLT_JCACT_KEYS)
VLT_ALIAS(JCACTALIAS, JCA1, JCAct)

#define VLT_JCACTLNK_FIELDS(FIELD) \
  FIELD(RecordID, ULONG)           \
  FIELD(JobID, STRING<10>)         \
  FIELD(CostCode, STRING<14>)      \
  FIELD(ActivityID, ULONG)

// CostCode is the budget line's entry mask: KEYJOBCOSTCODE gives the links of
// a job, or of one budget line.
#define VLT_JCACTLNK_KEYS(KEY)                               \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)          \
  KEY(KEYACTIVITYID, "ActivityID", Duplicates)               \
  KEY(KEYJOBCOSTCODE, "JobID,CostCode", Duplicates)

VLT_TABLE(JCActLnk, JCAL, VLT_JCACTLNK_FIELDS, VLT_JCACTLNK_KEYS)

#define VLT_JCACTPRE_FIELDS(FIELD) \
  FIELD(RecordID, ULONG)           \
  FIELD(ActivityID, ULONG)         \
  FIELD(PrerequisiteID, ULONG)

// The same prerequisite may be listed twice for one activity.
#define VLT_JCACTPRE_KEYS(KEY)                               \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)          \
  KEY(KEYACTIVITY, "ActivityID", Duplicates)                 \
  KEY(KEYPREREQUISITE, "PrerequisiteID", Duplicates)

VLT_TABLE(JCActPre, JCAP, VLT_JCACTPRE_FIELDS, VLT_JCACTPRE_KEYS)
VLT_ALIAS(JCACTPREALIAS, JCAP1, JCActPre)

#define VLT_JCACTCO_FIELDS(FIELD) \
  FIELD(RecordID, ULONG)          \
  FIELD(CODID, ULONG)             \
  FIELD(ActivityID, ULONG)        \
  FIELD(Delay, LONG)

#define VLT_JCACTCO_KEYS(KEY)                                \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)          \
  KEY(KEYACTIVITYID, "ActivityID", Duplicates)               \
  KEY(KEYCODID, "CODID", Duplicates)                         \
  KEY(KEYCOACT, "CODID,ActivityID", Duplicates)

VLT_TABLE(JCActCO, JCAC, VLT_JCACTCO_FIELDS, VLT_JCACTCO_KEYS)

}  // namespace vlt::tables
