/*
 * Turns one universal definition, held in an APLimits record, into a cleared JCLimits, APLimits or
 * ARLIMITS record for one report. The three public builders follow the same path: check that the
 * report's family belongs to their table, copy title and date, set the job selection, then fill
 * the options of that family. Several fields of the universal record serve as plain switches, so
 * the assignments, not the field names, show which option feeds which. Each call starts from a new
 * record, so nothing carries over from one report to the next.
 */
#include "reportdefs/universal_temporary.h"

#include <stdexcept>
#include <string>

namespace vltjc {

namespace {

using namespace vlt::tables;

// Throws both for a name without a family and for a family of another table, so a builder never
// fills a record its report cannot use. It is an exception, not a vlt::Result: callers choose the
// builder by the family's table first.
UniversalFamilyInfo familyOfReport(const UniversalCode& report, DefinitionTable table) {
  const std::optional<UniversalFamilyInfo> family = universalFamily(report.name);
  if (!family || family->table != table)
    throw std::invalid_argument(std::string("no short-lived definition of this table prints ") +
                                std::string(report.name));
  return *family;
}

// Only the value 1 separates; every other value falls back to the universal job choice.
bool separatedByJob(const APLimitsRecord& universal) { return universal.NONJOB == 1; }

std::string letterText(char letter) { return std::string(1, letter); }

// The blank stands in for an empty text, on which front() would be undefined.
char orientationLetter(const APLimitsRecord& universal) {
  const std::string orientation = universal.ORIENTATION.str();
  return orientation.empty() ? ' ' : orientation.front();
}

// Works for JCLimits and APLimits, which share these field names. ARLIMITS names them differently,
// so temporaryReceivablesDefinition repeats the rule by hand; change both together.
template <class Record>
void selectJobs(Record& d, const APLimitsRecord& universal, std::string_view groupJob) {
  // The group's job replaces the universal range altogether: for group "100" the range is "100" to
  // "100", even if the definition says "050" to "200".
  if (separatedByJob(universal)) {
    d.SELECTEDJOBS = 1;
    d.JobFrom = std::string(groupJob);
    d.JobTo = std::string(groupJob);
    return;
  }
  d.SELECTEDJOBS = universal.SELECTEDJOBS;
  // The bounds are copied only for a range. With another choice they stay cleared, even if the
  // universal record still holds some.
  if (universal.SELECTEDJOBS == 1) {
    d.JobFrom = universal.JobFrom.str();
    d.JobTo = universal.JobTo.str();
  }
}

// Bounds are copied even when their switch is off, so a reader must test SELECTEDFP or
// SELECTEDDATES first.
void copyPeriodsAndDates(JCLimitsRecord& d, const APLimitsRecord& universal) {
  d.SELECTEDFP = universal.SELECTEDFP;
  d.FPFROM = universal.FPFROM;
  d.FPTO = universal.FPTO;
  d.SELECTEDDATES = universal.SELECTEDDATES;
  d.DATEFROM = universal.DATEFROM;
  d.DATETO = universal.DATETO;
}

// Needed because a cleared record has all six cost types off.
void includeEveryCostType(JCLimitsRecord& d) {
  d.TYPEL = 1;
  d.TYPEM = 1;
  d.TYPES = 1;
  d.TYPEE = 1;
  d.TYPEG = 1;
  d.TYPEB = 1;
}

}  // namespace

JCLimitsRecord temporaryJobCostDefinition(const APLimitsRecord& universal, const UniversalCode& report,
                                          std::string_view groupJob, std::int32_t today) {
  const UniversalFamilyInfo family = familyOfReport(report, DefinitionTable::JCLimits);
  JCLimitsRecord d{};
  d.REPORT = std::string(family.kind);
  d.ReportTitle = universal.ReportTitle.str();
  d.MODIFYDATE = universal.MODIFYDATE;
  selectJobs(d, universal, groupJob);
  copyPeriodsAndDates(d, universal);

  // One universal field can have different targets: DUPLICATEAMOUNT goes to UDJOURNAL2 for a
  // summary or analysis, but to SELECTSUPERVISOR for a detail report.
  switch (family.family) {
    case UniversalFamily::Summary:
      d.SUMMARYTYPE = letterText(report.letter);
      d.ORIENTATION = static_cast<BYTE>(orientationLetter(universal));
      d.UDJOURNAL2 = universal.DUPLICATEAMOUNT;
      d.TYPEINCOME = universal.PAYSTATUSUNPOSTED;
      d.FIELDREPORTSCURRENT = universal.OVERPAYMENTS;
      d.CRJOURNAL = universal.DUPLICATENUMBER;
      break;
    case UniversalFamily::Analysis:
      d.ANALYSISTYPE = static_cast<BYTE>(report.letter);
      d.ORIENTATION = static_cast<BYTE>(orientationLetter(universal));
      d.FIELDREPORTSCURRENT = universal.OVERPAYMENTS;
      d.CHANGEORDERDETAIL = universal.DUPLICATENUMBER;
      d.JCJOURNAL = universal.SELECTEDINVOICES;
      d.UDJOURNAL1 = universal.SELECTEDREF;
      d.UDJOURNAL2 = universal.DUPLICATEAMOUNT;
      includeEveryCostType(d);
      d.PRINTORDER = static_cast<BYTE>('N');
      // "Detail Level: Summary (Analysis Report)" asks the analyses for their
      // summary level.
      d.DETAILSUMMARY = universal.SEPARATEBYJOB == 1 ? "S" : "D";
      d.PAGINATEJOBS = 1;
      break;
    case UniversalFamily::Bonding:
      d.BONDINGFORMAT = letterText(report.letter);
      // The last date counts only while dates are limited; a DATETO left behind with the switch
      // off is ignored in favour of today.
      d.EFFECTIVEDATE = universal.SELECTEDDATES == 1 ? static_cast<std::int32_t>(universal.DATETO) : today;
      d.FIELDREPORTSCURRENT = universal.OVERPAYMENTS;
      break;
    case UniversalFamily::Detail:
      d.DETAILSUMMARY = letterText(report.letter);
      d.ORIENTATION = static_cast<BYTE>(orientationLetter(universal));
      d.SELECTMANAGER = universal.SELECTEDREF;         // "Costs from Unposted Timesheets"
      d.SELECTSUPERVISOR = universal.DUPLICATEAMOUNT;  // "Costs from Unposted Invoices"
      includeEveryCostType(d);
      d.TYPEINCOME = 1;
      d.PRINTAMOUNTS = 1;
      d.BONDINGSORT = "T";  // limit by transaction date
      break;
    default:
      break;
  }
  return d;
}

// Source and result have the same type, yet fields are copied one by one: a whole copy would bring
// the universal switches, such as NONJOB and OVERPAYMENTS, into the report's own definition.
APLimitsRecord temporaryPayablesDefinition(const APLimitsRecord& universal, const UniversalCode& report,
                                           std::string_view groupJob) {
  const UniversalFamilyInfo family = familyOfReport(report, DefinitionTable::APLimits);
  APLimitsRecord d{};
  d.REPORT = std::string(family.kind);
  d.ReportTitle = universal.ReportTitle.str();
  d.MODIFYDATE = universal.MODIFYDATE;
  selectJobs(d, universal, groupJob);
  d.ORIENTATION = universal.ORIENTATION.str();
  d.Offset97 = "B";
  d.Offset141 = 1;
  d.Offset142 = 1;
  d.Offset145 = "I";
  if (family.family == UniversalFamily::PayablesHistory) {
    d.SELECTEDFP = universal.SELECTEDFP;
    d.FPFROM = universal.FPFROM;
    d.FPTO = universal.FPTO;
    d.SELECTEDDATES = universal.SELECTEDDATES;
    d.DATEFROM = universal.DATEFROM;
    d.DATETO = universal.DATETO;
    d.Offset162 = "St";
    d.Offset178 = "J";
    d.Offset168 = "P";
    d.Offset199 = "B";
    d.LABELFORMAT = "User";
    d.Offset131 = "A";
    d.Offset143 = 1;
  } else {
    // Fixed at 1 here, not taken from the universal SELECTEDREF. This branch copies no periods or
    // dates, so the universal limits do not reach this report.
    d.SELECTEDREF = 1;
    d.Offset168 = "I";
    d.Offset199 = "N";
    d.Offset261 = "J";
    d.Offset162 = "D";
  }
  return d;
}

ARLIMITSRecord temporaryReceivablesDefinition(const APLimitsRecord& universal, const UniversalCode& report,
                                              std::string_view groupJob, std::int32_t today) {
  const UniversalFamilyInfo family = familyOfReport(report, DefinitionTable::ARLIMITS);
  ARLIMITSRecord d{};
  d.REPORT = std::string(family.kind);
  d.ReportTitle = universal.ReportTitle.str();
  d.MODIFYDATE = universal.MODIFYDATE;
  // The rule of selectJobs under this table's field names.
  if (separatedByJob(universal)) {
    d.Offset199 = 1;
    d.Offset200 = std::string(groupJob);
    d.Offset210 = std::string(groupJob);
  } else {
    d.Offset199 = universal.SELECTEDJOBS;
    if (universal.SELECTEDJOBS == 1) {
      d.Offset200 = universal.JobFrom.str();
      d.Offset210 = universal.JobTo.str();
    }
  }
  d.Offset411 = universal.ORIENTATION.str();
  d.Offset280 = 1;
  d.Offset281 = 1;
  d.Offset284 = 1;
  d.Offset287 = 1;
  if (family.family == UniversalFamily::ReceivablesHistory) {
    d.Offset235 = universal.SELECTEDFP;
    d.Offset236 = universal.FPFROM;
    d.Offset239 = universal.FPTO;
    d.Offset226 = universal.SELECTEDDATES;
    d.Offset227 = universal.DATEFROM;
    d.Offset231 = universal.DATETO;
    d.Offset225 = "I";
    d.Offset97 = "A";
    d.Offset242 = "D";
    d.Offset243 = "H";
    d.Offset258 = 1;
    d.Offset277 = "I";
    d.Offset279 = 1;
    d.Offset282 = 1;
    d.Offset288 = "User";
  } else {
    // The history branch puts the first date in this field; here it holds the single effective
    // date, and the switch in Offset226 stays cleared.
    d.Offset227 = universal.SELECTEDDATES == 1 ? static_cast<std::int32_t>(universal.DATETO) : today;
    d.Offset244 = 1;
    d.Offset245 = 1;
    d.Offset283 = 1;
    d.Offset285 = 1;
  }
  return d;
}

}  // namespace vltjc
