// The short-lived definitions a universal run prints through, field by field:
// what each family takes from the universal definition, what it is given,
// and the job selection with and without separate reports by job.
#include <gtest/gtest.h>

#include <stdexcept>

#include "reportdefs/universal_temporary.h"

namespace vltjc {
namespace {

using namespace vlt::tables;

// Later than every date in universalDefinition (the latest is 79000), so an expected 80000 can
// only have come from the today argument.
constexpr std::int32_t kToday = 80000;

// Returned by value, so a test can change its own copy. NONJOB stays 0 from the value
// initialisation, which leaves the job range in force unless a test sets it. Some values, such as
// LIMITID, USERID, LABELFORMAT and REPORTCODES, are there to show that they do not reach the
// short-lived definitions; a new field should likewise get a value that differs from its cleared
// state.
APLimitsRecord universalDefinition() {
  APLimitsRecord u{};
  u.LIMITID = 7;
  u.USERID = "ADM";
  u.REPORT = std::string(kUniversalJobReport);
  u.ReportTitle = "Month-End Package";
  u.MODIFYDATE = 79000;
  u.SELECTEDJOBS = 1;
  u.JobFrom = "J100";
  u.JobTo = "J300";
  u.SELECTEDDATES = 1;
  u.DATEFROM = 78000;
  u.DATETO = 78500;
  u.SELECTEDFP = 1;
  u.FPFROM = 3;
  u.FPTO = 5;
  u.SEPARATEBYJOB = 1;
  u.SELECTEDINVOICES = 1;
  u.SELECTEDREF = 1;
  u.OVERPAYMENTS = 1;
  u.DUPLICATENUMBER = 1;
  u.DUPLICATEAMOUNT = 1;
  u.PAYSTATUSUNPOSTED = 1;
  u.LABELFORMAT = "PDF";
  u.REPORTCODES = "0801";
  u.ORIENTATION = "L";
  return u;
}

// The looked-up pointer is dereferenced unchecked, so the pair must be one that universalCode
// knows.
const UniversalCode& code(const char* pair) { return *universalCode(pair); }

TEST(UniversalTemporaryDefinition, AnalysisTakesTheUniversalOptionsAndItsFixedValues) {
  // The group is J200, yet the expected range below is J100 to J300: with NONJOB at 0 the group
  // has no effect on the selection.
  const JCLimitsRecord d = temporaryJobCostDefinition(universalDefinition(), code("11"), "J200", kToday);
  EXPECT_EQ(d.REPORT.str(), "Analysis Report");
  EXPECT_EQ(d.ReportTitle.str(), "Month-End Package");
  EXPECT_EQ(static_cast<std::int32_t>(d.MODIFYDATE), 79000);
  EXPECT_EQ(d.ANALYSISTYPE, 'C');
  EXPECT_EQ(d.SELECTEDJOBS, 1);
  EXPECT_EQ(d.JobFrom.str(), "J100");
  EXPECT_EQ(d.JobTo.str(), "J300");
  EXPECT_EQ(d.SELECTEDFP, 1);
  // Expected periods are read from a fresh universal definition, so both sides of the comparison
  // have the record's own field type.
  EXPECT_EQ(d.FPFROM, universalDefinition().FPFROM);
  EXPECT_EQ(d.FPTO, universalDefinition().FPTO);
  EXPECT_EQ(d.SELECTEDDATES, 1);
  EXPECT_EQ(static_cast<std::int32_t>(d.DATEFROM), 78000);
  EXPECT_EQ(static_cast<std::int32_t>(d.DATETO), 78500);
  EXPECT_EQ(d.ORIENTATION, 'L');
  EXPECT_EQ(d.FIELDREPORTSCURRENT, 1);
  EXPECT_EQ(d.CHANGEORDERDETAIL, 1);
  EXPECT_EQ(d.JCJOURNAL, 1);
  EXPECT_EQ(d.UDJOURNAL1, 1);
  EXPECT_EQ(d.UDJOURNAL2, 1);
  // The source definition sets none of these six flags; the 1s are fixed values of the family.
  for (BYTE type : {d.TYPEL, d.TYPEM, d.TYPES, d.TYPEE, d.TYPEG, d.TYPEB}) EXPECT_EQ(type, 1);
  EXPECT_EQ(d.PRINTORDER, 'N');
  EXPECT_EQ(d.DETAILSUMMARY.str(), "S");
  EXPECT_EQ(d.PAGINATEJOBS, 1);
  // Left cleared: inactive and closed jobs stay out, no owner, no other limit.
  EXPECT_EQ(d.SKIP, 0);
  EXPECT_EQ(d.PRINTAMOUNTS, 0);
  // The source holds user ADM and LIMITID 7. Neither is carried over, so the result cannot be
  // mistaken for the saved definition it was derived from.
  EXPECT_EQ(d.USERID.str(), "");
  EXPECT_EQ(d.SELECTEDCOSTCODES, 0);
  EXPECT_EQ(d.LimitID, 0u);

  // Here SEPARATEBYJOB is cleared and code 08 gives D, where code 11 with the flag set gave S
  // above. The flag is changed on a local copy and the other options stay as they were.
  APLimitsRecord detailed = universalDefinition();
  detailed.SEPARATEBYJOB = 0;
  EXPECT_EQ(temporaryJobCostDefinition(detailed, code("08"), "", kToday).DETAILSUMMARY.str(), "D");
}

TEST(UniversalTemporaryDefinition, SummaryBondingAndDetailFamilies) {
  const APLimitsRecord u = universalDefinition();
  // The group is empty in this test. That is harmless because NONJOB is 0 and the group is not
  // used for the job range.
  const JCLimitsRecord summary = temporaryJobCostDefinition(u, code("05"), "", kToday);
  EXPECT_EQ(summary.REPORT.str(), "Summary Report");
  EXPECT_EQ(summary.SUMMARYTYPE.str(), "E");
  EXPECT_EQ(summary.UDJOURNAL2, 1);
  EXPECT_EQ(summary.TYPEINCOME, 1);
  EXPECT_EQ(summary.FIELDREPORTSCURRENT, 1);
  EXPECT_EQ(summary.CRJOURNAL, 1);
  EXPECT_EQ(summary.ORIENTATION, 'L');
  // ANALYSISTYPE belongs to the analysis family, where code 11 gives C; a summary must leave it at
  // zero.
  EXPECT_EQ(summary.ANALYSISTYPE, 0);

  const JCLimitsRecord bonding = temporaryJobCostDefinition(u, code("24"), "", kToday);
  EXPECT_EQ(bonding.REPORT.str(), "Bonding Report");
  EXPECT_EQ(bonding.BONDINGFORMAT.str(), "L");
  // The bonding report takes one date, not a range: the end of the universal range, 78500, and not
  // its start, 78000.
  EXPECT_EQ(static_cast<std::int32_t>(bonding.EFFECTIVEDATE), 78500);
  EXPECT_EQ(bonding.FIELDREPORTSCURRENT, 1);
  // Orientation is not passed on to this family, although the source asks for L and the summary
  // above takes it.
  EXPECT_EQ(bonding.ORIENTATION, 0);
  APLimitsRecord undated = u;
  // DATETO still holds 78500 here. Getting kToday shows that the SELECTEDDATES flag decides and
  // that a leftover date behind a cleared flag is ignored.
  undated.SELECTEDDATES = 0;
  EXPECT_EQ(static_cast<std::int32_t>(temporaryJobCostDefinition(undated, code("23"), "", kToday).EFFECTIVEDATE),
            kToday);

  const JCLimitsRecord detail = temporaryJobCostDefinition(u, code("28"), "", kToday);
  EXPECT_EQ(detail.REPORT.str(), "Job Detail Listing");
  EXPECT_EQ(detail.DETAILSUMMARY.str(), "A");
  EXPECT_EQ(detail.SELECTMANAGER, 1);
  EXPECT_EQ(detail.SELECTSUPERVISOR, 1);
  EXPECT_EQ(detail.TYPEINCOME, 1);
  EXPECT_EQ(detail.TYPEG, 1);
  EXPECT_EQ(detail.PRINTAMOUNTS, 1);
  EXPECT_EQ(detail.BONDINGSORT.str(), "T");
  // The analysis family sets this same flag to 1, so the journal flags must be chosen per family
  // and not in common code.
  EXPECT_EQ(detail.UDJOURNAL1, 0);
}

TEST(UniversalTemporaryDefinition, JobSelectionFollowsSeparateReportsByJob) {
  // One row gives the two inputs that decide the selection, the group of the run, and the choice
  // and range expected from them. The same expectations serve job cost, payables and receivables,
  // so a change to the rule in one family alone fails here.
  struct Case {
    BYTE separate;
    BYTE choice;
    const char* group;
    BYTE wantChoice;
    const char* wantFrom;
    const char* wantTo;
  };
  // With separate at 1 the group becomes both ends of the range and the choice becomes 1, even
  // from 2. With separate at 0 the choice is kept, and the range J100 to J300 survives just for
  // choice 1; for 0 and 2 it is blanked although the source still holds it.
  const Case cases[]{
      {1, 0, "J250", 1, "J250", "J250"},  // one job per group, whatever the choice
      {1, 2, "DUMMY", 1, "DUMMY", "DUMMY"},
      {0, 1, "DUMMY", 1, "J100", "J300"},
      {0, 0, "DUMMY", 0, "", ""},
      {0, 2, "DUMMY", 2, "", ""},  // the run copies the job list as rows
  };
  for (const Case& c : cases) {
    APLimitsRecord u = universalDefinition();
    // NONJOB is the field that switches the group in. SEPARATEBYJOB keeps the value 1 from
    // universalDefinition in all five cases, so it does not influence these results.
    u.NONJOB = c.separate;
    u.SELECTEDJOBS = c.choice;
    const JCLimitsRecord jc = temporaryJobCostDefinition(u, code("08"), c.group, kToday);
    // The choice is cast to int because a byte would be streamed as a character and make the
    // failure message unreadable.
    EXPECT_EQ(jc.SELECTEDJOBS, c.wantChoice) << c.group << int(c.choice);
    EXPECT_EQ(jc.JobFrom.str(), c.wantFrom) << c.group << int(c.choice);
    EXPECT_EQ(jc.JobTo.str(), c.wantTo) << c.group << int(c.choice);
    const APLimitsRecord ap = temporaryPayablesDefinition(u, code("30"), c.group);
    EXPECT_EQ(ap.SELECTEDJOBS, c.wantChoice);
    EXPECT_EQ(ap.JobFrom.str(), c.wantFrom);
    const ARLIMITSRecord ar = temporaryReceivablesDefinition(u, code("33"), c.group, kToday);
    // Offset199, Offset200 and Offset210 are the receivables counterparts of SELECTEDJOBS, JobFrom
    // and JobTo. Offset names do not carry over between tables: in the payables record Offset199
    // holds a letter.
    EXPECT_EQ(ar.Offset199, c.wantChoice);
    EXPECT_EQ(ar.Offset200.str(), c.wantFrom);
    EXPECT_EQ(ar.Offset210.str(), c.wantTo);
  }
}

TEST(UniversalTemporaryDefinition, PayablesFamilies) {
  const APLimitsRecord u = universalDefinition();
  const APLimitsRecord history = temporaryPayablesDefinition(u, code("30"), "");
  EXPECT_EQ(history.REPORT.str(), "Posted Invoice Analysis");
  EXPECT_EQ(history.ReportTitle.str(), "Month-End Package");
  EXPECT_EQ(history.SELECTEDFP, 1);
  EXPECT_EQ(history.FPTO, u.FPTO);
  EXPECT_EQ(static_cast<std::int32_t>(history.DATEFROM), 78000);
  EXPECT_EQ(history.ORIENTATION.str(), "L");
  EXPECT_EQ(history.Offset162.str(), "St");
  EXPECT_EQ(history.Offset97.str(), "B");
  EXPECT_EQ(history.Offset178.str(), "J");
  EXPECT_EQ(history.Offset168.str(), "P");
  EXPECT_EQ(history.Offset199.str(), "B");
  // The source says PDF. The family's own value has to replace it, not merely fill a blank.
  EXPECT_EQ(history.LABELFORMAT.str(), "User");
  EXPECT_EQ(history.Offset131.str(), "A");
  // The three flags are added up; as long as each is 0 or 1, a sum of 3 means that all are set.
  EXPECT_EQ(history.Offset141 + history.Offset142 + history.Offset143, 3);
  EXPECT_EQ(history.Offset145.str(), "I");
  EXPECT_EQ(history.REPORTCODES.str(), "");  // nothing of the batch leaks in
  EXPECT_EQ(history.NONJOB, 0);

  const APLimitsRecord subcontracts = temporaryPayablesDefinition(u, code("31"), "");
  EXPECT_EQ(subcontracts.REPORT.str(), "Subcontract Report");
  EXPECT_EQ(subcontracts.SELECTEDREF, 1);
  EXPECT_EQ(subcontracts.Offset168.str(), "I");
  EXPECT_EQ(subcontracts.Offset199.str(), "N");
  EXPECT_EQ(subcontracts.Offset261.str(), "J");
  EXPECT_EQ(subcontracts.Offset162.str(), "D");
  EXPECT_EQ(subcontracts.Offset143, 0);
  // Periods and dates are selected in the source but are not handed to the subcontract report,
  // unlike the invoice history above. Both the period flag and the date value must be clear.
  EXPECT_EQ(subcontracts.SELECTEDFP, 0);
  EXPECT_EQ(static_cast<std::int32_t>(subcontracts.DATEFROM), 0);
  EXPECT_EQ(subcontracts.LABELFORMAT.str(), "");
}

TEST(UniversalTemporaryDefinition, ReceivablesFamilies) {
  const APLimitsRecord u = universalDefinition();
  // In the receivables history the periods go to Offset236 and Offset239 and the dates to
  // Offset227 and Offset231, with Offset235 and Offset226 as their flags.
  const ARLIMITSRecord history = temporaryReceivablesDefinition(u, code("32"), "", kToday);
  EXPECT_EQ(history.REPORT.str(), "Posted Invoice Analysis");
  EXPECT_EQ(history.Offset235, 1);
  EXPECT_EQ(history.Offset236, u.FPFROM);
  EXPECT_EQ(history.Offset239, u.FPTO);
  EXPECT_EQ(history.Offset226, 1);
  EXPECT_EQ(static_cast<std::int32_t>(history.Offset227), 78000);
  EXPECT_EQ(static_cast<std::int32_t>(history.Offset231), 78500);
  EXPECT_EQ(history.Offset411.str(), "L");
  EXPECT_EQ(history.Offset225.str(), "I");
  EXPECT_EQ(history.Offset97.str(), "A");
  EXPECT_EQ(history.Offset242.str(), "D");
  EXPECT_EQ(history.Offset243.str(), "H");
  EXPECT_EQ(history.Offset277.str(), "I");
  EXPECT_EQ(history.Offset288.str(), "User");
  for (BYTE set : {history.Offset258, history.Offset279, history.Offset280, history.Offset281, history.Offset282,
                   history.Offset284, history.Offset287})
    EXPECT_EQ(set, 1);
  EXPECT_EQ(history.Offset244, 0);

  const ARLIMITSRecord status = temporaryReceivablesDefinition(u, code("33"), "", kToday);
  EXPECT_EQ(status.REPORT.str(), "Job Status Report");
  // Offset227 changes its role here: the history stores the start of the range in it, 78000, while
  // the status report stores its single date, the end of the range, 78500. The range flag
  // Offset226 therefore stays 0.
  EXPECT_EQ(static_cast<std::int32_t>(status.Offset227), 78500);
  EXPECT_EQ(status.Offset226, 0);
  for (BYTE set : {status.Offset244, status.Offset245, status.Offset280, status.Offset281, status.Offset283,
                   status.Offset284, status.Offset285, status.Offset287})
    EXPECT_EQ(set, 1);
  // Offset279 and Offset244 are opposites in the two reports: the history sets the first and
  // clears the second, the status report the reverse.
  EXPECT_EQ(status.Offset279, 0);
  APLimitsRecord undated = u;
  // As with the bonding report, clearing the flag alone makes the date fall back to today, even
  // though DATETO is still filled.
  undated.SELECTEDDATES = 0;
  EXPECT_EQ(static_cast<std::int32_t>(temporaryReceivablesDefinition(undated, code("33"), "", kToday).Offset227),
            kToday);
}

TEST(UniversalTemporaryDefinition, AReportOfAnotherTableIsRefused) {
  const APLimitsRecord u = universalDefinition();
  // Each code is valid in itself but belongs to another table: 30 and 31 are built by the payables
  // function and 08 by the job cost one. The functions must throw instead of returning a
  // half-filled record.
  EXPECT_THROW(temporaryJobCostDefinition(u, code("30"), "", kToday), std::invalid_argument);
  EXPECT_THROW(temporaryPayablesDefinition(u, code("08"), ""), std::invalid_argument);
  EXPECT_THROW(temporaryReceivablesDefinition(u, code("31"), "", kToday), std::invalid_argument);
}

}  // namespace
}  // namespace vltjc
