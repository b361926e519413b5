// The codes the job form checks against their tables as they are typed (the
// income account, the two customers, the department and the tax code), and
// the vendor whose address becomes the job's architect or lending
// institution.
#pragma once

#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_job.h"

namespace vltjc {

// By the form's pick-list numbers.
enum class JobCode { IncomeAccount = 1, Customer = 2, Customer2 = 3, Department = 4, TaxCode = 5 };

// The job's code is blank (a customer number of 0).
bool jobCodeBlank(JobCode code, const vlt::tables::JCHeaderRecord& job);
// Puts the job's code into its table's key field (where the pick list starts)
// and reads the table: true when the code exists. The table's buffer holds
// the record found.
bool jobCodeOnFile(JobCode code, const vlt::tables::JCHeaderRecord& job);

enum class VendorPlace { Architect, Bank };

// Name, address lines, city, state, zip, phone and the contact's first 20
// characters; province and country stay as they are.
void copyVendorAddress(const vlt::tables::APVendorRecord& vendor, VendorPlace place, vlt::tables::JCHeaderRecord& job);

}  // namespace vltjc
