// Change orders: one header row per order (JCCOH) with its detail lines
// (JCCOD), each revising the budget and quantity of one budget line of the
// job, named by its entry mask in JCCOD.CostCode. Second buffers JCCOHAlias
// (JCCOH1) and JCCODAlias (JCCOD1) hold another order while one is in use.
//
// These two tables carry their own name as field prefix: the buffer keeps it
// (JCCOH.Status) and the file managers are Access_JCCOH and Access_JCCOD.
#pragma once

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_JCCOH_FIELDS(FIELD)                   \
  FIELD(JobID, STRING<10>)                        \
  FIELD(COID, ULONG)                              \
  FIELD(ChangeOrderID, STRING<10>)                \
  FIELD(PhaseID, ULONG)                           \
  FIELD(SequenceNo, STRING<3>)                    \
  FIELD(Status, STRING<8>)                        \
  FIELD(Description, STRING<60>)                  \
  FIELD(OriginationDate, DATE)                    \
  FIELD(AEDate, DATE)                             \
  FIELD(ResponseNeededDate, DATE)                 \
  FIELD(ResponseRecvdDate, DATE)                  \
  FIELD(RequestedAmt, DECIMAL<15, 2>)             \
  FIELD(RequestedTime, DECIMAL<3, 0>)             \
  FIELD(ApprovedAmt, DECIMAL<15, 2>)              \
  FIELD(ApprovedTime, DECIMAL<3, 0>)              \
  FIELD(BudgetAmt, DECIMAL<15, 2>)                \
  FIELD(InsertedInDraw, BYTE)                     \
  FIELD(PaymentDescription, STRING<50>)           \
  FIELD(Memo, STRING<2000>)

// The user's change-order number is not unique; COID is the identity.
#define VLT_JCCOH_KEYS(KEY)                                     \
  KEY(KEYCOID, "COID", Unique | AutoNumber)                     \
  KEY(KEYJOBID, "JobID", Duplicates)                            \
  KEY(KEYJOBSEQUENCE, "JobID,SequenceNo", Duplicates)           \
  KEY(KEYPHASEID, "PhaseID", Duplicates)

VLT_TABLE_AS(JCCOH, Access_JCCOH, JCCOH, VLT_JCCOH_FIELDS, VLT_JCCOH_KEYS)
VLT_ALIAS(JCCOHAlias, JCCOH1, JCCOH)

#define VLT_JCCOD_FIELDS(FIELD)                   \
  FIELD(ChangeOrderID, STRING<10>)                \
  FIELD(COID, ULONG)                              \
  FIELD(CODID, ULONG)                             \
  FIELD(JobID, STRING<10>)                        \
  FIELD(CostCode, STRING<14>)                     \
  FIELD(SequenceNo, STRING<5>)                    \
  FIELD(Status, STRING<1>)                        \
  FIELD(BudgetRevisionAmt, DECIMAL<15, 2>)        \
  FIELD(SubmitDate, DATE)                         \
  FIELD(ResponseDate, DATE)                       \
  FIELD(AcceptDate, DATE)                         \
  FIELD(QuantityRevisionAmt, DECIMAL<15, 2>)      \
  FIELD(UnitName, STRING<8>)                      \
  FIELD(CostType, STRING<1>)                      \
  FIELD(VendorID, ULONG)                          \
  FIELD(VarianceReason, STRING<30>)               \
  FIELD(SubChangeOrderNumber, STRING<20>)         \
  FIELD(PaymentDescription, STRING<50>)           \
  FIELD(Specs, STRING<1000>)

// KEYJOBCOSTCODE gives the detail lines of one budget line (job, entry mask).
#define VLT_JCCOD_KEYS(KEY)                                     \
  KEY(KEYCODID, "CODID", Unique | AutoNumber)                   \
  KEY(KEYCOID, "COID", Duplicates)                              \
  KEY(KEYJOBCOSTCODE, "JobID,CostCode", Duplicates)

VLT_TABLE_AS(JCCOD, Access_JCCOD, JCCOD, VLT_JCCOD_FIELDS, VLT_JCCOD_KEYS)
VLT_ALIAS(JCCODAlias, JCCOD1, JCCOD)

}  // namespace vlt::tables
