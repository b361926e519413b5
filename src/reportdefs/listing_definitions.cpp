/*
 * Fills a record with the starting options of each of the four listing kinds. Every `setDefaults`
 * stamps kind and owner through `ownedKind`, then assigns through accessors that return references
 * to the record's own fields. Options not assigned keep what the record already held.
 */
#include "reportdefs/listing_definitions.h"

namespace vltjc {

using vlt::tables::JCLimitsRecord;

namespace {

void ownedKind(JCLimitsRecord& definition, std::string_view kind, std::string_view userId) {
  definition.REPORT = kind;
  definition.USERID = userId;
}

}  // namespace

namespace job_listing {

void setDefaults(JCLimitsRecord& definition, std::string_view userId) {
  ownedKind(definition, kKind, userId);
  skipPrintingOfClosedJobs(definition) = 1;
  definition.ManagerName = "All";
  definition.SuperintendentName = "All";
  sortCostCodes(definition) = 1;
  // The accessor names matter here: this 'C' lands in the field ORIENTATION, while the "P" for
  // orientation lands in JOBLIST.
  printOrder(definition) = 'C';
  orientation(definition) = "P";
}

}  // namespace job_listing

namespace code_listing {

void setDefaults(JCLimitsRecord& definition, std::string_view userId) {
  ownedKind(definition, kKind, userId);
  // All four dictionaries start included; their range switches aren't set, so on a cleared record
  // no codes are limited.
  jobCostCodes(definition) = 1;
  workersCompCraftCodes(definition) = 1;
  generalLiabilityCraftCodes(definition) = 1;
  certifiedPayrollCraftCodes(definition) = 1;
  listFormat(definition) = "S";
  sortOrder(definition) = 'N';
}

}  // namespace code_listing

namespace totals_by_class {

void setDefaults(JCLimitsRecord& definition, std::string_view userId) {
  ownedKind(definition, kKind, userId);
  includeInactiveJobs(definition) = 1;
  includeClosedJobs(definition) = 1;
}

}  // namespace totals_by_class

namespace equipment_usage {

void setDefaults(JCLimitsRecord& definition, std::string_view userId) {
  ownedKind(definition, kKind, userId);
  definition.ManagerName = "All";
  definition.SuperintendentName = "All";
  // "D" selects neither "C" nor "E", so a new definition starts with no format chosen.
  reportFormat(definition) = "D";
  barColor(definition) = kDefaultBarColor;
}

}  // namespace equipment_usage

}  // namespace vltjc
