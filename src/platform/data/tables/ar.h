// Receivables: posted billings (ARInv) and cash receipts (ARRCPT) of jobs,
// billings and receipts still waiting in a batch (ARBATCH with ARINVB,
// ARBATCHR with ARRCPTB), customers (ARCust) and sales tax codes (ARTCODE).
//
// A billing's retention is what the customer withholds; RetentionPaid and
// RetentionReconciled together are what has been released of it. A billing
// of Status 3 has been voided and counts for nothing. ARInv rows are posted
// billings (a voided one counts as not posted); ARRCPT rows are posted
// receipts, each paying one billing (InvoiceID) with its amount, the discount
// taken and the part of it that pays released retention. The receivables library
// writes these tables; the module reads them.
#pragma once

#include <vector>

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_ARINV_FIELDS(FIELD)                                               \
  FIELD(InvoiceID, ULONG)                                                     \
  FIELD(CustomerID, ULONG)                                                    \
  FIELD(JobID, STRING<10>)                                                    \
  FIELD(InvoiceNo, STRING<15>)                                                \
  FIELD(InvoiceDate, DATE)                                                    \
  FIELD(InvoiceType, STRING<1>)                                               \
  FIELD(Status, BYTE) /* 3 = voided */                                        \
  FIELD(FiscalPeriod, USHORT)                                                 \
  FIELD(InvoiceAmount, DECIMAL<15, 2>)                                        \
  FIELD(AmountPaid, DECIMAL<15, 2>)                                           \
  FIELD(Retention, DECIMAL<15, 2>)                                            \
  FIELD(RetentionPaid, DECIMAL<15, 2>)                                        \
  FIELD(RetentionReconciled, DECIMAL<15, 2>) /* released without a payment */

#define VLT_ARINV_KEYS(KEY)                               \
  KEY(KEYINVOICEID, "InvoiceID", Unique | AutoNumber)     \
  KEY(KEYJOBID, "JobID", Duplicates)

VLT_TABLE(ARInv, ARI, VLT_ARINV_FIELDS, VLT_ARINV_KEYS)

// A posted cash receipt.
#define VLT_ARRCPT_FIELDS(FIELD)                                                   \
  FIELD(RecordID, ULONG)                                                           \
  FIELD(CustomerID, ULONG)                                                         \
  FIELD(JobID, STRING<10>)                                                         \
  FIELD(InvoiceID, ULONG) /* the billing it pays, 0 = on account */                \
  FIELD(ReceiptDate, DATE)                                                         \
  FIELD(FiscalPeriod, USHORT)                                                      \
  FIELD(CheckNo, STRING<10>)                                                       \
  FIELD(Amount, DECIMAL<15, 2>)                                                    \
  FIELD(RetentionAmount, DECIMAL<15, 2>) /* the part that pays released retention */ \
  FIELD(GLRecordID, ULONG) /* its ledger line (GLTrans.RecordID) */                \
  FIELD(Discount, DECIMAL<15, 2>) /* taken besides Amount */

#define VLT_ARRCPT_KEYS(KEY)                             \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KEYJOBID, "JobID", Duplicates)                     \
  KEY(KEYINVOICEID, "InvoiceID", Duplicates)

VLT_TABLE(ARRCPT, ARR, VLT_ARRCPT_FIELDS, VLT_ARRCPT_KEYS)

// A batch of billings not yet posted; a repeating batch is kept and posted
// again each period.
#define VLT_ARBATCH_FIELDS(FIELD) \
  FIELD(BatchID, USHORT)          \
  FIELD(Description, STRING<30>)  \
  FIELD(Repeating, BYTE)

#define VLT_ARBATCH_KEYS(KEY) KEY(KEYBATCHID, "BatchID", Unique | AutoNumber)

VLT_TABLE(ARBATCH, ARB, VLT_ARBATCH_FIELDS, VLT_ARBATCH_KEYS)

// A batch of cash receipts not yet posted.
#define VLT_ARBATCHR_FIELDS(FIELD) \
  FIELD(BatchID, USHORT)           \
  FIELD(Description, STRING<30>)   \
  FIELD(Repeating, BYTE)

#define VLT_ARBATCHR_KEYS(KEY) KEY(KEYBATCHID, "BatchID", Unique | AutoNumber)

VLT_TABLE(ARBATCHR, ARBR, VLT_ARBATCHR_FIELDS, VLT_ARBATCHR_KEYS)

// A cash receipt not yet posted; BatchID is its batch's number written as text.
#define VLT_ARRCPTB_FIELDS(FIELD) \
  FIELD(ReceiptID, ULONG)         \
  FIELD(BatchID, STRING<10>)      \
  FIELD(CustomerID, ULONG)        \
  FIELD(JobID, STRING<10>)        \
  FIELD(ReceiptDate, DATE)        \
  FIELD(Amount, DECIMAL<15, 2>)

#define VLT_ARRCPTB_KEYS(KEY)                            \
  KEY(KEYRECEIPTID, "ReceiptID", Unique | AutoNumber)    \
  KEY(KEYBATCHID, "BatchID", Duplicates)

VLT_TABLE(ARRCPTB, ARRB, VLT_ARRCPTB_FIELDS, VLT_ARRCPTB_KEYS)

// A billing not yet posted; BatchNo is its batch's number written as text.
#define VLT_ARINVB_FIELDS(FIELD)                                         \
  FIELD(InvoiceID, ULONG)                                                \
  FIELD(BatchNo, STRING<10>)                                             \
  FIELD(CustomerID, ULONG)                                               \
  FIELD(JobID, STRING<10>)                                               \
  FIELD(InvoiceNo, STRING<15>)                                           \
  FIELD(InvoiceDate, DATE)                                               \
  FIELD(InvoiceAmount, DECIMAL<15, 2>) /* billed, retention included */  \
  FIELD(Retention, DECIMAL<15, 2>)

#define VLT_ARINVB_KEYS(KEY)                              \
  KEY(KEYINVOICEID, "InvoiceID", Unique | AutoNumber)     \
  KEY(KEYBATCHNO, "BatchNo", Duplicates)                  \
  KEY(KEYJOBID, "JobID", Duplicates)

VLT_TABLE(ARINVB, ARIB, VLT_ARINVB_FIELDS, VLT_ARINVB_KEYS)

#define VLT_ARCUST_FIELDS(FIELD)                                                \
  FIELD(CustomerID, ULONG)                                                      \
  FIELD(OneTimeCustomer, BYTE)                                                  \
  FIELD(CustomerName, STRING<50>)                                               \
  FIELD(Address, STRING<50>)                                                    \
  FIELD(Address2, STRING<50>)                                                   \
  FIELD(City, STRING<30>)                                                       \
  FIELD(State, STRING<2>)                                                       \
  FIELD(Zip, STRING<10>)                                                        \
  FIELD(Phone, STRING<20>)                                                      \
  FIELD(Extension, STRING<6>) /* of the phone number */                         \
  FIELD(Fax, STRING<20>)                                                        \
  FIELD(Email, STRING<60>)                                                      \
  FIELD(WebSite, STRING<60>)                                                    \
  FIELD(Contact, STRING<30>)                                                    \
  FIELD(Type, STRING<1>)                                                        \
  FIELD(Active, BYTE)                                                           \
  FIELD(TaxRate, DECIMAL<7, 3>) /* percent */                                   \
  FIELD(TaxRate2, DECIMAL<7, 3>)                                                \
  FIELD(TaxRate3, DECIMAL<7, 3>)                                                \
  FIELD(TaxDesc, STRING<20>)                                                    \
  FIELD(TaxDesc2, STRING<20>)                                                   \
  FIELD(TaxDesc3, STRING<20>)                                                   \
  FIELD(CurrentBalance, DECIMAL<15, 2>)                                         \
  FIELD(AmountLastPayment, DECIMAL<15, 2>)                                      \
  FIELD(DateLastPayment, DATE)                                                  \
  FIELD(DueTerms, STRING<15>)                                                   \
  FIELD(DueType, STRING<1>)                                                     \
  FIELD(DueDays, BYTE)                                                          \
  FIELD(DiscountTerms, STRING<15>)                                              \
  FIELD(DiscountType, STRING<1>)                                                \
  FIELD(DiscountDays, BYTE)                                                     \
  FIELD(DiscountRate, DECIMAL<5, 2>)  /* percent */                             \
  FIELD(FinanceCharge, DECIMAL<5, 2>) /* percent a month on overdue balances */ \
  FIELD(CreditLimit, DECIMAL<15, 2>)                                            \
  FIELD(QualifierField, STRING<20>)                                             \
  FIELD(PriceLevel, BYTE)                                                       \
  FIELD(Comment1, STRING<60>)                                                   \
  FIELD(Comment2, STRING<60>)                                                   \
  FIELD(Aging0, DECIMAL<15, 2>) /* balance by age, current first */             \
  FIELD(Aging1, DECIMAL<15, 2>)                                                 \
  FIELD(Aging2, DECIMAL<15, 2>)                                                 \
  FIELD(Aging3, DECIMAL<15, 2>)                                                 \
  FIELD(Aging4, DECIMAL<15, 2>)                                                 \
  FIELD(Aging5, DECIMAL<15, 2>)                                                 \
  VLT_TEXT40_FIELDS_15(FIELD, UD)                                               \
  FIELD(ShipToName, STRING<50>)                                                 \
  FIELD(ShipToAddress1, STRING<50>)                                             \
  FIELD(ShipToAddress2, STRING<50>)                                             \
  FIELD(ShipToCity, STRING<30>)                                                 \
  FIELD(ShipToState, STRING<2>)                                                 \
  FIELD(ShipToZip, STRING<10>)                                                  \
  FIELD(TaxCode, STRING<10>)                                                    \
  FIELD(CurrentFinanceCharge, DECIMAL<15, 2>)                                   \
  FIELD(NonTaxPermit, STRING<20>) /* resale or exemption certificate */         \
  FIELD(NonTaxPermitExpires, DATE)                                              \
  FIELD(YTDSales, DECIMAL<15, 2>)                                               \
  FIELD(PYSales, DECIMAL<15, 2>)

#define VLT_ARCUST_KEYS(KEY) KEY(KEYCUSTOMERID, "CustomerID", Unique | AutoNumber)

VLT_TABLE(ARCust, ARC, VLT_ARCUST_FIELDS, VLT_ARCUST_KEYS)

#define VLT_ARTCODE_FIELDS(FIELD)                   \
  FIELD(TaxCode, STRING<10>)                        \
  FIELD(Description, STRING<30>)                    \
  FIELD(TaxRate, DECIMAL<7, 4>) /* percent */

#define VLT_ARTCODE_KEYS(KEY) KEY(KeyTaxCode, "TaxCode", Unique)

VLT_TABLE(ARTCODE, ART, VLT_ARTCODE_FIELDS, VLT_ARTCODE_KEYS)

// Saved report definitions of the receivables library ("Posted Invoice
// Analysis", "Job Status Report", ...). Its first fields are laid out as in
// APLimits; every option is the receivables library's own and is named for
// its place in that library's record (Offset199 is the option at byte 199):
// the job choice (199: 0 all, 1 range, 2 list) and its first and last job
// (200, 210), the date choice and dates (226, 227, 231), the fiscal-period
// choice and range (235, 236, 239) and the orientation (411). A letter option
// is one character. A new definition is numbered on insert.
#define VLT_ARLIMITS_FIELDS(FIELD)       \
  FIELD(LIMITID, ULONG)                  \
  FIELD(USERID, STRING<10>)              \
  FIELD(REPORT, STRING<30>)              \
  FIELD(ReportTitle, STRING<40>)         \
  FIELD(MODIFYDATE, DATE)                \
  FIELD(Offset97, STRING<1>)             \
  FIELD(Offset199, BYTE)                 \
  FIELD(Offset200, STRING<10>)           \
  FIELD(Offset210, STRING<10>)           \
  FIELD(Offset225, STRING<1>)            \
  FIELD(Offset226, BYTE)                 \
  FIELD(Offset227, DATE)                 \
  FIELD(Offset231, DATE)                 \
  FIELD(Offset235, BYTE)                 \
  FIELD(Offset236, DECIMAL<5, 0>)        \
  FIELD(Offset239, DECIMAL<5, 0>)        \
  FIELD(Offset242, STRING<1>)            \
  FIELD(Offset243, STRING<1>)            \
  FIELD(Offset244, BYTE)                 \
  FIELD(Offset245, BYTE)                 \
  FIELD(Offset258, BYTE)                 \
  FIELD(Offset277, STRING<1>)            \
  FIELD(Offset279, BYTE)                 \
  FIELD(Offset280, BYTE)                 \
  FIELD(Offset281, BYTE)                 \
  FIELD(Offset282, BYTE)                 \
  FIELD(Offset283, BYTE)                 \
  FIELD(Offset284, BYTE)                 \
  FIELD(Offset285, BYTE)                 \
  FIELD(Offset287, BYTE)                 \
  FIELD(Offset288, STRING<10>)           \
  FIELD(Offset411, STRING<1>)

#define VLT_ARLIMITS_KEYS(KEY)                               \
  KEY(KEYLIMITID, "LIMITID", Unique | AutoNumber)            \
  KEY(KEYREPORT, "REPORT,ReportTitle", Duplicates | NoCase)

VLT_TABLE(ARLIMITS, ARL, VLT_ARLIMITS_FIELDS, VLT_ARLIMITS_KEYS)

// The declarations of this family, for the store's schema.
const std::vector<const vlt::data::TableDef*>& arTables();

}  // namespace vlt::tables
