// Budget lines and the cost-code dictionary behind them: JCCost (one cost
// code of one job under one cost type and group), JCCode (the company's cost
// codes with the defaults a new line takes), JCCodeLink (external estimating
// codes mapped onto cost codes) and JCPiece (piecework rates per employee of
// a budget line).
//
// A budget line is identified twice: JCC.RecordID is job, code, type and group
// at full width (the ledger's subsidiary code), JCC.EntryMask the same
// trimmed, as users type it. Entry masks of two lines of one job can coincide
// (code "AB" type L group "M" and code "ABL" type M give "ABLM"), so the key
// on job and entry mask allows duplicates; RecordID is the unique identity.
// Second buffers: JCCostAlias (JCC1) and JCCODEALIAS (JCD2).
#pragma once

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_JCCOST_FIELDS(FIELD)                        \
  FIELD(PrimaryRecordID, ULONG)                         \
  FIELD(RecordID, STRING<24>)                           \
  FIELD(EntryMask, STRING<14>)                          \
  FIELD(JobID, STRING<10>)                              \
  FIELD(CostCode, STRING<10>)                           \
  FIELD(CostType, STRING<1>)                            \
  FIELD(GroupCode, STRING<3>)                           \
  FIELD(OriginalBudget, DECIMAL<15, 2>)                 \
  FIELD(ChangeOrders, DECIMAL<15, 2>)                   \
  FIELD(CurrentBudget, DECIMAL<15, 2>)                  \
  FIELD(PriorMonthBudget, DECIMAL<15, 2>)               \
  FIELD(CostToDate, DECIMAL<15, 2>)                     \
  FIELD(UnitName, STRING<8>)                            \
  FIELD(OriginalUnitBudget, DECIMAL<15, 2>)             \
  FIELD(ChangeOrderUnits, DECIMAL<15, 2>)               \
  FIELD(CurrentUnitBudget, DECIMAL<15, 2>)              \
  FIELD(UnitsToDate, DECIMAL<15, 2>)                    \
  FIELD(UnitsThisPosting, DECIMAL<15, 2>)               \
  FIELD(PercentComplete, REAL)                          \
  FIELD(FieldReportValue, DECIMAL<15, 2>)               \
  FIELD(CostToCompleteReported, DECIMAL<15, 2>)         \
  FIELD(AddlCostToCompleteReported, DECIMAL<15, 2>)     \
  FIELD(FieldReportValueChanged, BYTE)                  \
  FIELD(FieldReportQuantity, DECIMAL<15, 2>)            \
  FIELD(FieldReportQuantityChanged, BYTE)               \
  FIELD(VendorNo, ULONG)                                \
  FIELD(PastYearCosts, DECIMAL<15, 2>)                  \
  FIELD(CommittedCosts, DECIMAL<15, 2>)                 \
  FIELD(CostThisPosting, DECIMAL<15, 2>)                \
  FIELD(TemporaryFieldCosts, DECIMAL<15, 2>)            \
  FIELD(WorkersComp, STRING<8>)                         \
  FIELD(Liability, STRING<8>)                           \
  FIELD(PercentBurden, DECIMAL<5, 2>)                   \
  FIELD(UnitBurden, DECIMAL<9, 2>)                      \
  FIELD(ControlAccount, STRING<12>)                     \
  FIELD(CertifiedCraft, STRING<8>)                      \
  FIELD(QuantitySource, STRING<5>)                      \
  FIELD(TemporaryFieldUnits, DECIMAL<15, 2>)            \
  FIELD(ActualBurdenExpense, DECIMAL<15, 2>)            \
  FIELD(AppliedBurdenExpense, DECIMAL<15, 2>)           \
  FIELD(UnpaidAmount, DECIMAL<15, 2>)                   \
  FIELD(TaxAmount, DECIMAL<15, 2>)                      \
  FIELD(BilledThisPosting, DECIMAL<15, 2>)              \
  FIELD(BilledToDate, DECIMAL<15, 2>)                   \
  FIELD(PieceworkRate, DECIMAL<9, 2>)                   \
  FIELD(FringeTable, USHORT)                            \
  FIELD(Description, STRING<100>)                       \
  FIELD(NewCostToDate, DECIMAL<15, 2>)                  \
  FIELD(NewUnitsToDate, DECIMAL<15, 2>)                 \
  FIELD(RetentionPercent, DECIMAL<5, 2>)                \
  FIELD(OriginalContract, DECIMAL<15, 2>)               \
  FIELD(InstalledUnits, DECIMAL<15, 2>)                 \
  FIELD(BillingCode, STRING<20>)                        \
  FIELD(BillingUnitPrice, DECIMAL<15, 2>)               \
  FIELD(BillingRevenue, DECIMAL<15, 2>)                 \
  FIELD(Backcharged, DECIMAL<15, 2>)                    \
  FIELD(Duration, USHORT)                               \
  FIELD(TrackingUnitName, STRING<8>)                    \
  FIELD(TrackingUnitBudget, DECIMAL<15, 2>)             \
  FIELD(TrackingUnitsToDate, DECIMAL<15, 2>)            \
  FIELD(ContractNumber, STRING<30>)                     \
  FIELD(ContractDate, DATE)                             \
  FIELD(UnitCost, DECIMAL<11, 4>)                       \
  FIELD(ImportValue, DECIMAL<15, 2>)                    \
  FIELD(ModifyPercent, DECIMAL<5, 2>)                   \
  FIELD(ItemID, STRING<15>)                             \
  FIELD(PurchaseOrderDetailID, ULONG)                   \
  FIELD(Memo, STRING<3000>)                             \
  FIELD(PaymentDescription, STRING<50>)                 \
  FIELD(SignedContractStatus, BYTE)                     \
  FIELD(Inactive, BYTE)

// KEYGROUPCODE runs by job, then group; the entry mask after the group keeps
// the lines of one group in code order.
#define VLT_JCCOST_KEYS(KEY)                                         \
  KEY(KEYPRIMARYRECORDID, "PrimaryRecordID", Unique | AutoNumber)    \
  KEY(KEYRECORDID, "RecordID", Unique)                               \
  KEY(KEYJOBID, "JobID", Duplicates)                                 \
  KEY(KEYJOBCODETYPE, "JobID,EntryMask", Duplicates)                 \
  KEY(KEYCOSTCODE, "CostCode", Duplicates)                           \
  KEY(KEYGROUPCODE, "JobID,GroupCode,EntryMask", Duplicates)         \
  KEY(KEYENTRYMASK, "EntryMask", Duplicates)

VLT_TABLE(JCCost, JCC, VLT_JCCOST_FIELDS, VLT_JCCOST_KEYS)
VLT_ALIAS(JCCostAlias, JCC1, JCCost)

#define VLT_JCCODE_FIELDS(FIELD)                 \
  FIELD(RecordID, ULONG)                         \
  FIELD(CostCode, STRING<10>)                    \
  FIELD(Description, STRING<100>)                \
  FIELD(WCompCraft, STRING<8>)                   \
  FIELD(LBID, STRING<8>)                         \
  FIELD(CertCraft, STRING<8>)                    \
  FIELD(MaterialUnit, STRING<5>)                 \
  FIELD(AvgLaborRate, DECIMAL<7, 3>)             \
  FIELD(AvgEquipRate, DECIMAL<7, 3>)             \
  FIELD(LaborControl, STRING<12>)                \
  FIELD(MaterialControl, STRING<12>)             \
  FIELD(SubcontractControl, STRING<12>)          \
  FIELD(EquipmentControl, STRING<12>)            \
  FIELD(GeneralControl, STRING<12>)              \
  FIELD(BurdenControl, STRING<12>)               \
  FIELD(LaborBurden, REAL)                       \
  FIELD(MaterialBurden, REAL)                    \
  FIELD(SubcontractBurden, REAL)                 \
  FIELD(EquipmentBurden, REAL)                   \
  FIELD(GeneralBurden, REAL)                     \
  FIELD(LaborUnitBurden, DECIMAL<9, 2>)          \
  FIELD(MaterialUnitBurden, DECIMAL<9, 2>)       \
  FIELD(SubcontractUnitBurden, DECIMAL<9, 2>)    \
  FIELD(EquipmentUnitBurden, DECIMAL<9, 2>)      \
  FIELD(GeneralUnitBurden, DECIMAL<9, 2>)        \
  FIELD(UnitCost, DECIMAL<11, 4>)                \
  FIELD(Heading, BYTE)                           \
  FIELD(ItemID, STRING<15>)

// One row per cost code of the company; the row number is given on insert.
#define VLT_JCCODE_KEYS(KEY)                             \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KEYCOSTCODE, "CostCode", Unique)

VLT_TABLE(JCCode, JCD, VLT_JCCODE_FIELDS, VLT_JCCODE_KEYS)
VLT_ALIAS(JCCODEALIAS, JCD2, JCCode)

#define VLT_JCCODELINK_FIELDS(FIELD) \
  FIELD(RecordID, ULONG)             \
  FIELD(CostCode, STRING<10>)        \
  FIELD(Type, STRING<20>)            \
  FIELD(ExternalCode, STRING<20>)    \
  FIELD(Percentage, DECIMAL<5, 2>)

// Several external codes may be attached to one cost code.
#define VLT_JCCODELINK_KEYS(KEY)                             \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)          \
  KEY(KEYCOSTCODE, "CostCode", Duplicates)                   \
  KEY(KEYTYPEEXTERNAL, "Type,ExternalCode", Duplicates)

VLT_TABLE(JCCodeLink, JCDL, VLT_JCCODELINK_FIELDS, VLT_JCCODELINK_KEYS)

#define VLT_JCPIECE_FIELDS(FIELD) \
  FIELD(JobID, STRING<10>)        \
  FIELD(RecordID, STRING<24>)     \
  FIELD(EmployeeID, USHORT)       \
  FIELD(Rate, REAL)

// A rate belongs to its budget line through RecordID (the line's JCC.RecordID)
// alone; a line has one rate per employee (with two, which one applies would
// be anyone's guess), so the key refuses a second.
#define VLT_JCPIECE_KEYS(KEY) KEY(KEYRECORDID, "RecordID,EmployeeID", Unique)

VLT_TABLE(JCPiece, JCPW, VLT_JCPIECE_FIELDS, VLT_JCPIECE_KEYS)

}  // namespace vlt::tables
