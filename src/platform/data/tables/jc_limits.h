// Saved definitions: JCLimits (one saved report definition, import source or
// window setting, of the kind named in JCL.REPORT), its list-type limits
// (LIMLIST: the jobs, customers or codes of a "List" choice and the
// user-defined filters) and users' favourite definitions (MemLimit).
//
// One JCLimits row type serves every kind; a field means what the window of
// its kind labels it, and the names below are those of the analysis
// definition. A new definition is numbered on insert (JCL.LimitID).
#pragma once

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

// Letter options (ANALYSISTYPE, PRINTORDER, ORIENTATION, KindFlag) are single
// bytes holding a character code, as the suite stores them.
#define VLT_JCLIMITS_FIELDS(FIELD)                     \
  FIELD(LimitID, ULONG)                                \
  FIELD(USERID, STRING<10>)                            \
  FIELD(REPORT, STRING<30>)                            \
  FIELD(ReportTitle, STRING<40>)                       \
  FIELD(MODIFYDATE, DATE)                              \
  FIELD(SELECTEDFP, BYTE)                              \
  FIELD(FPFROM, DECIMAL<5, 0>)                         \
  FIELD(FPTO, DECIMAL<5, 0>)                           \
  FIELD(SELECTEDJOURNALS, BYTE)                        \
  FIELD(JOURNALFROM, DECIMAL<7, 0>)                    \
  FIELD(JOURNALTO, DECIMAL<7, 0>)                      \
  FIELD(SELECTEDDATES, BYTE)                           \
  FIELD(DATEFROM, DATE)                                \
  FIELD(DATETO, DATE)                                  \
  FIELD(AMOUNTFROM, DECIMAL<15, 2>)                    \
  FIELD(SELECTEDREF, BYTE)                             \
  FIELD(REFFROM, ULONG)                                \
  FIELD(REFTO, ULONG)                                  \
  FIELD(SELECTEDJOBS, BYTE)                            \
  FIELD(JobFrom, STRING<10>)                           \
  FIELD(JobTo, STRING<10>)                             \
  FIELD(PAGINATEJOBS, BYTE)                            \
  FIELD(SELECTEDCOSTCODES, BYTE)                       \
  FIELD(CostCodeFrom, STRING<10>)                      \
  FIELD(CostCodeTo, STRING<10>)                        \
  FIELD(TYPEL, BYTE)                                   \
  FIELD(TYPEM, BYTE)                                   \
  FIELD(TYPES, BYTE)                                   \
  FIELD(TYPEE, BYTE)                                   \
  FIELD(TYPEG, BYTE)                                   \
  FIELD(TYPEB, BYTE)                                   \
  FIELD(TYPEINCOME, BYTE)                              \
  FIELD(SELECTEDGROUPS, STRING<1>)                     \
  FIELD(Groups, STRING<30>)                            \
  FIELD(SELECTEDACCOUNTS, BYTE)                        \
  FIELD(AccountFrom, STRING<12>)                       \
  FIELD(AccountTo, STRING<12>)                         \
  FIELD(KindFlag, BYTE)                                \
  FIELD(FIELDREPORTSCURRENT, BYTE)                     \
  FIELD(PRINTORDER, BYTE)                              \
  FIELD(ANALYSISTYPE, BYTE)                            \
  FIELD(CHANGEORDERDETAIL, BYTE)                       \
  FIELD(DETAILSUMMARY, STRING<1>)                      \
  FIELD(ACTIVITYDATE, DATE)                            \
  FIELD(PROJECTEDOVERRUNAMOUNT, DECIMAL<15, 2>)        \
  FIELD(PROJECTEDOVERRUNPERCENT, DECIMAL<3, 0>)        \
  FIELD(CTDEXCEPTION, DECIMAL<15, 2>)                  \
  FIELD(UNFINISHED, BYTE)                              \
  FIELD(COMPLETEINPROCESS, STRING<1>)                  \
  FIELD(ManagerName, STRING<30>)                       \
  FIELD(SuperintendentName, STRING<30>)                \
  FIELD(ManagerID, LONG)                               \
  FIELD(SuperintendentID, LONG)                        \
  FIELD(SKIP, BYTE)                                    \
  FIELD(PRINTAMOUNTS, BYTE)                            \
  FIELD(ORIENTATION, BYTE)                             \
  FIELD(SJOURNAL, BYTE)                                \
  FIELD(CRJOURNAL, BYTE)                               \
  FIELD(PRJOURNAL, BYTE)                               \
  FIELD(JCJOURNAL, BYTE)                               \
  FIELD(GJOURNAL, BYTE)                                \
  FIELD(ECJOURNAL, BYTE)                               \
  FIELD(UDJOURNAL1, BYTE)                              \
  FIELD(UDJOURNAL2, BYTE)                              \
  FIELD(UDJOURNAL1TEXT, STRING<3>)                     \
  FIELD(NAMEFROM, STRING<200>)                         \
  FIELD(NameTo, STRING<200>)                           \
  FIELD(PRINTNOTES, BYTE)                              \
  FIELD(JOBLIST, STRING<500>)                          \
  FIELD(COSTTYPESUMMARY, BYTE)                         \
  FIELD(COMMITTEDCOSTSUMMARY, BYTE)                    \
  FIELD(LOCKED, BYTE)                                  \
  FIELD(COLORBARS, BYTE)                               \
  FIELD(BarColor, LONG)                                \
  FIELD(BillingType, BYTE)                             \
  FIELD(COLORCODING, BYTE)

// Lists of one kind range on KEYREPORT and show its definitions by title.
#define VLT_JCLIMITS_KEYS(KEY)                                 \
  KEY(KEYLIMITID, "LimitID", Unique | AutoNumber)              \
  KEY(KEYREPORT, "REPORT,ReportTitle", Duplicates | NoCase)

VLT_TABLE(JCLimits, JCL, VLT_JCLIMITS_FIELDS, VLT_JCLIMITS_KEYS)

#define VLT_LIMLIST_FIELDS(FIELD)  \
  FIELD(RecordID, ULONG)           \
  FIELD(TableName, STRING<10>)     \
  FIELD(LimitID, LONG)             \
  FIELD(LimitType, STRING<20>)     \
  FIELD(StringValue, STRING<30>)   \
  FIELD(NumericValue, LONG)

// All rows of one definition, and within it of one list type, are adjacent:
// readers position on (owner table, limit ID[, type]) and read while they match.
#define VLT_LIMLIST_KEYS(KEY)                                                    \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)                              \
  KEY(KEYLIMIT, "TableName,LimitID,LimitType", Duplicates)                       \
  KEY(KEYSTRING, "TableName,LimitID,LimitType,StringValue", Duplicates)          \
  KEY(KEYNUMERIC, "TableName,LimitID,LimitType,NumericValue", Duplicates)

VLT_TABLE(LIMLIST, LL, VLT_LIMLIST_FIELDS, VLT_LIMLIST_KEYS)

#define VLT_MEMLIMIT_FIELDS(FIELD)  \
  FIELD(RecordID, ULONG)            \
  FIELD(LimitID, LONG)              \
  FIELD(UserID, STRING<10>)         \
  FIELD(TableName, STRING<12>)      \
  FIELD(Caption, STRING<30>)        \
  FIELD(ReportTitle, STRING<40>)

// Favourites are found by reading the table from its start; the key only
// numbers new rows.
#define VLT_MEMLIMIT_KEYS(KEY) KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)

VLT_TABLE(MemLimit, ML, VLT_MEMLIMIT_FIELDS, VLT_MEMLIMIT_KEYS)

}  // namespace vlt::tables
