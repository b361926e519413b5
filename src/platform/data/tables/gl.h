// The general ledger: its transaction lines (GLTrans), its fiscal periods
// (GLFISCAL), its accounts (GLMaster) and departments (GLDep).
//
// GLTrans is where job cost and billing come from. A line of job cost has
// SubsidiaryID "J" and carries the budget line's record ID as its
// SubsidiaryCode (job 10, cost code 10, cost type 1, group 3, each at full
// width); the amount always travels with its side in CreditDebit ("C" or
// "D"), and only posted lines count as cost. A line whose cost code is all
// "0" characters, or whose JobBilling is set, is an income line of the job.
// The ledger is written by the suite's posting programs; the module reads it.
#pragma once

#include <vector>

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_GLTRANS_FIELDS(FIELD)                                                      \
  FIELD(RecordID, ULONG)                                                               \
  FIELD(GroupID, ULONG) /* the lines of one journal entry share it */                  \
  FIELD(AccountNumber, STRING<12>)                                                     \
  FIELD(FiscalPeriod, DECIMAL<5, 0>)                                                   \
  FIELD(FiscalPeriodLabel, STRING<5>)                                                  \
  FIELD(JournalID, STRING<3>) /* "S/J" billings, "C/R" receipts, "J/C" job cost */     \
  FIELD(JournalNo, ULONG)                                                              \
  FIELD(LineNo, USHORT)                                                                \
  FIELD(TransDate, DATE)                                                               \
  FIELD(Posted, BYTE)                                                                  \
  FIELD(PostingDate, DATE)                                                             \
  FIELD(PostingTime, TIME)                                                             \
  FIELD(CheckNo, STRING<10>)                                                           \
  FIELD(ClearedStatus, BYTE) /* set once the bank statement shows the line */          \
  FIELD(DetailType, STRING<11>)                                                        \
  FIELD(SubsidiaryID, STRING<1>)                                                       \
  FIELD(SubsidiaryCode, STRING<24>)                                                    \
  FIELD(JobID, STRING<10>)                                                             \
  FIELD(CodeTypeGroup, STRING<14>) /* the budget line's entry mask */                  \
  FIELD(CostCode, STRING<10>)                                                          \
  FIELD(CostType, STRING<1>)                                                           \
  FIELD(GroupCode, STRING<3>)                                                          \
  FIELD(EquipmentID, STRING<10>)                                                       \
  FIELD(CostCategory, STRING<10>)                                                      \
  FIELD(SubsidiaryQuantity, DECIMAL<15, 2>)                                            \
  FIELD(SubsidiaryUnit, STRING<10>)                                                    \
  FIELD(Description, STRING<60>)                                                       \
  FIELD(CreditDebit, STRING<1>)                                                        \
  FIELD(Amount, DECIMAL<15, 2>)                                                        \
  FIELD(Tax, DECIMAL<15, 2>) /* sales tax included in Amount */                        \
  FIELD(Billed, BYTE)        /* set once a time-and-material cost has been billed */   \
  FIELD(VendorID, ULONG)                                                               \
  FIELD(EmployeeID, ULONG)                                                             \
  FIELD(CustomerID, ULONG)                                                             \
  FIELD(APInvoiceID, ULONG)                                                            \
  FIELD(ARInvoiceID, ULONG)                                                            \
  FIELD(UserID, STRING<3>)                                                             \
  FIELD(AmountBilled, DECIMAL<15, 2>) /* what a time-and-material billing charged */   \
  FIELD(BillingInvoiceID, ULONG)      /* the receivables invoice of that billing */    \
  FIELD(ItemID, STRING<15>)                                                            \
  FIELD(WorkOrderID, ULONG)                                                            \
  FIELD(LocationID, STRING<10>) /* inventory location of an item line */               \
  FIELD(BinID, STRING<10>)                                                             \
  FIELD(SerialID, ULONG)                                                               \
  FIELD(JobBilling, BYTE)                                                              \
  FIELD(PRTransIID, ULONG)                                                             \
  FIELD(PRQuantityOT, DECIMAL<15, 2>) /* overtime hours within the quantity */         \
  FIELD(PRQuantityPT, DECIMAL<15, 2>) /* premium hours within the quantity */          \
  FIELD(PRAmountOT, DECIMAL<15, 2>)   /* overtime pay within the amount */             \
  FIELD(PRAmountPT, DECIMAL<15, 2>)   /* premium pay within the amount */              \
  FIELD(TroubleScan, BYTE)            /* set by the ledger's consistency check */

#define VLT_GLTRANS_KEYS(KEY)                                                                        \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)                                                  \
  KEY(KEYJOBID, "JobID", Duplicates)                                                                 \
  KEY(KEYSUBSIDIARYCODE, "SubsidiaryCode", Duplicates)                                               \
  KEY(KEYSUBSIDIARYDATE, "SubsidiaryCode,TransDate", Duplicates)                                     \
  KEY(KEYJOBCODE, "SubsidiaryID,JobID,CostCode,CostType,GroupCode,TransDate", Duplicates)            \
  KEY(KEYTRANSDATE, "TransDate", Duplicates)                                                         \
  KEY(KEYFISCALPERIOD, "FiscalPeriod", Duplicates)                                                   \
  KEY(KEYEQUIPMENTID, "EquipmentID", Duplicates)                                                     \
  KEY(KEYJOURNAL, "JournalID,JournalNo", Duplicates)

VLT_TABLE(GLTrans, GLT, VLT_GLTRANS_FIELDS, VLT_GLTRANS_KEYS)

// A fiscal period of the ledger. CLOSED is set once the period is closed: the
// highest closed period is where "to date" figures are cut off.
#define VLT_GLFISCAL_FIELDS(FIELD)                                 \
  FIELD(FISCALPERIOD, DECIMAL<5, 0>)                               \
  FIELD(DESCRIPTION, STRING<15>)                                   \
  FIELD(PERIODDATE, DATE) /* the period's first day */             \
  FIELD(ENDDATE, DATE)    /* the period's last day */              \
  FIELD(FISCALPERIODLABEL, STRING<5>)                              \
  FIELD(CLOSED, BYTE)

#define VLT_GLFISCAL_KEYS(KEY)                                \
  KEY(KEYFISCALPERIODDOWN, "-FISCALPERIOD", Unique)           \
  KEY(KEYFISCALPERIODUP, "FISCALPERIOD", Unique)

VLT_TABLE(GLFISCAL, GLF, VLT_GLFISCAL_FIELDS, VLT_GLFISCAL_KEYS)

#define VLT_GLMASTER_FIELDS(FIELD)                                     \
  FIELD(Account, STRING<12>)                                           \
  FIELD(Description, STRING<40>)                                       \
  FIELD(AccountType, STRING<1>) /* asset, liability, income, expense; "C" cash */ \
  FIELD(Active, BYTE)

#define VLT_GLMASTER_KEYS(KEY) KEY(KeyAccount, "Account", Unique)

VLT_TABLE(GLMaster, GLM, VLT_GLMASTER_FIELDS, VLT_GLMASTER_KEYS)

#define VLT_GLDEP_FIELDS(FIELD)  \
  FIELD(DepartmentID, STRING<5>) \
  FIELD(Description, STRING<30>)

#define VLT_GLDEP_KEYS(KEY) KEY(KeyDepartmentID, "DepartmentID", Unique)

VLT_TABLE(GLDep, GLD, VLT_GLDEP_FIELDS, VLT_GLDEP_KEYS)

// The declarations of this family, for the store's schema.
const std::vector<const vlt::data::TableDef*>& glTables();

}  // namespace vlt::tables
