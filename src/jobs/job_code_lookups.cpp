/*
 * Tests a job's codes against their master tables and copies a vendor's address into a job.
 * jobCodeBlank looks only at the record, while jobCodeOnFile also overwrites the shared buffer of
 * the table it reads. copyVendorAddress changes nothing but the job record in memory; saving it is
 * left to the caller.
 */
#include "jobs/job_code_lookups.h"

#include <algorithm>

#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

bool jobCodeBlank(JobCode code, const JCHeaderRecord& job) {
  switch (code) {
    case JobCode::IncomeAccount: return clip(job.IncomeControl.str()).empty();
    case JobCode::Customer: return job.CustomerID == 0;
    case JobCode::Customer2: return job.CustomerID2 == 0;
    case JobCode::Department: return clip(job.DepartmentID.str()).empty();
    case JobCode::TaxCode: return clip(job.TaxCode.str()).empty();
  }
  // Reached only by a value outside the enum, which counts as blank here and as not on file in
  // jobCodeOnFile.
  return true;
}

bool jobCodeOnFile(JobCode code, const JCHeaderRecord& job) {
  switch (code) {
    case JobCode::IncomeAccount:
      // Each case clears the buffer before setting the key, because clearing afterwards would wipe
      // it, and fetches only when the table is open.
      GLMaster.clear();
      GLM.Account = job.IncomeControl;
      return GLMaster.ensureOpen() == 0 && GLMaster.fetch(GLMasterFile::KeyAccount) == 0;
    case JobCode::Customer:
    // Both customers are looked up in the same table by the same key, so checking one replaces the
    // other's record in the ARC buffer.
    case JobCode::Customer2:
      ARCust.clear();
      ARC.CustomerID = code == JobCode::Customer ? job.CustomerID : job.CustomerID2;
      return ARCust.ensureOpen() == 0 && ARCust.fetch(ARCustFile::KEYCUSTOMERID) == 0;
    case JobCode::Department:
      GLDep.clear();
      GLD.DepartmentID = job.DepartmentID;
      return GLDep.ensureOpen() == 0 && GLDep.fetch(GLDepFile::KeyDepartmentID) == 0;
    case JobCode::TaxCode:
      ARTCODE.clear();
      ART.TaxCode = job.TaxCode;
      return ARTCODE.ensureOpen() == 0 && ARTCODE.fetch(ARTCODEFile::KeyTaxCode) == 0;
  }
  return false;
}

void copyVendorAddress(const APVendorRecord& vendor, VendorPlace place, JCHeaderRecord& job) {
  // A contact of 26 characters keeps its first 20; a shorter one is kept whole.
  const std::string contact = vendor.Contact.str().substr(0, std::min<std::size_t>(20, vendor.Contact.str().size()));
  if (place == VendorPlace::Architect) {
    job.ArchitectName = vendor.VendorName.str();
    job.ArchitectAddress = vendor.Address.str();
    job.ArchitectAddress2 = vendor.Address2.str();
    job.ArchitectCity = vendor.City.str();
    job.ArchitectState = vendor.State.str();
    job.ArchitectZip = vendor.Zip.str();
    job.ArchitectPhone = vendor.Phone.str();
    job.ArchitectContact = contact;
  } else {
    job.BankName = vendor.VendorName.str();
    job.BankAddress = vendor.Address.str();
    job.BankAddress2 = vendor.Address2.str();
    job.BankCity = vendor.City.str();
    job.BankState = vendor.State.str();
    job.BankZip = vendor.Zip.str();
    job.BankPhone = vendor.Phone.str();
    job.BankContact = contact;
  }
}

}  // namespace vltjc
