// The job and what hangs directly off it: the job record (JCHeader), the
// exceptions of its statement of compliance (JCEXCEPT), its managers
// (JCManager) and its prevailing wage rates (JCWage).
//
// JCHeader keeps every field of the suite's job layout in record order,
// including the stretches the module never interprets: they are stored as
// they come so that rewriting a job never loses what another program of the
// suite put there. A second buffer over the job table, JCHEADERALIAS (JCH1),
// holds another job while the first is in use (duplication, ID checks).
#pragma once

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

// The list is one macro whose parameter FIELD is itself a macro, applied to each entry in turn.
// The preprocessor does not treat angle brackets as grouping: FIELD(LoanAmount, DECIMAL<15, 2>)
// arrives as three arguments, LoanAmount, DECIMAL<15 and 2>, so whatever is passed as FIELD has to
// accept a type split at its comma. VLT_TEXT40_FIELDS_15 receives the same FIELD, and its
// expansion stands between DepartmentID and Classification. Each line but the last needs its
// trailing backslash, and a // comment inside would swallow the remaining entries, because lines
// are joined before comments are removed.
#define VLT_JCHEADER_FIELDS(FIELD)                    \
  FIELD(RecordID, ULONG)                              \
  FIELD(IncludeTaxInBilledToDate, BYTE)               \
  FIELD(JobID, STRING<10>)                            \
  FIELD(JobName, STRING<50>)                          \
  FIELD(OriginalContract, DECIMAL<15, 2>)             \
  FIELD(OriginalContract2, DECIMAL<15, 2>)            \
  FIELD(CurrentContract, DECIMAL<15, 2>)              \
  FIELD(CurrentContract2, DECIMAL<15, 2>)             \
  FIELD(PriorMonthContract, DECIMAL<15, 2>)           \
  FIELD(Billed, DECIMAL<15, 2>)                       \
  FIELD(Billed2, DECIMAL<15, 2>)                      \
  FIELD(Received, DECIMAL<15, 2>)                     \
  FIELD(Received2, DECIMAL<15, 2>)                    \
  FIELD(Retained, DECIMAL<15, 2>)                     \
  FIELD(Retained2, DECIMAL<15, 2>)                    \
  FIELD(EightHourLaw, BYTE)                           \
  FIELD(BankName, STRING<50>)                         \
  FIELD(BankAddress, STRING<50>)                      \
  FIELD(BankAddress2, STRING<50>)                     \
  FIELD(BankCity, STRING<30>)                         \
  FIELD(BankState, STRING<2>)                         \
  FIELD(BankZip, STRING<10>)                          \
  FIELD(BankProvince, STRING<30>)                     \
  FIELD(BankCountry, STRING<30>)                      \
  FIELD(BankPhone, STRING<20>)                        \
  FIELD(BankContact, STRING<20>)                      \
  FIELD(LoanNo, STRING<20>)                           \
  FIELD(LoanDate, DATE)                               \
  FIELD(LoanDueDate, DATE)                            \
  FIELD(LoanAmount, DECIMAL<15, 2>)                   \
  FIELD(InterestRate, DECIMAL<5, 2>)                  \
  FIELD(ArchitectName, STRING<50>)                    \
  FIELD(ArchitectAddress, STRING<50>)                 \
  FIELD(ArchitectAddress2, STRING<50>)                \
  FIELD(ArchitectCity, STRING<30>)                    \
  FIELD(ArchitectState, STRING<2>)                    \
  FIELD(ArchitectZip, STRING<10>)                     \
  FIELD(ArchitectProvince, STRING<30>)                \
  FIELD(ArchitectCountry, STRING<30>)                 \
  FIELD(ArchitectPhone, STRING<20>)                   \
  FIELD(ArchitectContact, STRING<20>)                 \
  FIELD(ArchitectJobNo, STRING<20>)                   \
  FIELD(ArchitectContractDate, DATE)                  \
  FIELD(LastAppDate, DATE)                            \
  FIELD(PrevAppDate, DATE)                            \
  FIELD(AppNo, STRING<6>)                             \
  FIELD(DistOwner, BYTE)                              \
  FIELD(DistArchitect, BYTE)                          \
  FIELD(DistContractor, BYTE)                         \
  FIELD(DistOther1, BYTE)                             \
  FIELD(DistOther2, BYTE)                             \
  FIELD(DistOther1Desc, STRING<20>)                   \
  FIELD(DistOther2Desc, STRING<20>)                   \
  FIELD(PrintBonding, BYTE)                           \
  FIELD(Active, BYTE)                                 \
  FIELD(Closed, BYTE)                                 \
  FIELD(Type, STRING<1>)                              \
  FIELD(CustomerID, ULONG)                            \
  FIELD(CustomerID2, ULONG)                           \
  FIELD(IncomeControl, STRING<12>)                    \
  FIELD(Address, STRING<50>)                          \
  FIELD(Address2, STRING<50>)                         \
  FIELD(City, STRING<30>)                             \
  FIELD(State, STRING<2>)                             \
  FIELD(Zip, STRING<10>)                              \
  FIELD(Province, STRING<30>)                         \
  FIELD(Country, STRING<30>)                          \
  FIELD(Reserved1086, STRING<20>)                     \
  FIELD(ProjectManager, STRING<30>)                   \
  FIELD(Superintendent, STRING<30>)                   \
  FIELD(PMList, STRING<128>)                          \
  FIELD(SuperList, STRING<128>)                       \
  FIELD(Foreman, STRING<30>)                          \
  FIELD(Salesman, STRING<30>)                         \
  FIELD(Estimator, STRING<30>)                        \
  FIELD(Phone, STRING<20>)                            \
  FIELD(Fax, STRING<20>)                              \
  FIELD(BeginConstDate, DATE)                         \
  FIELD(EstimatedCompletionDate, DATE)                \
  FIELD(SubstantialCompletionDate, DATE)              \
  FIELD(CompletionDate, DATE)                         \
  FIELD(CustomerContact, STRING<20>)                  \
  FIELD(Subdivision, STRING<20>)                      \
  FIELD(Lot, STRING<10>)                              \
  FIELD(PlanNo, STRING<20>)                           \
  FIELD(BuildingDescription, STRING<50>)              \
  FIELD(ConstructionClass, STRING<10>)                \
  FIELD(LotSize, STRING<20>)                          \
  FIELD(SquareFootage1, DECIMAL<9, 2>)                \
  FIELD(SquareFootage2, DECIMAL<9, 2>)                \
  FIELD(SquareFootage3, DECIMAL<9, 2>)                \
  FIELD(EstimatedSalesPrice, DECIMAL<15, 2>)          \
  FIELD(CertifiedJob, BYTE)                           \
  FIELD(ContractNo, STRING<25>)                       \
  FIELD(WageDecisionNo, STRING<30>)                   \
  FIELD(GeneralSub, STRING<1>)                        \
  FIELD(GeneralContractorName, STRING<40>)            \
  FIELD(GeneralAddress, STRING<40>)                   \
  FIELD(GeneralCity, STRING<30>)                      \
  FIELD(GeneralState, STRING<2>)                      \
  FIELD(GeneralZip, STRING<10>)                       \
  FIELD(GeneralProvince, STRING<30>)                  \
  FIELD(GeneralCountry, STRING<30>)                   \
  FIELD(GeneralPhone, STRING<20>)                     \
  FIELD(PayrollNumber, USHORT)                        \
  FIELD(SubmitterName, STRING<40>)                    \
  FIELD(SubmitterTitle, STRING<30>)                   \
  FIELD(FBPaidToPlan, BYTE)                           \
  FIELD(FBPaidInCash, BYTE)                           \
  FIELD(CertifiedRemarks, STRING<300>)                \
  FIELD(TaxState, STRING<2>)                          \
  FIELD(UnempState, STRING<2>)                        \
  FIELD(WCState, STRING<2>)                           \
  FIELD(LBState, STRING<2>)                           \
  FIELD(TaxLocality, STRING<5>)                       \
  FIELD(TaxLocality2, STRING<5>)                      \
  FIELD(GoverningRegion, STRING<20>)                  \
  FIELD(County, STRING<20>)                           \
  FIELD(TaxID, STRING<20>)                            \
  FIELD(PeakEmploymentCount, DECIMAL<3, 0>)           \
  FIELD(PeakEmploymentDate, DATE)                     \
  FIELD(BillingTypes, STRING<5>)                      \
  FIELD(LaborMarkup, DECIMAL<9, 4>)                   \
  FIELD(MaterialMarkup, DECIMAL<9, 4>)                \
  FIELD(SubcontractMarkup, DECIMAL<9, 4>)             \
  FIELD(EquipmentMarkup, DECIMAL<9, 4>)               \
  FIELD(GeneralMarkup, DECIMAL<9, 4>)                 \
  FIELD(BurdenMarkup, DECIMAL<9, 4>)                  \
  FIELD(LaborFlag, STRING<1>)                         \
  FIELD(MaterialFlag, STRING<1>)                      \
  FIELD(SubcontractFlag, STRING<1>)                   \
  FIELD(EquipmentFlag, STRING<1>)                     \
  FIELD(GeneralFlag, STRING<1>)                       \
  FIELD(BurdenFlag, STRING<1>)                        \
  FIELD(NextPhase, SHORT)                             \
  FIELD(UnitForQuantityCalc, STRING<5>)               \
  FIELD(AIA, BYTE)                                    \
  FIELD(PriorBilled, DECIMAL<15, 2>)                  \
  FIELD(PriorStoredMaterial, DECIMAL<15, 2>)          \
  FIELD(PriorRetainage, DECIMAL<15, 2>)               \
  FIELD(CurrentBilled, DECIMAL<15, 2>)                \
  FIELD(CurrentStoredMaterial, DECIMAL<15, 2>)        \
  FIELD(CurrentRetainage, DECIMAL<15, 2>)             \
  FIELD(PendingBilled, DECIMAL<15, 2>)                \
  FIELD(PendingStoredMaterial, DECIMAL<15, 2>)        \
  FIELD(PendingRetainage, DECIMAL<15, 2>)             \
  FIELD(DefaultAIARetainage, REAL)                    \
  FIELD(ChangeOrdersInPhase, BYTE)                    \
  FIELD(AIAState, STRING<15>)                         \
  FIELD(AIACounty, STRING<15>)                        \
  FIELD(AIAPrintArchitect, BYTE)                      \
  FIELD(AIAStartDate, DATE)                           \
  FIELD(AIAEndDate, DATE)                             \
  FIELD(AIANotary, STRING<40>)                        \
  FIELD(AIANotaryExpires, DATE)                       \
  FIELD(Reserved2671, STRING<1>)                      \
  FIELD(BillingDay, BYTE)                             \
  FIELD(PriorYearsCost, DECIMAL<15, 2>)               \
  FIELD(PriorYearsProfit, DECIMAL<15, 2>)             \
  FIELD(PriorYearsBillings, DECIMAL<15, 2>)           \
  FIELD(EstimatedTotalCost, DECIMAL<15, 2>)           \
  FIELD(CompletionStatus, STRING<1>)                  \
  FIELD(TempCompStatus, STRING<1>)                    \
  FIELD(DepartmentID, STRING<5>)                      \
  VLT_TEXT40_FIELDS_15(FIELD, UD)                     \
  FIELD(Classification, STRING<20>)                  \
  FIELD(RetentionReconciled, DECIMAL<15, 2>)          \
  FIELD(TotalCostToDate, DECIMAL<15, 2>)              \
  FIELD(UPB, BYTE)                                    \
  FIELD(TagForClose, BYTE)                            \
  FIELD(TargetFringes, BYTE)                          \
  FIELD(AIAExtraColumns, BYTE)                        \
  FIELD(ContractDate, DATE)                           \
  FIELD(NoInsurance, BYTE)                            \
  FIELD(DefaultPONumber, STRING<15>)                  \
  FIELD(AddFringe, BYTE)                              \
  FIELD(BillingType, STRING<1>)                       \
  FIELD(TaxCode, STRING<10>)                          \
  FIELD(APTaxRate, DECIMAL<7, 4>)                     \
  FIELD(BillingFrequency, BYTE)                       \
  FIELD(LastBillingDate, DATE)                        \
  FIELD(CreationDate, DATE)                           \
  FIELD(RoundCertFigures, BYTE)                       \
  FIELD(Category, STRING<1>)                          \
  FIELD(Reserved3399, STRING<50>)                     \
  FIELD(ClosedPeriod, SHORT)                          \
  FIELD(DateClosed, DATE)                             \
  FIELD(Reserved3455, STRING<12>)                     \
  FIELD(LotDescription, STRING<1000>)                 \
  FIELD(Reserved4467, STRING<56>)                     \
  FIELD(CertCompany, STRING<40>)                      \
  FIELD(CertAddress1, STRING<40>)                     \
  FIELD(CertAddress2, STRING<40>)                     \
  FIELD(CertCity, STRING<20>)                         \
  FIELD(CertState, STRING<2>)                         \
  FIELD(CertZip, STRING<10>)                          \
  FIELD(CertProvince, STRING<30>)                     \
  FIELD(CertCountry, STRING<30>)                      \
  FIELD(LastDateWorked, DATE)                         \
  FIELD(Reserved4739, STRING<290>)

// Job IDs and row numbers are unique; names and customers are orders to list by.
#define VLT_JCHEADER_KEYS(KEY)                        \
  KEY(KEYJOBID, "JobID", Unique)                      \
  KEY(KEYJOBNAME, "JobName", Duplicates | NoCase)     \
  KEY(KEYCUSTOMERID, "CustomerID", Duplicates)        \
  KEY(KEYCUSTOMERID2, "CustomerID2", Duplicates)      \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)

// Both lists go in together because the keys refer to fields by name inside strings such as
// "JobID": renaming a field above means changing its key text too. Since KEYJOBID and KEYRECORDID
// are both unique, a job copied through the second buffer needs a JobID of its own as well as a
// new row number. CustomerID and CustomerID2 have separate keys, so finding the jobs that carry a
// customer in either field takes a pass over each key, and a job with the same customer in both
// turns up twice. The alias takes no lists of its own; it names JCHeader instead.
VLT_TABLE(JCHeader, JCH, VLT_JCHEADER_FIELDS, VLT_JCHEADER_KEYS)
VLT_ALIAS(JCHEADERALIAS, JCH1, JCHeader)

#define VLT_JCEXCEPT_FIELDS(FIELD) \
  FIELD(RECORDID, ULONG)           \
  FIELD(JOBID, STRING<10>)         \
  FIELD(Exception, STRING<30>)     \
  FIELD(Explanation, STRING<30>)

// Rows are added from an edit-in-place list, so the row number is given on insert.
#define VLT_JCEXCEPT_KEYS(KEY)                         \
  KEY(KEYRECORDID, "RECORDID", Unique | AutoNumber)    \
  KEY(KEYJOBID, "JOBID", Duplicates)

VLT_TABLE(JCEXCEPT, JCE, VLT_JCEXCEPT_FIELDS, VLT_JCEXCEPT_KEYS)

#define VLT_JCMANAGER_FIELDS(FIELD) \
  FIELD(RecordID, ULONG)            \
  FIELD(JobID, STRING<10>)          \
  FIELD(EmployeeID, ULONG)          \
  FIELD(Type, STRING<15>)           \
  FIELD(MainManager, BYTE)          \
  FIELD(MainSuper, BYTE)

#define VLT_JCMANAGER_KEYS(KEY)                          \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KEYJOBID, "JobID", Duplicates)                     \
  KEY(KEYJOBEMPLOYEE, "JobID,EmployeeID", Duplicates)

VLT_TABLE(JCManager, JCM, VLT_JCMANAGER_FIELDS, VLT_JCMANAGER_KEYS)

#define VLT_JCWAGE_FIELDS(FIELD)            \
  FIELD(RecordID, ULONG)                    \
  FIELD(JobID, STRING<10>)                  \
  FIELD(CertifiedID, STRING<8>)             \
  FIELD(RegularRate, REAL)                  \
  FIELD(OvertimeRate, REAL)                 \
  FIELD(PremiumRate, REAL)                  \
  FIELD(FringeType, STRING<1>)              \
  FIELD(TableID, USHORT)                    \
  FIELD(TargetFringeRate, DECIMAL<7, 2>)

// The row number comes from the table on insert: copies of a job's rates
// (duplication) must never collide with numbers already given.
#define VLT_JCWAGE_KEYS(KEY)                             \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KEYJOBID, "JobID", Duplicates)                     \
  KEY(KEYJOBCERT, "JobID,CertifiedID", Duplicates)

VLT_TABLE(JCWage, JCW, VLT_JCWAGE_FIELDS, VLT_JCWAGE_KEYS)

}  // namespace vlt::tables
