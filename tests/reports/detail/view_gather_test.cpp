// The view gatherer against the key loop: both over one company give the same
// queues but for the differences the view's design makes, and the view's own
// rules (jobs made by ledger lines, job tests afterwards, ledger text as
// written).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "gather_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/text.h"

namespace vltjc::detail_listing::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;

// A listed line as both gatherers should give it.
using LineFacts = std::tuple<std::string, std::string, std::int32_t, std::uint32_t, std::string, std::string,
                             std::string, std::string>;

class ViewGather : public GatherTest {
 protected:
  ViewGather() {
    aJob("J1").named("Alpha").withBilled(1000_d).withContract(5000_d).insert();
    aJob("J2").named("Beta").withBilled(200_d).withContract(800_d).insert();
    aJob("J3").named("Only unposted").insert();
    aRow(PREmp).with(&PREmpRecord::EMPLOYEEID, std::uint16_t{12}).with(&PREmpRecord::LastName, std::string("Smith"))
        .with(&PREmpRecord::FirstName, std::string("John")).insert();
    labour_.with(&JCCostRecord::CostToDate, vlt::Decimal(300)).with(&JCCostRecord::UnitName, std::string("HR")).insert();
    material_.with(&JCCostRecord::CostToDate, vlt::Decimal(40)).insert();
    beta_.with(&JCCostRecord::CostToDate, vlt::Decimal(50)).insert();
    aBudgetLine("J3", "100", "L").insert();

    aLedgerLine(labour_).inJournal("P/R").debit(100_d).units(10_d).on(80001)
        .with(&GLTransRecord::EmployeeID, 12u).with(&GLTransRecord::PRTransIID, 5u).insert();
    aLedgerLine(material_).inJournal("A/P").credit(20_d).on(80002).insert();
    aLedgerLine(material_).inJournal("E/C").debit(7_d).on(80003).insert();
    aLedgerLine(beta_).inJournal("J/C").debit(50_d).on(80004).insert();
    income_ = anIncomeLine("J1").with(&GLTransRecord::CostCode, std::string("0000000000")).credit(500_d).on(80005)
                  .insert().RecordID;

    // An unposted time sheet for J1's labour and one for J3, which has no
    // posted line; an open purchase-order line on J1's material.
    aRow(PRBATCH).with(&PRBATCHRecord::BatchID, std::uint16_t{1}).insert();
    aRow(PRTIMHD).with(&PRTIMHDRecord::TimesheetID, 1).with(&PRTIMHDRecord::EmployeeID, std::uint16_t{12})
        .with(&PRTIMHDRecord::BatchID, std::string("1")).insert();
    for (const char* job : {"J1", "J3"})
      aRow(PRTIMDET).with(&PRTIMDETRecord::TimesheetID, 1).with(&PRTIMDETRecord::DetailType, std::string("Job"))
          .with(&PRTIMDETRecord::JobID, std::string(job)).with(&PRTIMDETRecord::CostCode, std::string("100L"))
          .with(&PRTIMDETRecord::RegHours, vlt::Decimal(8)).with(&PRTIMDETRecord::RegPay, vlt::Decimal(160))
          .with(&PRTIMDETRecord::Date, 80010).insert();
    aRow(POMaster).with(&POMasterRecord::POID, 3u).with(&POMasterRecord::IssueDate, 80100).insert();
    aRow(PODetail).with(&PODetailRecord::POID, 3u).with(&PODetailRecord::JobID, std::string("J1"))
        .with(&PODetailRecord::CostCode, std::string("200M")).with(&PODetailRecord::QtyOrdered, vlt::Decimal(4))
        .with(&PODetailRecord::UnitCost, 2.5).insert();
  }

  static JCLimitsRecord everySource() {
    JCLimitsRecord d = listingDefinition();
    d.SELECTMANAGER = 1;
    d.ACTIVITYSTATUS = "1";
    d.SUPPRESSJOBNAME = 1;
    return d;
  }

  // The lines of the queue in a comparable form; the journal text of an
  // unposted row is left out (the view names its source there).
  std::vector<LineFacts> lineFacts() const {
    std::vector<LineFacts> facts;
    for (const LineRow& row : listing_.GLQ.rows()) {
      const std::string journal = row.JOURNALSTRING.str();
      facts.emplace_back(row.JOBID.str(), row.CODETYPEGROUP.str(), row.TRANSDATE, row.RECORDID,
                         row.DESCRIPTION.str(), row.AMOUNT.value().toString(), row.SUBSIDIARYQUANTITY.value().toString(),
                         journal.find("Unposted") == std::string::npos ? journal : std::string());
    }
    std::sort(facts.begin(), facts.end());
    return facts;
  }
  std::map<std::string, std::string> codeFacts() const {
    std::map<std::string, std::string> facts;
    for (const CodeRow& row : listing_.CCQ.rows())
      facts[row.JOBID.str() + "/" + row.CODETYPEGROUP.str()] =
          row.DESCRIPTION.str() + "|" + row.AMOUNT.value().toString() + "|" + row.SUBSIDIARYQUANTITY.value().toString() +
          "|" + std::to_string(row.EQTOTAL) + "|" + std::to_string(row.NODETAIL) + "|" + row.COSTTODATE.value().toString();
    return facts;
  }
  std::vector<std::string> receiptFacts() const {
    std::vector<std::string> facts;
    for (const ReceiptLineRow& row : listing_.CRGLQ.rows())
      facts.push_back(row.JOBID.str() + "/" + std::to_string(row.RECORDID) + "/" + row.AMOUNT.value().toString());
    for (const ReceiptJobRow& row : listing_.CRJQ.rows()) facts.push_back(row.JOBID.str() + "=" + row.AMOUNT.value().toString());
    std::sort(facts.begin(), facts.end());
    return facts;
  }

  BudgetLineBuilder labour_ = aBudgetLine("J1", "100", "L");
  BudgetLineBuilder material_ = aBudgetLine("J1", "200", "M");
  BudgetLineBuilder beta_ = aBudgetLine("J2", "100", "M");
  std::uint32_t income_ = 0;
};

TEST_F(ViewGather, BothGatherersGiveTheSameQueuesButForTheStatedDifferences) {
  aRow(GLMaster).with(&GLMasterRecord::Account, std::string("1000")).with(&GLMasterRecord::AccountType, std::string("C")).insert();
  const GLTransRecord received = anIncomeLine("J1").with(&GLTransRecord::CostCode, std::string("0000000000"))
                                     .inJournal("C/R").credit(250_d).on(80020).with(&GLTransRecord::JournalNo, 12u).insert();
  aRow(GLTrans).with(&GLTransRecord::JournalID, std::string("C/R")).with(&GLTransRecord::JournalNo, 12u)
      .with(&GLTransRecord::AccountNumber, std::string("1000")).with(&GLTransRecord::CreditDebit, std::string("D"))
      .with(&GLTransRecord::Amount, vlt::Decimal(250)).with(&GLTransRecord::TransDate, 80020).insert();
  aRow(ARRCPT).with(&ARRCPTRecord::JobID, std::string("J1")).with(&ARRCPTRecord::Amount, vlt::Decimal(250))
      .with(&ARRCPTRecord::GLRecordID, received.RecordID).insert();

  gather(everySource());
  const std::vector<LineFacts> keyLoopLines = lineFacts();
  const auto keyLoopCodes = codeFacts();
  const auto keyLoopReceipts = receiptFacts();
  const JobRow keyLoopJ1 = *job("J1");
  ASSERT_NE(job("J3"), nullptr);  // the key loop lists a job by its unposted costs alone

  gatherByView(everySource());
  // The key loop's J3 rows are the only lines the view does not list.
  std::vector<LineFacts> withoutJ3;
  std::copy_if(keyLoopLines.begin(), keyLoopLines.end(), std::back_inserter(withoutJ3),
               [](const LineFacts& f) { return std::get<0>(f) != "J3"; });
  EXPECT_EQ(lineFacts(), withoutJ3);
  // J3's budget line keeps its code row, without the unposted sums.
  auto codesWithoutJ3 = keyLoopCodes;
  codesWithoutJ3["J3/100L"] = "|0.00|0.00|0|1|0.00";
  EXPECT_EQ(codeFacts(), codesWithoutJ3);
  EXPECT_EQ(receiptFacts(), keyLoopReceipts);
  // Both list the receipt once, from its line on the job's income code.
  EXPECT_EQ(receiptFacts(),
            (std::vector<std::string>{"J1/" + std::to_string(received.RecordID) + "/250.00", "J1=250.00"}));
  EXPECT_EQ(job("J3"), nullptr);

  const JobRow* j1 = job("J1");
  ASSERT_NE(j1, nullptr);
  EXPECT_EQ(j1->JOBNAME.str(), keyLoopJ1.JOBNAME.str());
  EXPECT_EQ(j1->BILLED.value(), keyLoopJ1.BILLED.value());
  EXPECT_EQ(j1->CONTRACT.value(), keyLoopJ1.CONTRACT.value());
  EXPECT_EQ(j1->LABORAMOUNT.value(), keyLoopJ1.LABORAMOUNT.value());
  EXPECT_EQ(j1->LABORQUANTITY.value(), keyLoopJ1.LABORQUANTITY.value());
  // The view counts the income line in the job's amount; the key loop does not.
  EXPECT_EQ(j1->AMOUNT.value(), keyLoopJ1.AMOUNT.value() - 500_d);
  // The view's cost is its budget lines' cost to date, without unposted costs.
  EXPECT_EQ(j1->COST.value(), keyLoopJ1.COST.value() - 160_d);
  EXPECT_EQ(j1->COST.value(), 340_d);
  EXPECT_EQ(j1->GROSSPROFIT.value(), 660_d);
  EXPECT_EQ(j1->EQTOTAL, 0u);
}

// A summary prints no line texts, but the view counts a code's equipment
// lines and a job's labour by its rows' journals: the summary's are the
// detail's.
TEST_F(ViewGather, ASummaryCountsEquipmentAndLabourAsTheDetailDoes) {
  gatherByView(everySource());
  const auto detailCodes = codeFacts();
  const JobRow detailJ1 = *job("J1");
  JCLimitsRecord summary = everySource();
  summary.DETAILSUMMARY = "S";
  gatherByView(summary);
  EXPECT_EQ(codeFacts(), detailCodes);
  ASSERT_NE(code("J1", "200M"), nullptr);
  EXPECT_EQ(code("J1", "200M")->EQTOTAL, 1u);
  const JobRow* j1 = job("J1");
  ASSERT_NE(j1, nullptr);
  EXPECT_EQ(j1->LABORAMOUNT.value(), detailJ1.LABORAMOUNT.value());
  EXPECT_EQ(j1->LABORQUANTITY.value(), detailJ1.LABORQUANTITY.value());
  EXPECT_EQ(j1->LABORAMOUNT.value(), 260_d);  // the posted pay and the unposted time sheet
}

TEST_F(ViewGather, UnpostedRowsNameTheirSource) {
  gatherByView(everySource());
  std::vector<std::string> journals;
  for (const LineRow& row : lines("J1")) journals.push_back(row.JOURNALSTRING.str());
  EXPECT_NE(std::find(journals.begin(), journals.end(), "P/R Unposted Ti"), journals.end());
  EXPECT_EQ(std::count(journals.begin(), journals.end(), "P/R Unposted Ti"), 1);
}

TEST_F(ViewGather, JobsFailingTheirOwnTestsLeaveNoRows) {
  // J1 is managed by employee 9, J2 by nobody: a user restricted to 9 keeps J1.
  aRow(JCManager).with(&JCManagerRecord::JobID, std::string("J1")).with(&JCManagerRecord::EmployeeID, 9u).insert();
  gatherByView(everySource(), 9);
  EXPECT_NE(job("J1"), nullptr);
  EXPECT_EQ(job("J2"), nullptr);
  EXPECT_TRUE(lines("J2").empty());
  EXPECT_EQ(code("J2", "100M"), nullptr);
}

TEST_F(ViewGather, ClausesOfTheFilterLimitTheLines) {
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> limits;
    std::vector<std::string> jobs;
    std::size_t j1Lines;
  };
  const std::vector<Case> cases = {
      // labour (with its unposted time sheet), two material lines, income, the PO
      {"every source", [](JCLimitsRecord&) {}, {}, 6},
      {"journal A/P only: income passes as its cost code", [](JCLimitsRecord& d) {
         d.SELECTEDJOURNALIDS = 1, d.APJOURNAL = 1;
       }, {}, 4},  // the A/P line, the income line of the income pass, the time sheet, the PO
      {"labour only", [](JCLimitsRecord& d) { d.TYPEM = d.TYPES = d.TYPEE = d.TYPEG = d.TYPEB = d.TYPEINCOME = 0; }, {},
       2},
      {"a code range without the income code", [](JCLimitsRecord& d) {
         d.SELECTEDCOSTCODES = 1, d.CostCodeFrom = "1", d.CostCodeTo = "2";
       }, {}, 2},  // labour and its time sheet; 200 > "2" leaves material and the PO out
      {"listed job J2 only", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {"J2"}, 0},
      {"dates up to the second line", [](JCLimitsRecord& d) { d.SELECTEDDATES = 1, d.DATEFROM = 1, d.DATETO = 80002; }, {},
       4},  // labour, its time sheet, material credit, the PO; the rest after the last date
  };
  for (const Case& c : cases) {
    JCLimitsRecord d = everySource();
    d.SUPPRESSJOBNAME = 0;
    c.limits(d);
    gatherByView(d, 0, c.jobs);
    EXPECT_EQ(lines("J1").size(), c.j1Lines) << c.name;
  }
}

TEST_F(ViewGather, LedgerTextIsListedAsWritten) {
  aLedgerLine(material_).debit(1_d).on(80030).with(&GLTransRecord::Description, std::string("Paid EMP(12)")).insert();
  gatherByView(listingDefinition());
  const std::vector<LineRow> listed = lines("J1");
  const bool asWritten = std::any_of(listed.begin(), listed.end(), [](const LineRow& row) {
    return vlt::clip(row.DESCRIPTION.str()).ends_with("Paid EMP(12)");
  });
  EXPECT_TRUE(asWritten);
  gather(listingDefinition());
  const std::vector<LineRow> named = lines("J1");
  EXPECT_TRUE(std::any_of(named.begin(), named.end(), [](const LineRow& row) {
    return row.DESCRIPTION.str().rfind("Paid EMP(12) Smith", 0) == 0;
  }));
}

}  // namespace
}  // namespace vltjc::detail_listing::testing
