/*
 * Checks the code fields of a form against their tables and offers a pick list when a value is not
 * found. The accepting functions try a keyed read first and on a miss pass the field to the
 * matching look-up, which opens the list. Both kinds clear the table's shared record buffer, put
 * the value in its key field and read the result back from there, so a row the caller had in that
 * buffer is lost. The caller's value changes only when a row is chosen or a job name matches, so a
 * cancelled choice leaves the typed text. Craft codes sit in three tables and go through one set
 * of function pointers.
 */
#include "reportdefs/definition_lookups.h"

#include <optional>
#include <string>
#include <vector>

#include "budget/cost_codes.h"
#include "jobs/job_list.h"
#include "jobs/select_job_by_name.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/eq.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/suite/pick_list.h"

namespace vltjc {

using namespace vlt::tables;

bool lookUpJob(vlt::Text<10>& value) {
  // Clearing must come before the key is set, because it empties the whole buffer, key included.
  // The other look-ups keep the same order.
  JCHeader.clear();
  JCH.JobID = value;
  // The buffer holds a chosen row only when this is true, so the value is not touched on a cancel.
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
  // Passed through str() because the field may be 10 or 12 characters long, whatever the length of
  // the key field.
  JCD.CostCode = value.str();
  if (!vlt::suite::pickedFrom(BrowseJCCode)) return false;
  value = JCD.CostCode.str();
  return true;
}

bool lookUpAliasCostCode(vlt::Text<10>& value) {
  JCCODEALIAS.clear();
  // JCD2 is a separate buffer from JCD, so a row held in the main dictionary buffer survives this
  // look-up.
  JCD2.CostCode = value.str();
  if (!vlt::suite::pickedFrom(BrowseJCCodeAlias)) return false;
  value = JCD2.CostCode.str();
  return true;
}

bool aliasCostCodeAccepted(vlt::Text<10>& value) {
  if (vlt::clip(value.str()).empty()) return true;
  // A table that cannot be opened is treated like a code that is not found: the list is tried
  // next.
  if (JCCODEALIAS.ensureOpen() == 0) {
    JCCODEALIAS.clear();
    JCD2.CostCode = value.str();
    if (JCCODEALIAS.fetch(JCCodeFile::KEYCOSTCODE) == 0) return true;
  }
  return lookUpAliasCostCode(value);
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
  // The ID is text in the table, so the number is written without decimals or padding: 120 is
  // sought as "120".
  GLD.DepartmentID = std::to_string(value.value().toInt64());
  if (!vlt::suite::pickedFrom(vlt::suite::BrowseGLDep)) return false;
  // Turns the chosen text ID back into a number: "120" gives 120, while "ADMIN" does not parse and
  // gives 0, which departmentAccepted() then takes as a blank field.
  const vlt::Result<vlt::Decimal> chosen = vlt::Decimal::parse(vlt::clip(GLD.DepartmentID.str()));
  value = chosen ? chosen->round(0) : vlt::Decimal();
  return true;
}

// Tries the text as an exact job ID, then as the start of a job name, then opens the job list. If
// "Smith" is no job ID and one job matches by name, the field receives that job's ID at once,
// without a question.
bool jobAccepted(vlt::Text<10>& value) {
  const std::string typed = vlt::clip(value.str());
  if (typed.empty()) return true;
  JCHeader.clear();
  JCH.JobID = typed;
  // The exact ID comes first, so text that is both an ID and the start of some job's name is kept
  // as the ID.
  if (JCHeader.fetch(JCHeader.KEYJOBID) == 0) return true;
  const std::vector<NamedJob> named = jobsNamedLike(typed);
  if (named.size() == 1) {
    value = named.front().jobId;
    return true;
  }
  if (named.size() > 1) {
    const std::optional<NamedJob> chosen = SelectJobByName(named);
    // A cancel here ends the check; the job list is not offered as well, and the typed text stays.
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

bool lookUpEquipment(vlt::Text<10>& value) {
  EQHeader.clear();
  EQH.EquipmentID = value.str();
  if (!vlt::suite::pickedFrom(vlt::suite::BROWSEEQHEADER)) return false;
  value = EQH.EquipmentID.str();
  return true;
}

bool equipmentAccepted(vlt::Text<10>& value) {
  if (vlt::clip(value.str()).empty()) return true;
  // If the table does not open, the keyed read is skipped and the pick list is tried directly.
  if (EQHeader.ensureOpen() == 0) {
    EQHeader.clear();
    EQH.EquipmentID = value.str();
    if (EQHeader.fetch(EQHeader.KEYEQUIPMENTID) == 0) return true;
  }
  return lookUpEquipment(value);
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
  // Must build the same text as lookUpDepartment(), or the check and the list would search for
  // different IDs.
  GLD.DepartmentID = std::to_string(value.value().toInt64());
  if (GLDep.fetch(GLDep.KeyDepartmentID) == 0) return true;
  return lookUpDepartment(value);
}

namespace {

// The craft table's key field and pick list, and its row's code and
// description once read.
struct CraftTable {
  // The members are plain function pointers, so a CraftTable carries no state of its own and works
  // on the table's shared buffer. The code and description are meaningful only after a successful
  // fetch or pick.
  vlt::data::FileBase* file;
  // Clearing and setting the key are one step, so a caller cannot get them in the wrong order.
  void (*clearWithCode)(std::string_view code);
  int (*fetch)();
  void (*list)();
  std::string (*code)();
  std::string (*description)();
};

CraftTable craftTable(CraftCodes codes) {
  switch (codes) {
    case CraftCodes::Liability:
      return {&PRLIAB,
              [](std::string_view code) {
                PRLIAB.clear();
                PRLB.LBID = code;
              },
              [] { return PRLIAB.fetch(PRLIAB.KEYLBID); }, vlt::suite::BROWSEPRLIAB,
              [] { return PRLB.LBID.str(); }, [] { return PRLB.Description.str(); }};
    case CraftCodes::WorkersComp:
      return {&PRWC,
              [](std::string_view code) {
                PRWC.clear();
                PRW.WCID = code;
              },
              [] { return PRWC.fetch(PRWC.KEYWCID); }, vlt::suite::BROWSEPRWC, [] { return PRW.WCID.str(); },
              [] { return PRW.Description.str(); }};
    case CraftCodes::Certified:
      // Leaves the switch for the return below, which also gives the function a result on every
      // path.
      break;
  }
  return {&PRCERT,
          [](std::string_view code) {
            PRCERT.clear();
            PRC.CertifiedID = code;
          },
          [] { return PRCERT.fetch(PRCERT.KEYCERTIFIEDID); }, vlt::suite::BROWSEPRCERT,
          [] { return PRC.CertifiedID.str(); }, [] { return PRC.Description.str(); }};
}

// A craft code's 8 characters.
std::string craftKey(std::string_view value) { return vlt::clip(vlt::cut(value, 8)); }

}  // namespace

template <std::size_t N>
bool lookUpCraftCode(CraftCodes codes, vlt::Text<N>& value) {
  const CraftTable table = craftTable(codes);
  // A table that cannot be opened gives the same answer as a cancelled choice, so the form keeps
  // the cursor in the field.
  if (table.file->ensureOpen() != 0) return false;
  table.clearWithCode(craftKey(value.str()));
  if (!vlt::suite::pickedFrom(table.list)) return false;
  value = craftKey(table.code());
  return true;
}

template <std::size_t N>
bool craftCodeAccepted(CraftCodes codes, vlt::Text<N>& value) {
  const std::string key = craftKey(value.str());
  if (key.empty()) return true;
  const CraftTable table = craftTable(codes);
  if (table.file->ensureOpen() == 0) {
    table.clearWithCode(key);
    // A code found this way leaves the field as typed, even beyond 8 characters: "ABCDEFGHIJ" is
    // accepted when "ABCDEFGH" exists. Only a choice from the list stores the shortened code.
    if (table.fetch() == 0) return true;
  }
  return lookUpCraftCode(codes, value);
}

std::string craftCodeDescription(CraftCodes codes, std::string_view code) {
  const std::string key = craftKey(code);
  const CraftTable table = craftTable(codes);
  // The blank test comes first, so an empty code neither opens the table nor disturbs its buffer.
  if (key.empty() || table.file->ensureOpen() != 0) return {};
  table.clearWithCode(key);
  return table.fetch() == 0 ? vlt::cut(table.description(), 30) : std::string();
}

std::string costCodeDescription(std::string_view code) {
  // As with craft codes, a blank code returns before the table is opened or its buffer cleared.
  if (vlt::clip(code).empty() || JCCode.ensureOpen() != 0) return {};
  JCCode.clear();
  JCD.CostCode = code;
  return JCCode.fetch(JCCode.KEYCOSTCODE) == 0 ? vlt::cut(JCD.Description.str(), 30) : std::string();
}

// The template bodies are only in this source file, so each field length in use is instantiated
// here. A form with another length needs its own line, or it will not link.
template bool lookUpCraftCode(CraftCodes, vlt::Text<10>&);
template bool lookUpCraftCode(CraftCodes, vlt::Text<12>&);
template bool craftCodeAccepted(CraftCodes, vlt::Text<10>&);
template bool craftCodeAccepted(CraftCodes, vlt::Text<12>&);
template bool lookUpCostCode(vlt::Text<10>&);
template bool lookUpCostCode(vlt::Text<12>&);
template bool costCodeAccepted(vlt::Text<10>&);
template bool costCodeAccepted(vlt::Text<12>&);

}  // namespace vltjc
