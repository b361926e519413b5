// Saved definitions: JCLimits (one saved report definition, import source or
// window setting, of the kind named in JCL.REPORT), its list-type limits
// (LIMLIST: the jobs, customers or codes of a "List" choice and the
// user-defined filters) and users' favourite definitions (MemLimit).
//
// One JCLimits row type serves every kind; a field means what the window of
// its kind labels it. The fields carry the names of the analysis definition,
// and the fields only other kinds use sit among them in record order. Names
// other kinds give the same field (JCL:MANAGER for ManagerName, JCL:CATEGORY
// for COMPLETEINPROCESS, ...) are accessors at the end of this header:
// MANAGER(JCL) reads and writes JCL.ManagerName. A definition kind's own
// option names are accessors of that kind, beside its code. A new definition
// is numbered on insert (JCL.LimitID).
#pragma once

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

// Letter options (ANALYSISTYPE, PRINTORDER, ORIENTATION, KindFlag) are single
// bytes holding a character code, as the suite stores them. The detail
// listing's "Print Transaction Notes" has a field of its own
// (PRINTTRANSACTIONNOTES) beside its job-date kind (SELECTEDAMOUNTS): one
// byte for both would print notes whenever jobs are limited by a date, and
// limit the jobs by entry date whenever notes are asked for. A summary
// definition of the "Work in Progress" type prints the custom listing in
// place of the standard one when CUSTOMWIPLISTING is 1 (0: standard). The
// burden cost types of an analysis (BurdenCostTypes: L 1, M 2, S 4, E 8,
// G 16, B 32) have a field of their own beside the group include/exclude
// choice (GJOURNAL): sharing one byte made every burden set exclude the
// listed groups and every excluded group list print a burden line. Rows
// stored before the field existed kept their burden set in GJOURNAL; the
// store copies it once, for the two reports that print a burden line ("K"
// and "L"), when the table gains the field (jc_limits.cpp).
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
  FIELD(SELECTEDAMOUNTS, BYTE)                         \
  FIELD(AMOUNTFROM, DECIMAL<15, 2>)                    \
  FIELD(AMOUNTTO, DECIMAL<15, 2>)                      \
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
  FIELD(SELECTEDEQUIPMENT, BYTE)                       \
  FIELD(EQFROM, STRING<10>)                            \
  FIELD(EQTO, STRING<10>)                              \
  FIELD(SELECTEDACCOUNTS, BYTE)                        \
  FIELD(AccountFrom, STRING<12>)                       \
  FIELD(AccountTo, STRING<12>)                         \
  FIELD(KindFlag, BYTE)                                \
  FIELD(FIELDREPORTSCURRENT, BYTE)                     \
  FIELD(EFFECTIVEDATE, DATE)                           \
  FIELD(PRINTORDER, BYTE)                              \
  FIELD(ANALYSISTYPE, BYTE)                            \
  FIELD(SUMMARYTYPE, STRING<1>)                        \
  FIELD(CHANGEORDERDETAIL, BYTE)                       \
  FIELD(DETAILSUMMARY, STRING<1>)                      \
  FIELD(ACTIVITYDATE, DATE)                            \
  FIELD(PROJECTEDOVERRUNAMOUNT, DECIMAL<15, 2>)        \
  FIELD(PROJECTEDOVERRUNPERCENT, DECIMAL<3, 0>)        \
  FIELD(CTDEXCEPTION, DECIMAL<15, 2>)                  \
  FIELD(UNFINISHED, BYTE)                              \
  FIELD(ACTIVITYSTATUS, STRING<1>)                     \
  FIELD(SUPPRESSJOBNAME, BYTE)                         \
  FIELD(BONDINGFORMAT, STRING<1>)                      \
  FIELD(COMPLETEINPROCESS, STRING<1>)                  \
  FIELD(SELECTMANAGER, BYTE)                           \
  FIELD(SELECTSUPERVISOR, BYTE)                        \
  FIELD(ManagerName, STRING<30>)                       \
  FIELD(SuperintendentName, STRING<30>)                \
  FIELD(ManagerID, LONG)                               \
  FIELD(SuperintendentID, LONG)                        \
  FIELD(BONDINGSORT, STRING<1>)                        \
  FIELD(USEPRIORMONTHBUDGETS, BYTE)                    \
  FIELD(SKIP, BYTE)                                    \
  FIELD(PRINTAMOUNTS, BYTE)                            \
  FIELD(ORIENTATION, BYTE)                             \
  FIELD(SELECTEDJOURNALIDS, BYTE)                      \
  FIELD(APJOURNAL, BYTE)                               \
  FIELD(SJOURNAL, BYTE)                                \
  FIELD(CRJOURNAL, BYTE)                               \
  FIELD(PRJOURNAL, BYTE)                               \
  FIELD(JCJOURNAL, BYTE)                               \
  FIELD(GJOURNAL, BYTE)                                \
  FIELD(ECJOURNAL, BYTE)                               \
  FIELD(UDJOURNAL1, BYTE)                              \
  FIELD(UDJOURNAL2, BYTE)                              \
  FIELD(UDJOURNAL1TEXT, STRING<3>)                     \
  FIELD(UDJOURNAL2TEXT, STRING<3>)                     \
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
  FIELD(COLORCODING, BYTE)                             \
  FIELD(PRINTTRANSACTIONNOTES, BYTE)                   \
  FIELD(CUSTOMWIPLISTING, BYTE)                        \
  FIELD(BurdenCostTypes, BYTE)

// Lists of one kind range on KEYREPORT and show its definitions by title.
#define VLT_JCLIMITS_KEYS(KEY)                                 \
  KEY(KEYLIMITID, "LimitID", Unique | AutoNumber)              \
  KEY(KEYREPORT, "REPORT,ReportTitle", Duplicates | NoCase)

VLT_TABLE(JCLimits, JCL, VLT_JCLIMITS_FIELDS, VLT_JCLIMITS_KEYS)

// The names other kinds give fields of the record, as accessors of the one
// field each stands for: MANAGER(JCL) = "All" writes JCL.ManagerName.
#define VLT_JCLIMITS_ALIAS(Alias, Field)                                        \
  inline auto& Alias(JCLimitsRecord& definition) { return definition.Field; } \
  inline const auto& Alias(const JCLimitsRecord& definition) { return definition.Field; }

VLT_JCLIMITS_ALIAS(MANAGER, ManagerName)
VLT_JCLIMITS_ALIAS(SUPER, SuperintendentName)
VLT_JCLIMITS_ALIAS(PROJECTMANAGERID, ManagerID)
VLT_JCLIMITS_ALIAS(SUPERID, SuperintendentID)
VLT_JCLIMITS_ALIAS(CATEGORY, COMPLETEINPROCESS)
VLT_JCLIMITS_ALIAS(JobCategory, COMPLETEINPROCESS)
VLT_JCLIMITS_ALIAS(DEPARTMENT, NAMEFROM)
VLT_JCLIMITS_ALIAS(JOBDATELIMIT, SELECTEDJOURNALS)
VLT_JCLIMITS_ALIAS(PRESETCODE, KindFlag)
VLT_JCLIMITS_ALIAS(COLORBARSCOLOR, BarColor)
VLT_JCLIMITS_ALIAS(ColumnLayout, JOBLIST)
VLT_JCLIMITS_ALIAS(Layout, JOBLIST)
// The bonding report's names.
VLT_JCLIMITS_ALIAS(MANAGERNAME, ManagerName)
VLT_JCLIMITS_ALIAS(MANAGERID, ManagerID)
VLT_JCLIMITS_ALIAS(SUPERINTENDENTNAME, SuperintendentName)
VLT_JCLIMITS_ALIAS(SUPERINTENDENTID, SuperintendentID)
VLT_JCLIMITS_ALIAS(BILLINGTYPE, BillingType)
VLT_JCLIMITS_ALIAS(JOBFROM, JobFrom)
VLT_JCLIMITS_ALIAS(JOBTO, JobTo)

#undef VLT_JCLIMITS_ALIAS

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
