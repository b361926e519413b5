// Posted cost lines in the queues: signs, sums, keys, the labour split and
// the descriptions.
#include <gtest/gtest.h>

#include "gather_fixture.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc::detail_listing::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;

// Sets up one job with a labour and a material budget line on the same cost code, keys 100L and
// 100M. The builders stay as members because the tests derive their ledger lines from them, which
// puts each line on the matching key.
class PostedLines : public GatherTest {
 protected:
  PostedLines() {
    aJob("J1").named("Alpha").withBilled(1000_d).insert();
    labour_ = aBudgetLine("J1", "100", "L").with(&JCCostRecord::Description, std::string("Framing labour"));
    labour_.insert();
    material_ = aBudgetLine("J1", "100", "M").with(&JCCostRecord::Description, std::string("Lumber"));
    material_.with(&JCCostRecord::UnitName, std::string("BF")).insert();
    // The cost code's description differs from both budget lines' descriptions, so a test can tell
    // which of the two sources a row took its text from.
    aRow(JCCode).with(&JCCodeRecord::CostCode, std::string("100")).with(&JCCodeRecord::Description, std::string("Framing")).insert();
  }
  // These first values are replaced in the constructor body, where the descriptions are added
  // before the rows are inserted.
  BudgetLineBuilder labour_ = aBudgetLine("J1", "100", "L");
  BudgetLineBuilder material_ = aBudgetLine("J1", "100", "M");
};

// Debits add and credits subtract, for units as well as amounts. The job's amount is 100 - 30 + 5
// + 40 = 115 and its quantity 4 - 1 + 2 = 5.
TEST_F(PostedLines, SignsSumsAndCodeRows) {
  aLedgerLine(material_).debit(100_d).units(4_d).with(&GLTransRecord::Description, std::string("lumber")).insert();
  aLedgerLine(material_).credit(30_d).units(1_d).insert();
  // A key without a budget line takes the cost code's description.
  aLedgerLine(material_).debit(5_d).with(&GLTransRecord::GroupCode, std::string("Z")).insert();
  // An "E/C" labour line.
  aLedgerLine(labour_).debit(40_d).units(2_d).inJournal("E/C").insert();
  gather(listingDefinition());

  const JobRow* j1 = job("J1");
  ASSERT_NE(j1, nullptr);
  EXPECT_EQ(j1->JOBNAME.str(), "Alpha");
  EXPECT_EQ(j1->AMOUNT.value(), 115_d);
  EXPECT_EQ(j1->SUBSIDIARYQUANTITY.value(), 5_d);
  // Only the line on the labour key counts here, so the material amounts leave the labour sums
  // alone.
  EXPECT_EQ(j1->LABORAMOUNT.value(), 40_d);
  EXPECT_EQ(j1->LABORQUANTITY.value(), 2_d);
  EXPECT_EQ(j1->EQTOTAL, 1u);

  const CodeRow* lumber = code("J1", "100M");
  ASSERT_NE(lumber, nullptr);
  // 100 - 30 = 70. The 5 with group Z has the key 100MZ and so a row of its own, even though it
  // shares cost code and type.
  EXPECT_EQ(lumber->AMOUNT.value(), 70_d);
  EXPECT_EQ(lumber->SUBSIDIARYQUANTITY.value(), 3_d);
  EXPECT_EQ(lumber->UNIT.str(), "BF");
  // The row has lines behind it. The opposite value is checked in the next test, for a budget line
  // nothing was posted to.
  EXPECT_EQ(lumber->NODETAIL, 0);
  const CodeRow* other = code("J1", "100MZ");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->DESCRIPTION.str(), "Framing");
  // The row also keeps the parts of its key separately: 100MZ gives back cost code 100 and type M.
  EXPECT_EQ(other->COSTCODE.str(), "100");
  EXPECT_EQ(other->COSTTYPE.str(), "M");
  const CodeRow* labourRow = code("J1", "100L");
  ASSERT_NE(labourRow, nullptr);
  EXPECT_EQ(labourRow->EQTOTAL, 1u);

  const std::vector<LineRow> listed = lines("J1");
  ASSERT_EQ(listed.size(), 4u);
  // In ledger key order: the labour line, then the material lines.
  EXPECT_EQ(listed[0].JOURNALSTRING.str().substr(0, 4), "E/C ");
  EXPECT_EQ(listed[1].AMOUNT.value(), 100_d);
  EXPECT_EQ(listed[2].AMOUNT.value(), -30_d);
  EXPECT_EQ(listed[2].SUBSIDIARYQUANTITY.value(), -1_d);
  EXPECT_EQ(listed[3].CODETYPEGROUP.str(), "100MZ");
  EXPECT_EQ(listed[1].PRTRANSID, 99u);
}

// A budget line alone produces a code row but no job row. Code that walks the code rows must
// therefore not count on finding their job.
TEST_F(PostedLines, ABudgetLineWithoutActivityKeepsItsEmptyRow) {
  gather(listingDefinition());
  const CodeRow* row = code("J1", "100L");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->NODETAIL, 1);
  // The fixture names no unit for the labour line, and its row reads "Units".
  EXPECT_EQ(row->UNIT.str(), "Units");
  EXPECT_TRUE(row->AMOUNT.value().isZero());
  EXPECT_EQ(job("J1"), nullptr);  // nothing gathered, nothing printed
}

// A pair's lines are read by its job and code exactly: another ledger's
// line, a code that only begins with the pair's, a job of the same letters
// in another case and the next job's lines are not the pair's.
TEST_F(PostedLines, ReadsThePairsOwnLinesOnly) {
  // J10 begins with the letters of J1, so a read that stopped at a matching prefix would pick up
  // its lines.
  aJob("J10").insert();
  const BudgetLineBuilder next = aBudgetLine("J10", "100", "M");
  next.insert();
  // Inserted with the later date first, so the order checked below has to come from the ledger key
  // and not from the order of insertion.
  aLedgerLine(material_).debit(3_d).on(80003).insert();
  aLedgerLine(material_).debit(1_d).on(80001).insert();
  // This line and the next three each break one part of the match: the ledger, the cost code, the
  // case of the job and the job itself. Their amounts are large enough to show up in the sum if
  // one got through.
  aLedgerLine(material_).debit(50_d).with(&GLTransRecord::SubsidiaryID, std::string("G")).insert();
  aLedgerLine(material_).debit(60_d).with(&GLTransRecord::CostCode, std::string("1000")).insert();
  aLedgerLine(material_).debit(70_d).with(&GLTransRecord::JobID, std::string("j1")).insert();
  aLedgerLine(next).debit(9_d).insert();
  JCLimitsRecord d = listingDefinition();
  d.SELECTEDJOBS = kSelectRange;
  d.JobFrom = "J1";
  d.JobTo = "J1";
  gather(d);

  const std::vector<LineRow> listed = lines("J1");
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].AMOUNT.value(), 1_d);  // in date order
  EXPECT_EQ(listed[1].AMOUNT.value(), 3_d);
  // Counts the whole queue, so a stray line listed under some other job would be noticed too.
  EXPECT_EQ(listing_.GLQ.records(), 2u);
  EXPECT_EQ(job("J1")->AMOUNT.value(), 4_d);
}

// A summary prints no line: it keeps of each line what its printer and the
// duplicate guard read (key and employee), a row for each row the detail
// lists, and sums its codes and jobs to the detail's figures.
TEST_F(PostedLines, ASummaryKeepsItsLinesKeysAndEmployeesAndTheDetailsFigures) {
  aRow(APInv).with(&APInvRecord::InvoiceID, 70u).with(&APInvRecord::InvoiceNumber, std::string("INV-9")).insert();
  aLedgerLine(material_).debit(100_d).units(4_d).with(&GLTransRecord::APInvoiceID, 70u).insert();
  // With the split on, this line lists two rows: 1 regular hour at 25 and 1 overtime hour at 15.
  // Together with the E/C line and the material line that makes the 4 rows expected.
  aLedgerLine(labour_).debit(40_d).units(2_d).with(&GLTransRecord::EmployeeID, 12u)
      .with(&GLTransRecord::PRTransIID, 5u).with(&GLTransRecord::PRQuantityOT, 1_d)
      .with(&GLTransRecord::PRAmountOT, 15_d).insert();
  aLedgerLine(labour_).debit(8_d).units(1_d).inJournal("E/C").insert();
  JCLimitsRecord d = listingDefinition();
  d.CRJOURNAL = 1;  // the labour split
  gather(d);
  // The detail results are copied by value, because the second gather fills the same queues again
  // and pointers into them could not be compared afterwards.
  const std::vector<LineRow> detail = lines("J1");
  const JobRow detailJob = *job("J1");
  const CodeRow detailLabour = *code("J1", "100L");
  const CodeRow detailMaterial = *code("J1", "100M");
  d.DETAILSUMMARY = "S";
  gather(d);
  const std::vector<LineRow> summary = lines("J1");

  ASSERT_EQ(detail.size(), 4u);
  ASSERT_EQ(summary.size(), detail.size());
  // Compares row by row in position, so the summary must keep the order of the detail and the
  // extra row of the split line, not just the same set of records.
  for (std::size_t i = 0; i < summary.size(); ++i) {
    EXPECT_EQ(summary[i].RECORDID, detail[i].RECORDID) << i;
    EXPECT_EQ(summary[i].TRANSDATE, detail[i].TRANSDATE) << i;
    EXPECT_EQ(summary[i].JOBID.str(), detail[i].JOBID.str()) << i;
    EXPECT_EQ(summary[i].CODETYPEGROUP.str(), detail[i].CODETYPEGROUP.str()) << i;
    EXPECT_EQ(summary[i].EMPLOYEENUMBER, detail[i].EMPLOYEENUMBER) << i;
    // The description is left empty, even for the material line whose payables invoice gives the
    // detail a text.
    EXPECT_EQ(summary[i].DESCRIPTION.str(), "") << i;
  }
  // The labour rows come first because 100L sorts before 100M.
  EXPECT_EQ(summary[0].EMPLOYEENUMBER, 12u);
  const JobRow* summaryJob = job("J1");
  ASSERT_NE(summaryJob, nullptr);
  EXPECT_EQ(summaryJob->AMOUNT.value(), detailJob.AMOUNT.value());
  EXPECT_EQ(summaryJob->SUBSIDIARYQUANTITY.value(), detailJob.SUBSIDIARYQUANTITY.value());
  EXPECT_EQ(summaryJob->LABORAMOUNT.value(), detailJob.LABORAMOUNT.value());
  EXPECT_EQ(summaryJob->LABORQUANTITY.value(), detailJob.LABORQUANTITY.value());
  EXPECT_EQ(summaryJob->EQTOTAL, 1u);
  // Looks each code up again by its key, since the rows now in the queue are those of the summary
  // run.
  for (const CodeRow* before : {&detailLabour, &detailMaterial}) {
    const CodeRow* after = code("J1", before->CODETYPEGROUP.str());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->AMOUNT.value(), before->AMOUNT.value()) << before->CODETYPEGROUP.str();
    EXPECT_EQ(after->SUBSIDIARYQUANTITY.value(), before->SUBSIDIARYQUANTITY.value()) << before->CODETYPEGROUP.str();
    EXPECT_EQ(after->EQTOTAL, before->EQTOTAL) << before->CODETYPEGROUP.str();
  }
  // 40 + 8 = 48, a fixed figure beside the comparisons, so the two runs cannot agree on a wrong
  // sum.
  EXPECT_EQ(code("J1", "100L")->AMOUNT.value(), 48_d);
}

// A summary reads only the fields of a line its limits test: each limit
// still takes the lines a detail takes.
struct LimitCase {
  const char* name;
  void (*limit)(JCLimitsRecord&);
};

class SummaryLimits : public PostedLines, public ::testing::WithParamInterface<LimitCase> {};

// Two lines that differ in every field a limit tests, worth 1 and 10. The sum shows what was
// taken: 1 is right, 10 means the wrong line and 11 means both. The same definition runs as a
// detail first and then as a summary.
TEST_P(SummaryLimits, TakeTheLinesADetailTakes) {
  aLedgerLine(material_).debit(1_d).on(80001).inPeriod(3).with(&GLTransRecord::PostingDate, 80001)
      .with(&GLTransRecord::JournalNo, 5u).with(&GLTransRecord::AccountNumber, std::string("5100")).insert();
  aLedgerLine(material_).debit(10_d).on(80002).inPeriod(9).with(&GLTransRecord::PostingDate, 80040)
      .with(&GLTransRecord::JournalNo, 50u).with(&GLTransRecord::AccountNumber, std::string("6100")).insert();
  JCLimitsRecord d = listingDefinition();
  GetParam().limit(d);
  gather(d);
  ASSERT_NE(code("J1", "100M"), nullptr);
  EXPECT_EQ(code("J1", "100M")->AMOUNT.value(), 1_d);
  d.DETAILSUMMARY = "S";
  gather(d);
  ASSERT_NE(code("J1", "100M"), nullptr);
  EXPECT_EQ(code("J1", "100M")->AMOUNT.value(), 1_d);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SummaryLimits,
    ::testing::Values(LimitCase{"journal_numbers",
                                [](JCLimitsRecord& d) {
                                  // Journal number 5 lies within 1 to 9 and 50 does not.
                                  d.SELECTEDJOURNALS = 1;
                                  d.JOURNALFROM = 1_d;
                                  d.JOURNALTO = 9_d;
                                }},
                      LimitCase{"posting_dates",
                                [](JCLimitsRecord& d) {
                                  d.SELECTEDDATES = 1;
                                  // "P" makes the range apply to posting dates, where 80001 is
                                  // inside and 80040 outside. Both transaction dates lie inside,
                                  // so testing the wrong date would give 11.
                                  d.BONDINGSORT = "P";
                                  d.DATEFROM = 80000;
                                  d.DATETO = 80010;
                                }},
                      LimitCase{"transaction_dates",
                                [](JCLimitsRecord& d) {
                                  d.SELECTEDDATES = 1;
                                  // "T" applies the range to transaction dates. It ends on 80001,
                                  // the first line's own date, so the upper end must be included
                                  // while 80002 is left out.
                                  d.BONDINGSORT = "T";
                                  d.DATEFROM = 80000;
                                  d.DATETO = 80001;
                                }},
                      LimitCase{"accounts",
                                [](JCLimitsRecord& d) {
                                  d.SELECTEDACCOUNTS = 1;
                                  d.AccountFrom = "5000";
                                  d.AccountTo = "5999";
                                }},
                      LimitCase{"periods",
                                [](JCLimitsRecord& d) {
                                  d.SELECTEDFP = 1;
                                  d.FPFROM = 1_d;
                                  d.FPTO = 5_d;
                                }}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// Hours and pay are those of the whole line, and the overtime and premium figures are parts of
// them. The regular part is never stored, only worked out as what remains.
struct SplitCase {
  const char* name;
  bool separate;
  vlt::Decimal hours, overtimeHours, premiumHours, pay, overtimePay, premiumPay;
  std::vector<std::tuple<std::string, vlt::Decimal, vlt::Decimal, std::string>> rows;  // unit, hours, pay, suffix
};

// Runs on the same job and budget lines as the other posted line tests, once for each case listed
// below.
class LabourSplit : public PostedLines, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(LabourSplit, ListsTheParts) {
  const SplitCase& c = GetParam();
  aLedgerLine(labour_)
      .debit(c.pay)
      .units(c.hours)
      .with(&GLTransRecord::SubsidiaryUnit, std::string("Hrs"))
      .with(&GLTransRecord::PRQuantityOT, c.overtimeHours)
      .with(&GLTransRecord::PRQuantityPT, c.premiumHours)
      .with(&GLTransRecord::PRAmountOT, c.overtimePay)
      .with(&GLTransRecord::PRAmountPT, c.premiumPay)
      .with(&GLTransRecord::Description, std::string("Week 3"))
      .insert();
  JCLimitsRecord d = listingDefinition();
  // The same option that splits unposted time sheets decides here whether one ledger line becomes
  // several rows.
  d.CRJOURNAL = c.separate ? 1 : 0;
  gather(d);
  const std::vector<LineRow> listed = lines("J1");
  ASSERT_EQ(listed.size(), c.rows.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const auto& [unit, hours, pay, suffix] = c.rows[i];
    EXPECT_EQ(listed[i].SUBSIDIARYUNIT.str(), unit);
    EXPECT_EQ(listed[i].SUBSIDIARYQUANTITY.value(), hours);
    EXPECT_EQ(listed[i].AMOUNT.value(), pay);
    // The blank before "Week 3" belongs to the short form of a description with no employee or
    // vendor in front. The suffix tells the parts of one line apart.
    EXPECT_EQ(listed[i].DESCRIPTION.str(), " Week 3" + suffix);
  }
  // The job's labour sums hold the whole line either way.
  EXPECT_EQ(job("J1")->LABORQUANTITY.value(), c.hours);
  EXPECT_EQ(job("J1")->LABORAMOUNT.value(), c.pay);
}

// In the first case the regular part is 10 - 2 - 1 = 7 hours and 100 - 30 - 20 = 50 of pay. A line
// that is all overtime takes the overtime unit even unsplit, and pay without hours still lists a
// regular row, so its 55 is not lost.
INSTANTIATE_TEST_SUITE_P(
    Lines, LabourSplit,
    ::testing::Values(
        SplitCase{"split", true, 10_d, 2_d, 1_d, 100_d, 30_d, 20_d,
                  {{"Reg Hrs", 7_d, 50_d, ": RH"}, {"Ovt Hrs", 2_d, 30_d, ": OT"}, {"Prem Hrs", 1_d, 20_d, ": PT"}}},
        SplitCase{"whole", false, 10_d, 2_d, 1_d, 100_d, 30_d, 20_d, {{"Hrs", 10_d, 100_d, ""}}},
        SplitCase{"all overtime", false, 8_d, 8_d, 0_d, 80_d, 80_d, 0_d, {{"Ovt Hrs", 8_d, 80_d, ""}}},
        SplitCase{"pay without hours", true, 0_d, 0_d, 0_d, 55_d, 0_d, 0_d, {{"Reg Hrs", 0_d, 55_d, ": RH"}}}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in such names, so "all overtime"
      // becomes "all_overtime".
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// One line for each source a description can draw on, listed once in the short form and once in
// the full one.
TEST_F(PostedLines, Descriptions) {
  aRow(PREmp)
      .with(&PREmpRecord::EMPLOYEEID, std::uint16_t{12})
      .with(&PREmpRecord::LastName, std::string("Smith"))
      .with(&PREmpRecord::FirstName, std::string("John"))
      .insert();
  // The short form cuts this name to "Ace Lumber", while the full form prints it whole.
  aRow(APVendor).with(&APVendorRecord::VendorID, 7u).with(&APVendorRecord::VendorName, std::string("Ace Lumber Supply")).insert();
  aRow(APInv).with(&APInvRecord::InvoiceID, 70u).with(&APInvRecord::InvoiceNumber, std::string("INV-9")).insert();
  // A payment row with check number 0 comes before the real one. The line must still list 5531, so
  // the zero has to be passed over.
  aRow(APINVPMT).with(&APINVPMTRecord::InvoiceID, 70u).with(&APINVPMTRecord::CheckNo, 0u).insert();
  aRow(APINVPMT).with(&APINVPMTRecord::InvoiceID, 70u).with(&APINVPMTRecord::CheckNo, 5531u).insert();
  aRow(ARInv).with(&ARInvRecord::InvoiceID, 80u).with(&ARInvRecord::InvoiceNo, std::string("B-17")).insert();
  aRow(INMaster).with(&INMasterRecord::ItemID, std::string("2X4")).with(&INMasterRecord::Description, std::string("Stud 2x4")).insert();

  // Each line gets its own day, and lines of one key list in date order, so the position of an
  // expected text is its day less one.
  auto line = [&](int day) { return aLedgerLine(material_).debit(1_d).on(80000 + day); };
  line(1).with(&GLTransRecord::EmployeeID, 12u).with(&GLTransRecord::Description, std::string("Hours")).insert();
  line(2).with(&GLTransRecord::VendorID, 7u).with(&GLTransRecord::Description, std::string("Boards")).insert();
  line(3).with(&GLTransRecord::Description, std::string("Plain")).insert();
  line(4).with(&GLTransRecord::VendorID, 7u).with(&GLTransRecord::APInvoiceID, 70u).with(&GLTransRecord::Description, std::string("Boards")).insert();
  line(5).with(&GLTransRecord::ARInvoiceID, 80u).with(&GLTransRecord::Description, std::string("Rebill")).insert();
  // The item's description replaces the code in the text, and what follows the comma is kept:
  // "Item: 2X4, 12 ea" becomes "(2X4)Stud 2x4, 12 ea".
  line(6).inJournal("INV").with(&GLTransRecord::ItemID, std::string("2X4")).with(&GLTransRecord::Description, std::string("Item: 2X4, 12 ea")).insert();
  // No employee is set on this line. The number is read out of the text itself, and the name is
  // added at the end, in the short form whichever form is asked for.
  line(7).with(&GLTransRecord::Description, std::string("Moved EMP(12) hours")).insert();

  struct Expected {
    bool full;
    std::vector<std::string> texts;
  };
  // In the full form the vendor's name stands alone and the ledger's own text, "Boards", is
  // dropped. An employee's line keeps its text in both forms.
  for (const Expected& e :
       {Expected{false,
                 {"(12) Smith, J. - Hours", "(7) Ace Lumber - Boards", " Plain", "APInv#INV-9 - (7) Ace Lumber - Boards",
                  "ARInv#B-17 -  Rebill", "(2X4)Stud 2x4, 12 ea", "Moved EMP(12) hours Smith, J."}},
        Expected{true,
                 {"(12) Smith, John - Hours", "(7) Ace Lumber Supply", "Plain", "APInv#INV-9 - (7) Ace Lumber Supply",
                  "ARInv#B-17 - Rebill", "(2X4)Stud 2x4, 12 ea", "Moved EMP(12) hours Smith, J."}}}) {
    JCLimitsRecord d = listingDefinition();
    // The full form is asked for with the character '1', not the number 1.
    d.PRINTORDER = e.full ? '1' : 0;
    gather(d);
    const std::vector<LineRow> listed = lines("J1");
    ASSERT_EQ(listed.size(), e.texts.size());
    for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i].DESCRIPTION.str(), e.texts[i]) << e.full << i;
    EXPECT_EQ(listed[0].EMPLOYEENUMBER, 12u);
    EXPECT_EQ(listed[3].CHECKNO.str(), "5531");
  }
}

// The check number a line lists: the ledger's own (cut to 8), else the
// check that paid its payables invoice (none when only credits did), else
// its payroll transaction's check when that is on file.
TEST_F(PostedLines, CheckNumbers) {
  // Invoice 70 has only a payment with check number 0 and invoice 71 one with a real check, which
  // separates a blank result from a number found.
  aRow(APInv).with(&APInvRecord::InvoiceID, 70u).with(&APInvRecord::InvoiceNumber, std::string("INV-9")).insert();
  aRow(APINVPMT).with(&APINVPMTRecord::InvoiceID, 70u).with(&APINVPMTRecord::CheckNo, 0u).insert();
  aRow(APINVPMT).with(&APINVPMTRecord::InvoiceID, 71u).with(&APINVPMTRecord::CheckNo, 6001u).insert();
  aRow(APInv).with(&APInvRecord::InvoiceID, 71u).with(&APInvRecord::InvoiceNumber, std::string("INV-10")).insert();
  aRow(PRTRANS).with(&PRTRANSRecord::TransID, 5u).with(&PRTRANSRecord::CheckNo, 4242u).insert();

  // Every line carries a ledger check number of ten digits. Any other result therefore shows that
  // the invoice or the payroll transaction took its place.
  auto line = [&](int day) {
    return aLedgerLine(material_).debit(1_d).on(80000 + day).with(&GLTransRecord::CheckNo, std::string("1234567890"));
  };
  line(1).insert();
  line(2).with(&GLTransRecord::APInvoiceID, 70u).insert();
  line(3).with(&GLTransRecord::APInvoiceID, 71u).insert();
  line(4).with(&GLTransRecord::APInvoiceID, 72u).insert();  // not on file
  line(5).with(&GLTransRecord::EmployeeID, 12u).with(&GLTransRecord::PRTransIID, 5u).insert();
  line(6).with(&GLTransRecord::EmployeeID, 12u).with(&GLTransRecord::PRTransIID, 6u).insert();  // not on file
  gather(listingDefinition());

  const std::vector<LineRow> listed = lines("J1");
  const std::vector<std::string> expected{"12345678", "", "6001", "12345678", "4242", "12345678"};
  ASSERT_EQ(listed.size(), expected.size());
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i].CHECKNO.str(), expected[i]) << i;
}

}  // namespace
}  // namespace vltjc::detail_listing::testing
