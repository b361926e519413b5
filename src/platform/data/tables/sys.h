// The suite's shared tables: the company settings (Systems, one record: the
// first in file order), the users (USERFILE) and their audit log (USERLOG),
// the captions of user-defined fields (UserDef), the values of free-text drop
// lists (DropList), notes and attachments that any record can carry (Notes,
// Images), and the posting slots of the users of a company (NetUser).
//
// The module reads most of these and writes a few of their fields (the next
// job and purchase-order numbers, audit rows, drop-list values, notes and
// attachments of a job); the rest of each record belongs to the suite's other
// programs and is kept as declared here.
#pragma once

#include <vector>

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

// The company's settings. The three default-account and burden lists are kept
// as numbered fields in cost-type order (L M S E G B; the burden lists stop at
// G), since a column holds one value.
#define VLT_SYSTEMS_FIELDS(FIELD)                                                        \
  FIELD(CompanyName, STRING<40>)                                                         \
  FIELD(Address1, STRING<40>)                                                            \
  FIELD(Address2, STRING<40>)                                                            \
  FIELD(City, STRING<20>)                                                                \
  FIELD(State, STRING<2>)                                                                \
  FIELD(Zip, STRING<10>)                                                                 \
  FIELD(Phone, STRING<20>)                                                               \
  FIELD(Fax, STRING<20>)                                                                 \
  FIELD(UseUniversalLogo, BYTE)                                                          \
  FIELD(AttachmentFolder, STRING<250>)                                                   \
  FIELD(NextJobID, STRING<10>)                                                           \
  FIELD(JobIDIncrement, ULONG)                                                           \
  FIELD(DefaultIncomeAccount, STRING<12>)                                                \
  FIELD(DefaultCertifiedJob, BYTE)                                                       \
  FIELD(UseDepartments, BYTE)                                                            \
  FIELD(AccountFormat, BYTE) /* which account segment holds the department: 2 or 3 */    \
  FIELD(AccountDigits1, BYTE)                                                            \
  FIELD(AccountDigits2, BYTE)                                                            \
  FIELD(AccountDigits3, BYTE)                                                            \
  FIELD(DefaultControlAccounts1, STRING<12>)                                             \
  FIELD(DefaultControlAccounts2, STRING<12>)                                             \
  FIELD(DefaultControlAccounts3, STRING<12>)                                             \
  FIELD(DefaultControlAccounts4, STRING<12>)                                             \
  FIELD(DefaultControlAccounts5, STRING<12>)                                             \
  FIELD(DefaultControlAccounts6, STRING<12>)                                             \
  FIELD(DefaultBurdenPercents1, DECIMAL<5, 2>)                                           \
  FIELD(DefaultBurdenPercents2, DECIMAL<5, 2>)                                           \
  FIELD(DefaultBurdenPercents3, DECIMAL<5, 2>)                                           \
  FIELD(DefaultBurdenPercents4, DECIMAL<5, 2>)                                           \
  FIELD(DefaultBurdenPercents5, DECIMAL<5, 2>)                                           \
  FIELD(DefaultUnitBurdens1, DECIMAL<15, 2>)                                             \
  FIELD(DefaultUnitBurdens2, DECIMAL<15, 2>)                                             \
  FIELD(DefaultUnitBurdens3, DECIMAL<15, 2>)                                             \
  FIELD(DefaultUnitBurdens4, DECIMAL<15, 2>)                                             \
  FIELD(DefaultUnitBurdens5, DECIMAL<15, 2>)                                             \
  FIELD(UDCostType, STRING<10>)                                                          \
  FIELD(FieldReportQuantities, BYTE)                                                     \
  FIELD(FieldReportMethod, DECIMAL<1, 0>)                                                \
  FIELD(SubcontractCommitFromBudget, BYTE)                                               \
  FIELD(CompletionTolerance, DECIMAL<2, 0>)                                              \
  FIELD(CURRENTFP, DECIMAL<5, 0>)                                                        \
  FIELD(CURRENTFPLABEL, STRING<5>)                                                       \
  /* Employer costs the payroll charges to jobs when the setting reads "Distribute". */  \
  FIELD(PRDistributeFICA, STRING<14>)         /* social security and medicare */         \
  FIELD(PRDistributeUnemployment, STRING<14>) /* federal and state unemployment */       \
  FIELD(PRDistributeInsurance, STRING<14>)    /* workers' compensation and liability */  \
  FIELD(PRDistributeFringes, STRING<14>)      /* union fringe benefits */                \
  FIELD(PRDistributeOther, STRING<14>)        /* any other employer cost */              \
  FIELD(CostCodeLength, BYTE)                                                            \
  FIELD(SeriesDigits1, DECIMAL<1, 0>)                                                    \
  FIELD(SeriesDigits2, DECIMAL<3, 0>)                                                    \
  FIELD(SubcontractFormEngine, STRING<10>)                                               \
  FIELD(SubcontractFormPath, STRING<250>)                                                \
  FIELD(OmitDollarsInWords, BYTE)                                                        \
  FIELD(ProjectManagerTitle, STRING<20>)                                                 \
  FIELD(SuperintendentTitle, STRING<20>)                                                 \
  FIELD(AutoPONumber, BYTE)                                                              \
  FIELD(NextPONumber, ULONG)                                                             \
  FIELD(TaxRate, REAL) /* purchase tax in percent, 0 = none */                         \
  FIELD(JobIDLength, BYTE)     /* characters of a job ID, 1 to 10; 0 reads as 10 */     \
  FIELD(LogUserActivity, BYTE) /* 2: maintenance actions leave audit rows */            \
  /* The change-order documents: "Draftwell" prints through the report builder's */    \
  /* form at the path; anything else prints the standard document. */                  \
  FIELD(OwnerChangeOrderFormEngine, STRING<10>)                                          \
  FIELD(OwnerChangeOrderFormPath, STRING<250>)                                           \
  FIELD(SubChangeOrderFormEngine, STRING<10>)                                            \
  FIELD(SubChangeOrderFormPath, STRING<250>)                                             \
  FIELD(TrackPremium, BYTE) /* 1: the payroll keeps premium time apart */                \
  /* Where job closing moves a closed job's cost (by cost type L M S E G B) and */       \
  /* revenue; all blank: the company closes jobs without ledger transactions. */         \
  FIELD(ClosedCostAccounts1, STRING<12>)                                                 \
  FIELD(ClosedCostAccounts2, STRING<12>)                                                 \
  FIELD(ClosedCostAccounts3, STRING<12>)                                                 \
  FIELD(ClosedCostAccounts4, STRING<12>)                                                 \
  FIELD(ClosedCostAccounts5, STRING<12>)                                                 \
  FIELD(ClosedCostAccounts6, STRING<12>)                                                 \
  FIELD(ClosedRevenueAccount, STRING<12>)

#define VLT_SYSTEMS_KEYS(KEY)

VLT_TABLE(Systems, SYS, VLT_SYSTEMS_FIELDS, VLT_SYSTEMS_KEYS)

// One user of the suite.
#define VLT_USERFILE_FIELDS(FIELD)                                                 \
  FIELD(USERID, STRING<3>)                                                         \
  FIELD(RECORDID, ULONG)                                                           \
  FIELD(FirstName, STRING<20>)                                                     \
  FIELD(LastName, STRING<20>)                                                      \
  FIELD(UserName, STRING<44>)                                                      \
  FIELD(Options, STRING<20>) /* one option per character, counted from 1 */        \
  FIELD(EmailMessage, STRING<500>)                                                 \
  FIELD(EmployeeID, ULONG)                                                         \
  FIELD(JobCostAccess, BYTE)                                                       \
  FIELD(MayChangeCodes, BYTE)                                                      \
  FIELD(AllowEmployeeEdit, BYTE)                                                   \
  FIELD(AllowOverviews, BYTE)                                                      \
  FIELD(PayrollAccess, BYTE)                                                       \
  FIELD(ExecutivePayrollAccess, BYTE)                                              \
  FIELD(BackupBeforePosting, BYTE)

#define VLT_USERFILE_KEYS(KEY)                       \
  KEY(KEYUSERID, "USERID", Unique)                   \
  KEY(KEYRECORDID, "RECORDID", Unique | AutoNumber)

VLT_TABLE(USERFILE, USR, VLT_USERFILE_FIELDS, VLT_USERFILE_KEYS)

// One audit line: who did what, when, in which area.
#define VLT_USERLOG_FIELDS(FIELD) \
  FIELD(RecordID, ULONG)          \
  FIELD(UserID, STRING<3>)        \
  FIELD(Date, DATE)               \
  FIELD(Time, TIME)               \
  FIELD(Area, STRING<40>)         \
  FIELD(Description, STRING<100>)

#define VLT_USERLOG_KEYS(KEY) KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)

VLT_TABLE(USERLOG, USL, VLT_USERLOG_FIELDS, VLT_USERLOG_KEYS)

// Captions of the fifteen user-defined fields of one table ("JCHeader",
// "ARCust").
#define VLT_USERDEF_FIELDS(FIELD) \
  FIELD(File, STRING<8>)          \
  VLT_TEXT40_FIELDS_15(FIELD, U)

#define VLT_USERDEF_KEYS(KEY) KEY(KEYFILE, "File", Unique)

VLT_TABLE(UserDef, USD, VLT_USERDEF_FIELDS, VLT_USERDEF_KEYS)

// One value offered by the drop list named FieldName ("JCH County").
#define VLT_DROPLIST_FIELDS(FIELD) \
  FIELD(RecordID, ULONG)           \
  FIELD(FieldName, STRING<20>)     \
  FIELD(StringVal, STRING<30>)     \
  FIELD(UserID, STRING<3>)         \
  FIELD(Date, DATE)

#define VLT_DROPLIST_KEYS(KEY)                                    \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)               \
  KEY(KEYFIELDNAME, "FieldName,StringVal", Duplicates | NoCase)

VLT_TABLE(DropList, DPL, VLT_DROPLIST_FIELDS, VLT_DROPLIST_KEYS)

// A dated note. A job's own notes carry its JobID; a note of another record
// names that record's table and identity (EntityTable "JCCost", EntityID the
// job and entry mask; EntityTable "GLTrans", EntityID the line's number).
#define VLT_NOTES_FIELDS(FIELD)  \
  FIELD(RecordID, ULONG)         \
  FIELD(JobID, STRING<10>)       \
  FIELD(EntityTable, STRING<10>) \
  FIELD(EntityID, STRING<20>)    \
  FIELD(UserID, STRING<3>)       \
  FIELD(Date, DATE)              \
  FIELD(Heading, STRING<20>)     \
  FIELD(Note, STRING<1000>)      \
  FIELD(VendorID, LONG)          \
  FIELD(CustomerID, LONG)        \
  FIELD(EmployeeID, ULONG)

#define VLT_NOTES_KEYS(KEY)                                      \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)              \
  KEY(KEYJOBID, "JobID,Date", Duplicates)                        \
  KEY(KeyEntityID, "EntityTable,EntityID,Date", Duplicates)

VLT_TABLE(Notes, NOTE, VLT_NOTES_FIELDS, VLT_NOTES_KEYS)

// An attached file (or a logo) of a record: Type names the owner's table, and
// NumericID or StringID its identity.
#define VLT_IMAGES_FIELDS(FIELD)                                               \
  FIELD(RecordID, ULONG)                                                       \
  FIELD(Type, STRING<15>)                                                      \
  FIELD(NumericID, ULONG)                                                      \
  FIELD(StringID, STRING<20>)                                                  \
  FIELD(Caption, STRING<50>)                                                   \
  FIELD(ImageType, STRING<10>)                                                 \
  FIELD(FileName, STRING<250>)                                                 \
  FIELD(FileDate, DATE)                                                        \
  FIELD(FileTime, TIME)                                                        \
  FIELD(Scale, ULONG)          /* size of a printed logo, in percent */        \
  FIELD(Placement, STRING<20>) /* where a printed logo goes: "N", "B", "C", "L" */

#define VLT_IMAGES_KEYS(KEY)                                        \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)                 \
  KEY(KEYTYPESTRINGID, "Type,StringID", Duplicates)                 \
  KEY(KEYTYPENUMERICID, "Type,NumericID,Caption", Duplicates)

VLT_TABLE(Images, IMG, VLT_IMAGES_FIELDS, VLT_IMAGES_KEYS)

// What a user of a company is posting right now (blank Activity: nothing).
#define VLT_NETUSER_FIELDS(FIELD)                                        \
  FIELD(UserID, STRING<3>)                                               \
  FIELD(CompanyID, STRING<5>)                                            \
  FIELD(Company, STRING<50>) /* the company the busy test compares */    \
  FIELD(Activity, STRING<30>)

#define VLT_NETUSER_KEYS(KEY) KEY(KEYUSERCOMPANY, "UserID,CompanyID", Unique)

VLT_TABLE(NetUser, NU, VLT_NETUSER_FIELDS, VLT_NETUSER_KEYS)

// The declarations of this family, for the store's schema.
const std::vector<const vlt::data::TableDef*>& sysTables();

}  // namespace vlt::tables
