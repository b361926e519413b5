// Purchase orders: the order (POMaster) and its lines (PODetail).
//
// A line charged to a job names the job and the budget line's entry mask
// (CostCode). A line's Status 0 or 1 means it is still open (2: reconciled,
// filled or closed out with its job); its Amount less
// AppliedAmount is what remains committed to the job. The order's own Status
// is a one-letter text ("1" for a new order, "2" reconciled: then Closed is 1).
//
// Fields below the "receipts and invoices" mark record what has happened to
// an order since it was issued; a copied order starts with them cleared,
// while vendor, items, quantities ordered, descriptions and prices stay.
#pragma once

#include <vector>

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_POMASTER_FIELDS(FIELD)                                                  \
  FIELD(POID, ULONG)                                                                \
  FIELD(JobID, STRING<10>)                                                          \
  FIELD(VendorID, ULONG)                                                            \
  FIELD(OrderedBy, STRING<20>)                                                      \
  FIELD(OrderDate, DATE)                                                            \
  FIELD(PONumber, STRING<15>)                                                       \
  FIELD(Status, STRING<1>)                                                          \
  FIELD(EntryDate, DATE)                                                            \
  FIELD(IssueDate, DATE)                                                            \
  FIELD(RequiredDate, DATE) /* when the job needs the goods */                      \
  FIELD(PromisedDate, DATE) /* when the vendor promised them */                     \
  FIELD(ShipDate, DATE)     /* when the vendor ships them */                        \
  FIELD(Terms, STRING<20>)                                                          \
  FIELD(ShipVia, STRING<20>)                                                        \
  FIELD(AltVendorID, ULONG)                                                         \
  FIELD(AltPONumber, STRING<15>)                                                    \
  FIELD(Taxable, BYTE)                                                              \
  FIELD(TaxRate, REAL) /* percent */                                                \
  FIELD(Subtotal, DECIMAL<15, 2>)                                                   \
  FIELD(TaxAmount, DECIMAL<15, 2>)                                                  \
  FIELD(Total, DECIMAL<15, 2>)                                                      \
  /* receipts and invoices */                                                       \
  FIELD(VendorInvoiceNo, STRING<15>)                                                \
  FIELD(ReceivedDate, DATE)                                                         \
  FIELD(InvoicedDate, DATE)                                                         \
  FIELD(PaidDate, DATE)                                                             \
  FIELD(ClosedDate, DATE)                                                           \
  FIELD(AmountReceived, DECIMAL<15, 2>)                                             \
  FIELD(AmountInvoiced, DECIMAL<15, 2>)                                             \
  FIELD(Closed, BYTE)

#define VLT_POMASTER_KEYS(KEY)                       \
  KEY(KEYPOID, "POID", Unique | AutoNumber)          \
  KEY(KEYJOBID, "JobID", Duplicates)

VLT_TABLE(POMaster, POM, VLT_POMASTER_FIELDS, VLT_POMASTER_KEYS)

#define VLT_PODETAIL_FIELDS(FIELD)                                                  \
  FIELD(POID, ULONG)                                                                \
  FIELD(DetailID, ULONG)                                                            \
  FIELD(ItemID, STRING<15>)                                                         \
  FIELD(Description, STRING<200>)                                                   \
  FIELD(QtyOrdered, DECIMAL<15, 4>)                                                 \
  FIELD(UnitCost, REAL)                                                             \
  FIELD(Amount, DECIMAL<15, 2>)                                                     \
  FIELD(TaxAmount, DECIMAL<15, 2>)                                                  \
  FIELD(Total, DECIMAL<15, 2>)                                                      \
  FIELD(Unit, STRING<8>)                                                            \
  FIELD(DistributionType, STRING<11>)                                               \
  FIELD(JobID, STRING<10>)                                                          \
  FIELD(CostCode, STRING<14>)                                                       \
  FIELD(Account, STRING<12>)                                                        \
  FIELD(Taxable, BYTE)                                                              \
  FIELD(VendorItemNumber, STRING<20>)                                               \
  FIELD(ItemCodeA, STRING<10>)                                                      \
  FIELD(ItemCodeB, STRING<10>)                                                      \
  FIELD(RequiredDate, DATE)                                                         \
  FIELD(PromisedDate, DATE)                                                         \
  FIELD(ShipDate, DATE)                                                             \
  /* receipts and invoices */                                                       \
  FIELD(Status, BYTE) /* 0 and 1 open; 2 and above filled or closed */              \
  FIELD(QtyInvoiced, DECIMAL<15, 4>)                                                \
  FIELD(QtyRcvdNotInvoiced, DECIMAL<15, 4>)                                         \
  FIELD(QtyReceived, DECIMAL<15, 4>)                                                \
  FIELD(AppliedAmount, DECIMAL<15, 2>) /* invoiced against the line so far */       \
  FIELD(ReceivedDate, DATE)                                                         \
  FIELD(QtyClosedOut, DECIMAL<15, 4>) /* left undelivered at closing, in stock units */

#define VLT_PODETAIL_KEYS(KEY)                           \
  KEY(KEYDETAILID, "DetailID", Unique | AutoNumber)      \
  KEY(KEYPOID, "POID", Duplicates)                       \
  KEY(KEYJOBID, "JobID", Duplicates)

VLT_TABLE(PODetail, POD, VLT_PODETAIL_FIELDS, VLT_PODETAIL_KEYS)

// The declarations of this family, for the store's schema.
const std::vector<const vlt::data::TableDef*>& poTables();

}  // namespace vlt::tables
