// Payroll: time sheets waiting in a batch (PRBATCH, PRTIMHD, PRTIMDET), the
// posted payroll (PRTRANS) and its distribution to jobs (PRDETAIL), the
// employees (PREmp), certified crafts (PRCERT), workers' compensation and
// liability classes (PRWC, PRLIAB), payroll states and localities
// (PRSTATE, PRLOCAL), fringe-benefit tables with their lines (PRUnTabl,
// PRUnDet), the fringe codes those lines name (PRFringe), payroll deductions
// (PRDed) and the unions (PRUNHD).
//
// A time-sheet line or distribution line of DetailType "Job" charges the job
// and budget line it names (CostCode: the budget line's entry mask, code,
// type and group at full width). A time sheet names its batch by the batch's
// number written as text. Besides the gross pay, a distribution line carries
// the employer's costs of that pay; each pair or single cost goes to the job
// only when the company's matching setting (SYS.PRDistribute...) reads
// "Distribute". The payroll library writes these tables; the module reads
// them and keeps the fringe tables of its jobs.
#pragma once

#include <vector>

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_PRBATCH_FIELDS(FIELD) \
  FIELD(BatchID, USHORT)          \
  FIELD(Description, STRING<30>)  \
  FIELD(Repeating, BYTE) /* the batch is kept and posted again each period */

#define VLT_PRBATCH_KEYS(KEY) KEY(KEYBATCHID, "BatchID", Unique | AutoNumber)

VLT_TABLE(PRBATCH, PRB, VLT_PRBATCH_FIELDS, VLT_PRBATCH_KEYS)

#define VLT_PRTIMHD_FIELDS(FIELD) \
  FIELD(EmployeeID, USHORT)       \
  FIELD(BatchID, STRING<10>)      \
  FIELD(TimesheetID, LONG)        \
  FIELD(PeriodEndDate, DATE)

#define VLT_PRTIMHD_KEYS(KEY)                                 \
  KEY(KEYTIMESHEETID, "TimesheetID", Unique | AutoNumber)     \
  KEY(KEYBATCHID, "BatchID", Duplicates)

VLT_TABLE(PRTIMHD, PRTH, VLT_PRTIMHD_FIELDS, VLT_PRTIMHD_KEYS)

// One line of a time sheet: hours and pay, regular, overtime and premium.
#define VLT_PRTIMDET_FIELDS(FIELD)                                              \
  FIELD(TimesheetID, LONG)                                                      \
  FIELD(RecordID, ULONG)                                                        \
  FIELD(EmployeeID, USHORT)                                                     \
  FIELD(DetailType, STRING<11>)                                                 \
  FIELD(JobID, STRING<10>)                                                      \
  FIELD(CostCode, STRING<14>)                                                   \
  FIELD(RegPay, DECIMAL<15, 2>)                                                 \
  FIELD(OTPay, DECIMAL<15, 2>)                                                  \
  FIELD(PTPay, DECIMAL<15, 2>)                                                  \
  FIELD(RegHours, DECIMAL<7, 2>)                                                \
  FIELD(OTHours, DECIMAL<7, 2>)                                                 \
  FIELD(PTHours, DECIMAL<7, 2>)                                                 \
  FIELD(OtherAmount, DECIMAL<15, 2>) /* pay not tied to hours, e.g. a bonus */  \
  FIELD(Date, DATE)

#define VLT_PRTIMDET_KEYS(KEY)                               \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)          \
  KEY(KEYTIMESHEETID, "TimesheetID", Duplicates)

VLT_TABLE(PRTIMDET, PRTD, VLT_PRTIMDET_FIELDS, VLT_PRTIMDET_KEYS)

// One distribution line of a posted payroll transaction.
#define VLT_PRDETAIL_FIELDS(FIELD)                                                       \
  FIELD(RecordID, ULONG)                                                                 \
  FIELD(TransID, ULONG)                                                                  \
  FIELD(DetailType, STRING<11>)                                                          \
  FIELD(JobID, STRING<10>)                                                               \
  FIELD(CostCode, STRING<14>)                                                            \
  FIELD(Date, DATE)                                                                      \
  FIELD(Hours, DECIMAL<7, 2>)                                                            \
  FIELD(LiabilityAmount, DECIMAL<7, 2>)      /* liability insurance (Insurance) */       \
  FIELD(FICAAmount, DECIMAL<15, 2>)          /* employer social security (FICA) */       \
  FIELD(FUTAAmount, DECIMAL<15, 2>)          /* federal unemployment (Unemployment) */   \
  FIELD(SUTAAmount, DECIMAL<15, 2>)          /* state unemployment (Unemployment) */     \
  FIELD(MedicareAmount, DECIMAL<15, 2>)      /* employer medicare (FICA) */              \
  FIELD(WorkersCompAmount, DECIMAL<15, 2>)   /* workers' compensation (Insurance) */     \
  FIELD(FringeAmount, DECIMAL<15, 2>)        /* employer-paid fringes (Fringes) */       \
  FIELD(OtherEmployerAmount, DECIMAL<15, 2>) /* any other employer cost (Other) */       \
  FIELD(GrossAmount, DECIMAL<15, 2>)         /* the gross pay charged to this line */

#define VLT_PRDETAIL_KEYS(KEY)                           \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KEYJOBID, "JobID", Duplicates)                     \
  KEY(KEYTRANSID, "TransID", Duplicates)

VLT_TABLE(PRDETAIL, PRDET, VLT_PRDETAIL_FIELDS, VLT_PRDETAIL_KEYS)

// A payroll transaction (one pay of one employee); Posted set once posted.
#define VLT_PRTRANS_FIELDS(FIELD)  \
  FIELD(TransID, ULONG)            \
  FIELD(EmployeeID, USHORT)        \
  FIELD(CheckNo, ULONG)            \
  FIELD(Posted, BYTE)              \
  FIELD(FiscalPeriod, LONG)        \
  FIELD(TransDate, DATE)           \
  FIELD(GrossPay, DECIMAL<15, 2>)  \
  FIELD(NetPay, DECIMAL<15, 2>)

#define VLT_PRTRANS_KEYS(KEY) KEY(KEYTRANSID, "TransID", Unique | AutoNumber)

VLT_TABLE(PRTRANS, PRTR, VLT_PRTRANS_FIELDS, VLT_PRTRANS_KEYS)

// An employee. The manager password is never stored: ManagerPasswordHash
// holds a salted one-way hash of it (blank: no password).
#define VLT_PREMP_FIELDS(FIELD)                                         \
  FIELD(EMPLOYEEID, USHORT)                                             \
  FIELD(FULLNAME, STRING<50>)                                           \
  FIELD(LastName, STRING<20>)                                           \
  FIELD(FirstName, STRING<20>)                                          \
  FIELD(Middle, STRING<20>)                                             \
  FIELD(SUFFIX, STRING<8>)                                              \
  FIELD(Address, STRING<50>)                                            \
  FIELD(Address2, STRING<50>)                                           \
  FIELD(City, STRING<30>)                                               \
  FIELD(State, STRING<2>)                                               \
  FIELD(Zip, STRING<10>)                                                \
  FIELD(STATUS, BYTE) /* 1 = active */                                  \
  FIELD(Executive, BYTE)                                                \
  FIELD(PROJECTMANAGER, BYTE)                                           \
  FIELD(SUPERINTENDENT, BYTE)                                           \
  FIELD(ManagerPasswordHash, STRING<128>)

#define VLT_PREMP_KEYS(KEY)                                                    \
  KEY(KEYEMPLOYEEID, "EMPLOYEEID", Unique | AutoNumber)                        \
  KEY(KEYEMPLOYEENAME, "LastName,FirstName,Middle", Duplicates | NoCase)

VLT_TABLE(PREmp, PRE, VLT_PREMP_FIELDS, VLT_PREMP_KEYS)

// A certified (prevailing-wage) craft with its default rates.
#define VLT_PRCERT_FIELDS(FIELD)   \
  FIELD(CertifiedID, STRING<8>)    \
  FIELD(Description, STRING<30>)   \
  FIELD(RegularRate, REAL)         \
  FIELD(OvertimeRate, REAL)        \
  FIELD(PremiumRate, REAL)

#define VLT_PRCERT_KEYS(KEY) KEY(KEYCERTIFIEDID, "CertifiedID", Unique)

VLT_TABLE(PRCERT, PRC, VLT_PRCERT_FIELDS, VLT_PRCERT_KEYS)

// The workers' compensation classes (PRWC) and the general-liability classes
// (PRLIAB) a labour line is insured under, each by its code.
#define VLT_PRWC_FIELDS(FIELD) \
  FIELD(WCID, STRING<8>)       \
  FIELD(Description, STRING<30>)

#define VLT_PRWC_KEYS(KEY) KEY(KEYWCID, "WCID", Unique)

VLT_TABLE(PRWC, PRW, VLT_PRWC_FIELDS, VLT_PRWC_KEYS)

#define VLT_PRLIAB_FIELDS(FIELD) \
  FIELD(LBID, STRING<8>)         \
  FIELD(Description, STRING<30>)

#define VLT_PRLIAB_KEYS(KEY) KEY(KEYLBID, "LBID", Unique)

VLT_TABLE(PRLIAB, PRLB, VLT_PRLIAB_FIELDS, VLT_PRLIAB_KEYS)

#define VLT_PRLOCAL_FIELDS(FIELD) \
  FIELD(LocalID, STRING<5>)       \
  FIELD(StateID, STRING<2>)       \
  FIELD(Description, STRING<30>)

#define VLT_PRLOCAL_KEYS(KEY) KEY(KEYLOCALID, "LocalID", Unique)

VLT_TABLE(PRLOCAL, PRLO, VLT_PRLOCAL_FIELDS, VLT_PRLOCAL_KEYS)

#define VLT_PRSTATE_FIELDS(FIELD) \
  FIELD(StateID, STRING<2>)       \
  FIELD(Description, STRING<30>)

#define VLT_PRSTATE_KEYS(KEY) KEY(KEYSTATEID, "StateID", Unique)

VLT_TABLE(PRSTATE, PRS, VLT_PRSTATE_FIELDS, VLT_PRSTATE_KEYS)

// A fringe table: a union's (JobID and CertifiedID blank) or one job's for
// one certified craft.
#define VLT_PRUNTABL_FIELDS(FIELD)   \
  FIELD(TableID, USHORT)             \
  FIELD(Description, STRING<30>)     \
  FIELD(RegularRate, REAL)           \
  FIELD(OvertimeRate, REAL)          \
  FIELD(JobID, STRING<10>)           \
  FIELD(CertifiedID, STRING<8>)

#define VLT_PRUNTABL_KEYS(KEY)                             \
  KEY(KEYTABLEID, "TableID", Unique | AutoNumber)          \
  KEY(KEYJOBCERT, "JobID,CertifiedID", Duplicates)

VLT_TABLE(PRUnTabl, PRUT, VLT_PRUNTABL_FIELDS, VLT_PRUNTABL_KEYS)

// One fringe benefit of a fringe table.
#define VLT_PRUNDET_FIELDS(FIELD)          \
  FIELD(RecordID, ULONG)                   \
  FIELD(TableID, USHORT)                   \
  FIELD(FringeID, BYTE)                    \
  FIELD(Type, STRING<1>)                   \
  FIELD(Rate, REAL)                        \
  FIELD(OvertimeRate, REAL)                \
  FIELD(PremiumRate, REAL)                 \
  FIELD(PaidBy, STRING<8>)                 \
  FIELD(PaidToEmployee, BYTE)              \
  FIELD(Taxable, BYTE)                     \
  FIELD(WorkersComp, BYTE)                 \
  FIELD(DedNumber, BYTE)                   \
  FIELD(WeeklyHourLimit, DECIMAL<5, 2>)    \
  FIELD(WeeklyDollarLimit, DECIMAL<7, 2>)  \
  FIELD(VendorID, ULONG)                   \
  FIELD(APBatchID, USHORT)

#define VLT_PRUNDET_KEYS(KEY)                            \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KEYTABLEID, "TableID", Duplicates)

VLT_TABLE(PRUnDet, PRUD, VLT_PRUNDET_FIELDS, VLT_PRUNDET_KEYS)

// A fringe benefit code with the defaults a new fringe line takes from it.
#define VLT_PRFRINGE_FIELDS(FIELD)        \
  FIELD(FringeID, BYTE)                   \
  FIELD(Description, STRING<20>)          \
  FIELD(Account, STRING<12>)              \
  FIELD(PaidBy, STRING<8>) /* "Employer" or "Employee" */ \
  FIELD(PaidToEmployee, BYTE)             \
  FIELD(Taxable, BYTE)                    \
  FIELD(WorkersComp, BYTE)                \
  FIELD(DedNumber, BYTE)                  \
  FIELD(WeeklyHourLimit, DECIMAL<5, 2>)   \
  FIELD(WeeklyDollarLimit, DECIMAL<7, 2>)

#define VLT_PRFRINGE_KEYS(KEY) KEY(KEYFRINGEID, "FringeID", Unique)

VLT_TABLE(PRFringe, PRF, VLT_PRFRINGE_FIELDS, VLT_PRFRINGE_KEYS)

// A payroll deduction, by number.
#define VLT_PRDED_FIELDS(FIELD) \
  FIELD(DedNumber, BYTE)        \
  FIELD(Description, STRING<30>)

#define VLT_PRDED_KEYS(KEY) KEY(KEYDEDNUMBER, "DedNumber", Unique)

VLT_TABLE(PRDed, PRDD, VLT_PRDED_FIELDS, VLT_PRDED_KEYS)

// A union: its number and name.
#define VLT_PRUNHD_FIELDS(FIELD) \
  FIELD(UnionID, USHORT)         \
  FIELD(Name, STRING<30>)

#define VLT_PRUNHD_KEYS(KEY) KEY(KEYUNIONID, "UnionID", Unique)

VLT_TABLE(PRUNHD, PRUH, VLT_PRUNHD_FIELDS, VLT_PRUNHD_KEYS)

// The declarations of this family, for the store's schema.
const std::vector<const vlt::data::TableDef*>& prTables();

}  // namespace vlt::tables
