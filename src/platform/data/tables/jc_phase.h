// Billing phases: the lines of the schedule a job is billed against
// (JCPhase), and the links that tie a budget line to one phase of its job
// (JCBillCode, one row per linked budget line).
//
// A phase is identified by JCP.RecordID everywhere (links, change orders,
// the job form); its number and its position (SortID) are what users see and
// move. The seventeen draw amounts, PriorBilled among them, stay at their
// places because the suite's draw billing gives them their meaning.
#pragma once

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_JCPHASE_FIELDS(FIELD)                    \
  FIELD(JobID, STRING<10>)                           \
  FIELD(PhaseNumber, ULONG)                          \
  FIELD(Phase, SHORT)                                \
  FIELD(ChangeOrderID, STRING<10>)                   \
  FIELD(COID, ULONG)                                 \
  FIELD(OriginalContractAmount, DECIMAL<15, 2>)      \
  FIELD(ChangeOrderAmount, DECIMAL<15, 2>)           \
  FIELD(ContractAmount, DECIMAL<15, 2>)              \
  FIELD(Description, STRING<30>)                     \
  FIELD(UnitName, STRING<5>)                         \
  FIELD(LaborMarkup, DECIMAL<9, 4>)                  \
  FIELD(MaterialMarkup, DECIMAL<9, 4>)               \
  FIELD(SubcontractMarkup, DECIMAL<9, 4>)            \
  FIELD(EquipmentMarkup, DECIMAL<9, 4>)              \
  FIELD(GeneralMarkup, DECIMAL<9, 4>)                \
  FIELD(BurdenMarkup, DECIMAL<9, 4>)                 \
  FIELD(LaborFlag, BYTE)                             \
  FIELD(MaterialFlag, BYTE)                          \
  FIELD(SubcontractFlag, BYTE)                       \
  FIELD(EquipmentFlag, BYTE)                         \
  FIELD(GeneralFlag, BYTE)                           \
  FIELD(BurdenFlag, BYTE)                            \
  FIELD(DrawAmount1, DECIMAL<15, 2>)                 \
  FIELD(PriorBilled, DECIMAL<15, 2>)                 \
  FIELD(DrawAmount3, DECIMAL<15, 2>)                 \
  FIELD(DrawAmount4, DECIMAL<15, 2>)                 \
  FIELD(DrawAmount5, DECIMAL<15, 2>)                 \
  FIELD(DrawAmount6, DECIMAL<15, 2>)                 \
  FIELD(DrawAmount7, DECIMAL<15, 2>)                 \
  FIELD(DrawAmount8, DECIMAL<15, 2>)                 \
  FIELD(DrawAmount9, DECIMAL<15, 2>)                 \
  FIELD(DrawAmount10, DECIMAL<15, 2>)                \
  FIELD(AIARetainage, REAL)                          \
  FIELD(CostCodeList, STRING<120>)                   \
  FIELD(GLAccount, STRING<12>)                       \
  FIELD(DrawAmount11, DECIMAL<15, 2>)                \
  FIELD(UnitPrice, DECIMAL<15, 4>)                   \
  FIELD(EstimatedQuantity, DECIMAL<15, 2>)           \
  FIELD(DrawAmount12, DECIMAL<15, 2>)                \
  FIELD(DrawAmount13, DECIMAL<15, 2>)                \
  FIELD(DrawAmount14, DECIMAL<15, 2>)                \
  FIELD(DrawAmount15, DECIMAL<15, 2>)                \
  FIELD(DrawAmount16, DECIMAL<15, 2>)                \
  FIELD(DrawAmount17, DECIMAL<15, 2>)                \
  FIELD(SortID, USHORT)                              \
  FIELD(RecordID, ULONG)                             \
  FIELD(TextFlag, BYTE)                              \
  FIELD(Text, STRING<1000>)

#define VLT_JCPHASE_KEYS(KEY)                                   \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)             \
  KEY(KEYJOBID, "JobID,SortID", Duplicates)                     \
  KEY(KEYJOBPHASE, "JobID,PhaseNumber", Duplicates)             \
  KEY(KEYSORTID, "SortID", Duplicates)

VLT_TABLE(JCPhase, JCP, VLT_JCPHASE_FIELDS, VLT_JCPHASE_KEYS)

#define VLT_JCBILLCODE_FIELDS(FIELD) \
  FIELD(RecordID, ULONG)             \
  FIELD(JobID, STRING<10>)           \
  FIELD(Phase, SHORT)                \
  FIELD(CostCode, STRING<14>)        \
  FIELD(JCPRecordID, ULONG)

// KEYJOBCODE finds the one link of a budget line (job, entry mask);
// KEYJCPRECORD the links of a phase by its record number, which renumbering
// the phases does not change.
#define VLT_JCBILLCODE_KEYS(KEY)                                    \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)                 \
  KEY(KEYJCPRECORD, "JCPRecordID", Duplicates)                      \
  KEY(KEYJOBCODE, "JobID,CostCode", Duplicates)                     \
  KEY(KEYJOBPHASE, "JobID,Phase", Duplicates)                       \
  KEY(KEYJOBPHASECODE, "JobID,Phase,CostCode", Duplicates)          \
  KEY(KEYCOSTCODE, "CostCode", Duplicates)

VLT_TABLE(JCBillCode, JCB, VLT_JCBILLCODE_FIELDS, VLT_JCBILLCODE_KEYS)

}  // namespace vlt::tables
