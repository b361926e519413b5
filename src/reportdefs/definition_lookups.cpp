#include "reportdefs/definition_lookups.h"

#include <optional>
#include <string>
#include <vector>

#include "budget/cost_codes.h"
#include "jobs/job_list.h"
#include "jobs/select_job_by_name.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/suite/pick_list.h"

namespace vltjc {

using namespace vlt::tables;

bool lookUpJob(vlt::Text<10>& value) {
  JCHeader.clear();
  JCH.JobID = value;
  if (!vlt::suite::pickedFrom(BrowseJCHeader)) return false;
  value = JCH.JobID;
  return true;
}

bool lookUpCustomer(std::uint32_t& value) {
  ARCust.clear();
  ARC.CustomerID = value;
  if (!vlt::suite::pickedFrom(vlt::suite::BrowseARCust)) return false;
  value = ARC.CustomerID;
  return true;
}

template <std::size_t N>
bool lookUpCostCode(vlt::Text<N>& value) {
  JCCode.clear();
  JCD.CostCode = value.str();
  if (!vlt::suite::pickedFrom(BrowseJCCode)) return false;
  value = JCD.CostCode.str();
  return true;
}

bool lookUpAccount(vlt::Text<12>& value) {
  GLMaster.clear();
  GLM.Account = value.str();
  if (!vlt::suite::pickedFrom(vlt::suite::BrowseGLMaster)) return false;
  value = GLM.Account.str();
  return true;
}

bool lookUpPeriod(vlt::data::DECIMAL<5, 0>& value) {
  GLFISCAL.clear();
  GLF.FISCALPERIOD = value.value();
  if (!vlt::suite::pickedFrom(vlt::suite::BROWSEGLFISCAL)) return false;
  value = GLF.FISCALPERIOD.value();
  return true;
}

bool lookUpDepartment(vlt::data::DECIMAL<7, 0>& value) {
  GLDep.clear();
  GLD.DepartmentID = std::to_string(value.value().toInt64());
  if (!vlt::suite::pickedFrom(vlt::suite::BrowseGLDep)) return false;
  const vlt::Result<vlt::Decimal> chosen = vlt::Decimal::parse(vlt::clip(GLD.DepartmentID.str()));
  value = chosen ? chosen->round(0) : vlt::Decimal();
  return true;
}

bool jobAccepted(vlt::Text<10>& value) {
  const std::string typed = vlt::clip(value.str());
  if (typed.empty()) return true;
  JCHeader.clear();
  JCH.JobID = typed;
  if (JCHeader.fetch(JCHeader.KEYJOBID) == 0) return true;
  const std::vector<NamedJob> named = jobsNamedLike(typed);
  if (named.size() == 1) {
    value = named.front().jobId;
    return true;
  }
  if (named.size() > 1) {
    const std::optional<NamedJob> chosen = SelectJobByName(named);
    if (!chosen) return false;
    value = chosen->jobId;
    return true;
  }
  // No job of that name either: the typed text is looked up as a job ID.
  return lookUpJob(value);
}

bool customerAccepted(std::uint32_t& value) {
  if (value == 0) return true;
  ARCust.clear();
  ARC.CustomerID = value;
  if (ARCust.fetch(ARCust.KEYCUSTOMERID) == 0) return true;
  return lookUpCustomer(value);
}

template <std::size_t N>
bool costCodeAccepted(vlt::Text<N>& value) {
  if (vlt::clip(value.str()).empty()) return true;
  JCCode.clear();
  JCD.CostCode = value.str();
  if (JCCode.fetch(JCCode.KEYCOSTCODE) == 0) return true;
  return lookUpCostCode(value);
}

bool accountAccepted(vlt::Text<12>& value) {
  if (vlt::clip(value.str()).empty()) return true;
  GLMaster.clear();
  GLM.Account = value.str();
  if (GLMaster.fetch(GLMaster.KeyAccount) == 0) return true;
  return lookUpAccount(value);
}

bool periodAccepted(vlt::data::DECIMAL<5, 0>& value) {
  if (value.value().isZero()) return true;
  GLFISCAL.clear();
  GLF.FISCALPERIOD = value.value();
  if (GLFISCAL.fetch(GLFISCAL.KEYFISCALPERIODDOWN) == 0) return true;
  return lookUpPeriod(value);
}

bool departmentAccepted(vlt::data::DECIMAL<7, 0>& value) {
  if (value.value().isZero()) return true;
  GLDep.clear();
  GLD.DepartmentID = std::to_string(value.value().toInt64());
  if (GLDep.fetch(GLDep.KeyDepartmentID) == 0) return true;
  return lookUpDepartment(value);
}

template bool lookUpCostCode(vlt::Text<10>&);
template bool lookUpCostCode(vlt::Text<12>&);
template bool costCodeAccepted(vlt::Text<10>&);
template bool costCodeAccepted(vlt::Text<12>&);

}  // namespace vltjc
