// Payables: posted invoices (APInv) with their payments (APINVPMT), their
// distribution lines (APDETAIL) and the payments applied to those lines
// (APDETPMT); invoices still waiting in a batch (APBATCH, APINVB, APDETB);
// and vendors (APVendor).
//
// An invoice of type "S" (subcontract) is charged to one budget line through
// its own JobID and CostCode; an invoice of type "R" (or "T") is charged
// through its distribution lines, each naming its job and code-type-group
// (CostCode, the budget line's entry mask). A payment with CheckNo 0 is a
// credit or adjustment, not money paid. A batch's invoices name the batch by
// its number written as text. The payables library writes these tables; the
// module reads them.
#pragma once

#include <vector>

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_APBATCH_FIELDS(FIELD) \
  FIELD(BatchID, USHORT)          \
  FIELD(Description, STRING<30>)  \
  FIELD(Repeating, BYTE) /* the batch is kept and posted again each period */

#define VLT_APBATCH_KEYS(KEY) KEY(KEYBATCHID, "BatchID", Unique | AutoNumber)

VLT_TABLE(APBATCH, APB, VLT_APBATCH_FIELDS, VLT_APBATCH_KEYS)

#define VLT_APINV_FIELDS(FIELD)                                                          \
  FIELD(InvoiceID, ULONG)                                                                \
  FIELD(VendorID, ULONG)                                                                 \
  FIELD(InvoiceNumber, STRING<30>)                                                       \
  FIELD(InvoiceType, STRING<1>)                                                          \
  FIELD(InvoiceDate, DATE)                                                               \
  FIELD(FiscalPeriod, USHORT)                                                            \
  FIELD(JobID, STRING<10>)                                                               \
  FIELD(CostCode, STRING<14>)                                                            \
  FIELD(Quantity, DECIMAL<15, 2>)                                                        \
  FIELD(Amount, DECIMAL<15, 2>)                                                          \
  FIELD(DiscountAmount, DECIMAL<15, 2>) /* early-payment discount: not cost of the job */ \
  FIELD(Retention, DECIMAL<15, 2>)      /* withheld from the vendor until released */

#define VLT_APINV_KEYS(KEY)                               \
  KEY(KEYINVOICEID, "InvoiceID", Unique | AutoNumber)     \
  KEY(KEYJOBID, "JobID", Duplicates)                      \
  KEY(KEYJOBCOSTCODE, "JobID,CostCode", Duplicates)

VLT_TABLE(APInv, API, VLT_APINV_FIELDS, VLT_APINV_KEYS)

// A payment (or, with CheckNo 0, a credit) against a posted invoice.
#define VLT_APINVPMT_FIELDS(FIELD)                                          \
  FIELD(RecordID, ULONG)                                                    \
  FIELD(InvoiceID, ULONG)                                                   \
  FIELD(PaymentDate, DATE)                                                  \
  FIELD(CheckNo, ULONG) /* 0 = a credit or adjustment, not a payment */     \
  FIELD(FiscalPeriod, USHORT)                                               \
  FIELD(VendorID, ULONG)                                                    \
  FIELD(AmountPaid, DECIMAL<15, 2>)                                         \
  FIELD(DiscountTaken, DECIMAL<15, 2>)

#define VLT_APINVPMT_KEYS(KEY)                           \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KEYINVOICEID, "InvoiceID", Duplicates)

VLT_TABLE(APINVPMT, APIP, VLT_APINVPMT_FIELDS, VLT_APINVPMT_KEYS)

// One distribution line of a posted invoice; DetailType "Job" charges a job.
#define VLT_APDETAIL_FIELDS(FIELD)  \
  FIELD(DetailID, ULONG)            \
  FIELD(InvoiceID, ULONG)           \
  FIELD(DetailType, STRING<11>)     \
  FIELD(JobID, STRING<10>)          \
  FIELD(CostCode, STRING<14>)       \
  FIELD(Account, STRING<12>)        \
  FIELD(Description, STRING<40>)    \
  FIELD(Quantity, DECIMAL<15, 4>)   \
  FIELD(Amount, DECIMAL<15, 2>)

#define VLT_APDETAIL_KEYS(KEY)                               \
  KEY(KEYDETAILID, "DetailID", Unique | AutoNumber)          \
  KEY(KEYINVOICEID, "InvoiceID", Duplicates)                 \
  KEY(KEYJOBID, "JobID", Duplicates)                         \
  KEY(KEYJOBCODETYPE, "JobID,CostCode", Duplicates)

VLT_TABLE(APDETAIL, APD, VLT_APDETAIL_FIELDS, VLT_APDETAIL_KEYS)

// The part of a payment (APINVPMT.RecordID = PaymentID) applied to one line.
#define VLT_APDETPMT_FIELDS(FIELD) \
  FIELD(RecordID, ULONG)           \
  FIELD(DetailID, ULONG)           \
  FIELD(PaymentID, ULONG)          \
  FIELD(AmountPaid, DECIMAL<15, 2>)

#define VLT_APDETPMT_KEYS(KEY)                           \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KEYDETAILID, "DetailID", Duplicates)

VLT_TABLE(APDETPMT, APDP, VLT_APDETPMT_FIELDS, VLT_APDETPMT_KEYS)

// An invoice entered in a batch and not yet posted.
#define VLT_APINVB_FIELDS(FIELD)      \
  FIELD(InvoiceID, LONG)              \
  FIELD(BatchNo, STRING<10>)          \
  FIELD(VendorID, ULONG)              \
  FIELD(InvoiceType, STRING<1>)       \
  FIELD(InvoiceNumber, STRING<30>)    \
  FIELD(InvoiceDate, DATE)            \
  FIELD(JobID, STRING<10>)            \
  FIELD(CostCode, STRING<14>)         \
  FIELD(Quantity, DECIMAL<15, 2>)     \
  FIELD(Amount, DECIMAL<15, 2>)

#define VLT_APINVB_KEYS(KEY)                              \
  KEY(KEYINVOICEID, "InvoiceID", Unique | AutoNumber)     \
  KEY(KEYBATCHNO, "BatchNo", Duplicates)                  \
  KEY(KEYJOBID, "JobID", Duplicates)

VLT_TABLE(APINVB, APIB, VLT_APINVB_FIELDS, VLT_APINVB_KEYS)

// A distribution line of an invoice in a batch.
#define VLT_APDETB_FIELDS(FIELD)    \
  FIELD(DetailID, ULONG)            \
  FIELD(InvoiceID, LONG)            \
  FIELD(DetailType, STRING<11>)     \
  FIELD(JobID, STRING<10>)          \
  FIELD(CostCode, STRING<14>)       \
  FIELD(Account, STRING<12>)        \
  FIELD(Quantity, DECIMAL<15, 4>)   \
  FIELD(Amount, DECIMAL<15, 2>)

#define VLT_APDETB_KEYS(KEY)                               \
  KEY(KEYDETAILID, "DetailID", Unique | AutoNumber)        \
  KEY(KEYINVOICEID, "InvoiceID", Duplicates)

VLT_TABLE(APDETB, APDB, VLT_APDETB_FIELDS, VLT_APDETB_KEYS)

// Saved report definitions of the payables library, one row per definition of
// the kind named in REPORT ("Universal Job Report" is this module's batch of
// standard reports; "Posted Invoice Analysis" and "Subcontract Report" are the
// payables library's own). The row layout is shared by every kind; the named
// fields are those the universal kind reads. Options only the payables
// library's reports read are named for their place in its record (Offset97 is
// the option at byte 97); their meaning belongs to that library. A letter
// option is one character. A new definition is numbered on insert.
#define VLT_APLIMITS_FIELDS(FIELD)                                                            \
  FIELD(LIMITID, ULONG)                                                                       \
  FIELD(USERID, STRING<10>)                                                                   \
  FIELD(REPORT, STRING<30>)                                                                   \
  FIELD(ReportTitle, STRING<40>)                                                              \
  FIELD(MODIFYDATE, DATE)                                                                     \
  FIELD(Offset97, STRING<1>)                                                                  \
  FIELD(SELECTEDJOBS, BYTE) /* 0 all, 1 range, 2 list (LIMLIST "JobID") */                    \
  FIELD(JobFrom, STRING<10>)                                                                  \
  FIELD(JobTo, STRING<10>)                                                                    \
  FIELD(NONJOB, BYTE) /* universal: "Separate Reports by Job" */                              \
  FIELD(Offset131, STRING<10>)                                                                \
  FIELD(Offset141, BYTE)                                                                      \
  FIELD(Offset142, BYTE)                                                                      \
  FIELD(Offset143, BYTE)                                                                      \
  FIELD(Offset145, STRING<1>)                                                                 \
  FIELD(SELECTEDDATES, BYTE)                                                                  \
  FIELD(DATEFROM, DATE)                                                                       \
  FIELD(DATETO, DATE)                                                                         \
  FIELD(SELECTEDFP, BYTE)                                                                     \
  FIELD(FPFROM, DECIMAL<5, 0>)                                                                \
  FIELD(FPTO, DECIMAL<5, 0>)                                                                  \
  FIELD(Offset162, STRING<2>)                                                                 \
  FIELD(SEPARATEBYJOB, BYTE) /* universal: "Detail Level: Summary (Analysis Report)" */       \
  FIELD(Offset168, STRING<1>)                                                                 \
  FIELD(SELECTEDINVOICES, BYTE) /* universal: "Print Extended Headers/Footers" */              \
  FIELD(Offset178, STRING<1>)                                                                 \
  FIELD(SELECTEDREF, BYTE) /* universal: "Include Unposted P/R" */                            \
  FIELD(OVERPAYMENTS, BYTE) /* universal: "Field Reports are Current" */                      \
  FIELD(DUPLICATENUMBER, BYTE) /* universal: "Include Change Order Detail" */                 \
  FIELD(DUPLICATEAMOUNT, BYTE) /* universal: "Include Unposted A/P" */                        \
  FIELD(Offset199, STRING<1>)                                                                 \
  FIELD(PAYSTATUSUNPOSTED, BYTE) /* universal: "Include Unposted A/R" */                      \
  FIELD(LABELFORMAT, STRING<10>) /* universal: "Output", "Preview" or "PDF" */                \
  FIELD(Offset261, STRING<50>)                                                                \
  FIELD(REPORTCODES, STRING<250>) /* universal: the batch, two-digit codes in print order */ \
  FIELD(LOCKED, BYTE) /* only the owner may change or delete the definition */                \
  FIELD(ORIENTATION, STRING<1>) /* "P" portrait, "L" landscape */

#define VLT_APLIMITS_KEYS(KEY)                               \
  KEY(KEYLIMITID, "LIMITID", Unique | AutoNumber)            \
  KEY(KEYREPORT, "REPORT,ReportTitle", Duplicates | NoCase)

VLT_TABLE(APLimits, APL, VLT_APLIMITS_FIELDS, VLT_APLIMITS_KEYS)

#define VLT_APVENDOR_FIELDS(FIELD)                                                  \
  FIELD(VendorID, ULONG)                                                            \
  FIELD(VendorName, STRING<50>)                                                     \
  FIELD(Address, STRING<50>)                                                        \
  FIELD(Address2, STRING<50>)                                                       \
  FIELD(City, STRING<30>)                                                           \
  FIELD(State, STRING<2>)                                                           \
  FIELD(Zip, STRING<10>)                                                            \
  FIELD(Phone, STRING<20>)                                                          \
  FIELD(Fax, STRING<20>)                                                            \
  FIELD(Email, STRING<60>)                                                          \
  FIELD(WebSite, STRING<60>)                                                        \
  FIELD(Contact, STRING<30>)                                                        \
  FIELD(RemitAddress, STRING<50>)                                                   \
  FIELD(RemitAddress2, STRING<50>)                                                  \
  FIELD(RemitCity, STRING<30>)                                                      \
  FIELD(RemitState, STRING<2>)                                                      \
  FIELD(RemitZip, STRING<10>)                                                       \
  FIELD(RemitPhone, STRING<20>)                                                     \
  FIELD(FloatDays, USHORT) /* days a check takes to clear */                        \
  FIELD(DBA, BYTE)                                                                  \
  FIELD(DBAName, STRING<50>)                                                        \
  FIELD(Type, STRING<1>)                                                            \
  FIELD(Active, BYTE)                                                               \
  FIELD(Print1099, BYTE)                                                            \
  FIELD(Print1099Box, BYTE)                                                         \
  FIELD(PaidLastYear, DECIMAL<15, 2>)                                               \
  FIELD(PaidThisYear, DECIMAL<15, 2>)                                               \
  FIELD(FederalID, STRING<15>)                                                      \
  FIELD(RetentionRate, DECIMAL<5, 2>) /* percent */                                 \
  FIELD(DueTerms, STRING<15>)                                                       \
  FIELD(DueType, STRING<1>)                                                         \
  FIELD(DueDays, BYTE)                                                              \
  FIELD(DiscountTerms, STRING<15>)                                                  \
  FIELD(DiscountType, STRING<1>)                                                    \
  FIELD(DiscountDays, BYTE)                                                         \
  FIELD(DiscountRate, DECIMAL<5, 2>) /* percent */                                  \
  FIELD(DefaultAccount, STRING<12>)                                                 \
  FIELD(CustomerAccount, STRING<20>) /* our account number with the vendor */       \
  FIELD(WCompFile, BYTE)             /* workers' compensation certificate on file */ \
  FIELD(WCompExpire, DATE)                                                          \
  FIELD(WCompCarrier, STRING<30>)                                                   \
  FIELD(WCompPolicy, STRING<20>)                                                    \
  FIELD(WCompSurcharge, DECIMAL<5, 2>) /* percent */                                \
  FIELD(LiabFile, BYTE)                /* liability certificate on file */          \
  FIELD(LiabExpire, DATE)                                                           \
  FIELD(LiabSurcharge, DECIMAL<5, 2>) /* percent */                                 \
  FIELD(LiabCarrier, STRING<30>)                                                    \
  FIELD(LiabPolicy, STRING<20>)                                                     \
  FIELD(WarnInvoice, BYTE)                                                          \
  FIELD(WarnAdvance, BYTE)                                                          \
  FIELD(PurchaseStatus, STRING<1>)                                                  \
  FIELD(CoPayeeRequired, BYTE)                                                      \
  FIELD(CoPayeeVendorID, ULONG)                                                     \
  FIELD(PrintLienWaiver, BYTE)                                                      \
  FIELD(HoldPayment, BYTE)                                                          \
  FIELD(DefaultTax, DECIMAL<7, 3>) /* percent */                                    \
  FIELD(Aging0, DECIMAL<15, 2>)    /* balance by age in days, current first */      \
  FIELD(Aging30, DECIMAL<15, 2>)                                                    \
  FIELD(Aging60, DECIMAL<15, 2>)                                                    \
  FIELD(Aging90, DECIMAL<15, 2>)                                                    \
  FIELD(Aging120, DECIMAL<15, 2>)                                                   \
  VLT_TEXT40_FIELDS_10(FIELD, UD)

#define VLT_APVENDOR_KEYS(KEY)                                \
  KEY(KEYVENDORID, "VendorID", Unique | AutoNumber)           \
  KEY(KEYVENDORNAME, "VendorName", Duplicates | NoCase)

VLT_TABLE(APVendor, APV, VLT_APVENDOR_FIELDS, VLT_APVENDOR_KEYS)

// The declarations of this family, for the store's schema.
const std::vector<const vlt::data::TableDef*>& apTables();

}  // namespace vlt::tables
