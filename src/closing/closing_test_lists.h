// The closing test's two lists of what still reaches the tagged jobs.
//
// fillOpenInvoices rebuilds InvoiceQ: for every tagged job (TAGQUE, in tag
// order; a job that cannot be read adds nothing), each of its billings
// (ARInv by job) that is posted (a voided one is not) and not of kind "P":
//   A = the amounts plus discounts of the receipts paying it (ARRCPT by
//       invoice), R = their retention parts;
//   open amount = total - A (a billing with 0 open is left out);
//   net open = (total - retention) - (A - R);
//   retention open = retention - retention released otherwise - R;
// with its customer's name (blank when the customer cannot be read).
//
// fillRecentTransactions rebuilds TransactionQ: the posted ledger lines of
// the tagged jobs in fiscal periods after JobCloseFPLimit, a credit's amount
// negative, sorted by job (a job's lines in ledger order).
#pragma once

namespace vltjc {

void fillOpenInvoices();
void fillRecentTransactions();

}  // namespace vltjc
