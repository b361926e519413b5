/*
 * Sets the starting values of a detail listing definition, decides which of its dependent options
 * count, and carries older by-employee definitions over to the letter codes. The functions work
 * only on the record passed in and do no reading or saving, so storing a changed record is left to
 * the caller. The format tests share one upper-cased letter, while the conversions compare the
 * stored letter exactly.
 */
#include "reportdefs/detail_listing_definition.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc::detail_listing {

using vlt::tables::JCLimitsRecord;

namespace {

std::string detailLetter(const JCLimitsRecord& definition) { return vlt::upper(definition.DETAILSUMMARY.str()); }

}  // namespace

// Only the fields named here are written and the rest keep their values, so a record that is being
// reset has to be cleared first.
void setDetailListingDefaults(JCLimitsRecord& definition, std::string_view userId) {
  definition.REPORT = kDetailListing;
  definition.TYPEL = definition.TYPEM = definition.TYPES = 1;
  definition.TYPEE = definition.TYPEG = definition.TYPEINCOME = definition.TYPEB = 1;
  definition.SKIP = 1;
  definition.PRINTAMOUNTS = 1;
  definition.DETAILSUMMARY = "D";
  definition.APJOURNAL = definition.SJOURNAL = definition.PRJOURNAL = 1;
  definition.JCJOURNAL = definition.GJOURNAL = definition.ECJOURNAL = 1;
  definition.BONDINGSORT = "T";
  definition.USERID = userId;
  definition.BarColor = kDefaultBarColor;
}

JCLimitsRecord newDetailListingDefinition(std::string_view userId) {
  JCLimitsRecord definition{};
  setDetailListingDefaults(definition, userId);
  return definition;
}

bool detailGroupsInForce(const JCLimitsRecord& definition) {
  return groupsSelected(definition) && !vlt::clip(definition.Groups.str()).empty();
}

bool jobDateLimitInForce(const JCLimitsRecord& definition) {
  return definition.SELECTEDAMOUNTS >= 1 && definition.SELECTEDAMOUNTS <= 11;
}

bool journalIdsInForce(const JCLimitsRecord& definition) { return definition.SELECTEDJOURNALIDS == 1; }

bool detailByEmployee(const JCLimitsRecord& definition) { return detailLetter(definition) == "E"; }

// A page flag left over from another format has no effect: with letter "D" and the flag at 1 this
// is false.
bool newPageForEachEmployeeInForce(const JCLimitsRecord& definition) {
  return detailByEmployee(definition) && definition.PROJECTEDOVERRUNPERCENT != 0;
}

bool printedByDetailGatherer(const JCLimitsRecord& definition) {
  const std::string letter = detailLetter(definition);
  return letter == "D" || letter == "L" || letter == "S" || letter == "E";
}

bool detailSortingInForce(const JCLimitsRecord& definition) { return printedByDetailGatherer(definition); }

bool convertLegacyOnOpen(JCLimitsRecord& definition) {
  if (definition.PAGINATEJOBS != 1) return false;
  definition.DETAILSUMMARY = "E";
  definition.PAGINATEJOBS = 0;
  return true;
}

bool convertLegacyBeforePrint(JCLimitsRecord& definition) {
  if (definition.PAGINATEJOBS == 0 || definition.DETAILSUMMARY == "E") return false;
  definition.DETAILSUMMARY = "E";
  return true;
}

// The letter is chosen before the flag is cleared. "S" with flag 1 becomes "e" with flag 0, and a
// second call then returns false and changes nothing.
bool convertLegacyForListing(JCLimitsRecord& definition) {
  if (definition.PAGINATEJOBS != 1) return false;
  definition.DETAILSUMMARY = definition.DETAILSUMMARY == "S" ? "e" : "E";
  definition.PAGINATEJOBS = 0;
  return true;
}

}  // namespace vltjc::detail_listing
