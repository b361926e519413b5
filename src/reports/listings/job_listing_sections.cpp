/*
 * Writes the sections of one job to a JobSectionOutput, each of them twice: as lines of the
 * printed page and as rows of the export, often with different widths and number pictures. A
 * section takes its values from the job header passed in, from lines prepared by the caller, or
 * from tables it walks by job ID. Table reads land in shared record buffers (JCC, ARC, PRE, JCP
 * and so on), so values needed after a further read are copied out first. Table calls return 0 on
 * success; a failed open or lookup leaves out a section, a row or a few fields and reports nothing
 * to the caller.
 */
#include "reports/listings/job_listing_sections.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/limit_description.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/job_selection.h"
#include "reports/listings/address_block.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

std::string sectionText(std::string_view text) { return exportText(text); }
// Day 0 stands for "no date" and gives an empty text, so an unset date leaves its label with
// nothing after it.
std::string sectionDay(std::int32_t day) { return day == 0 ? std::string() : descriptionDate(day); }
std::string sectionNumber(const vlt::Decimal& value, std::string_view picture) { return exportNumber(value, picture); }
// A double is turned into a Decimal first, so that rates and percentages go through the same
// picture formatting as the Decimal amounts.
std::string sectionReal(double value, std::string_view picture) {
  return exportNumber(vlt::Decimal::fromDouble(value, 4), picture);
}
std::string sectionRow(std::initializer_list<std::string_view> fields) { return vltjc::exportRow(fields); }
// A percentage as a plain number: no trailing zeros.
std::string sectionPercent(double value) {
  std::string text = vlt::Decimal::fromDouble(value, 4).toString();
  // Without a decimal point the zeros are part of the number: stripping them would turn "100" into
  // "1".
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  // When only zeros followed the point, the point goes too: "10.0000" becomes "10.", then "10",
  // while "7.5000" stops at "7.5".
  if (text.back() == '.') text.pop_back();
  return text;
}

// A customer as the listing names it: "Name (number)"; blank when missing.
struct CustomerLines {
  // Tells a customer that was read from one that is missing; the texts below stay empty for the
  // latter.
  bool found = false;
  std::string name, address, address2, city, phone, fax, email;
};

// Looks the customer up by number and copies what the listing shows out of the shared ARC buffer,
// so a second call can reuse that buffer without touching the first result. Number 0 means no
// customer. With 0, a table that does not open or a number not on file, the result comes back with
// found false and empty texts. phoneWidth cuts both the phone and the fax number.
CustomerLines customerLines(std::uint32_t id, std::size_t phoneWidth) {
  CustomerLines out;
  if (id == 0 || ARCust.ensureOpen() != 0) return out;
  // The buffer is cleared before the key is set, so nothing of the customer read before remains in
  // it when the lookup runs.
  ARCust.clear();
  ARC.CustomerID = id;
  if (ARCust.fetch(ARCust.KEYCUSTOMERID) != 0) return out;
  out.found = true;
  out.name = vlt::clip(ARC.CustomerName.str()) + " (" + std::to_string(id) + ")";
  out.address = sectionText(ARC.Address.str());
  out.address2 = sectionText(ARC.Address2.str());
  out.city = vlt::clip(vlt::clip(ARC.City.str()) + ", " + vlt::clip(ARC.State.str()) + "  " + vlt::clip(ARC.Zip.str()));
  out.phone = sectionText(ARC.Phone.str().substr(0, phoneWidth));
  out.fax = sectionText(ARC.Fax.str().substr(0, phoneWidth));
  out.email = sectionText(ARC.Email.str());
  return out;
}

// The job's budget lines in entry-mask order (mask and description), read in
// one walk of those two fields when the section first needs them: the links
// of every phase and the check for unassigned lines name them line by line.
class JobBudgetLines {
 public:
  // Only keeps the job ID; no table is touched until lines() or name() is called, so a job that
  // needs neither costs no read.
  explicit JobBudgetLines(std::string jobId) : jobId_(std::move(jobId)) {}

  // The reference stays valid as long as this object lives, and the list no longer changes after
  // the first call.
  const std::vector<std::pair<std::string, std::string>>& lines() {
    read();
    return lines_;
  }
  // The line of that entry mask, named "(mask) description".
  std::string name(std::string_view mask) {
    // The map is filled by read(), so it has to run before the lookup below.
    read();
    std::string name = "(" + vlt::clip(mask) + ")";
    // A mask that no budget line of the job has still prints, as "(mask)" without a description.
    if (const auto found = descriptions_.find(vlt::clip(mask)); found != descriptions_.end())
      name += " " + found->second;
    // The cut counts the brackets and the mask too: with a mask of 8 characters, "(mask) " takes
    // 11 and leaves 39 for the description.
    return name.substr(0, 50);
  }

 private:
  // Fills both the list and the map, once per object. The flag is set before the table is opened,
  // so a failed open is not tried again and leaves both empty.
  void read() {
    if (read_) return;
    read_ = true;
    if (JCCost.ensureOpen() != 0) return;
    vlt::data::View budget(JCCost);
    // Only the two projected fields are asked for, so no other field of JCC may be relied on in
    // this walk. The key order decides which of two lines with one mask comes first.
    budget.order(JCCost.KEYJOBCODETYPE)
        .range(&JCCostRecord::JobID, jobId_)
        .project(&JCCostRecord::EntryMask, &JCCostRecord::Description);
    if (budget.set() == 0)
      while (budget.next() == 0) lines_.emplace_back(JCC.EntryMask.str(), JCC.Description.str());
    // Of two lines with one mask the first names it.
    for (const auto& [mask, description] : lines_) descriptions_.try_emplace(vlt::clip(mask), vlt::clip(description));
  }

  // Held as a copy, since the read happens later than the construction.
  std::string jobId_;
  bool read_ = false;
  std::vector<std::pair<std::string, std::string>> lines_;
  // Keyed by the clipped mask; name() clips its argument as well, so padding does not spoil a
  // match.
  std::map<std::string, std::string> descriptions_;
};

}  // namespace

// Builds the export's title bar: underscores, a space, the title, a space, underscores. The
// callers choose the two counts to suit the title's length: "Budget" with 57 and 57 gives 57 + 1 +
// 6 + 1 + 57 = 122 characters, "Notes" with 57 and 58 also gives 122.
std::string sectionTitleRow(std::string_view title, std::size_t before, std::size_t after) {
  return std::string(before, '_') + " " + std::string(title) + " " + std::string(after, '_');
}

// The page gets each line of the address block as it stands, the export gets it through
// sectionText. This section has no title of its own.
void printAddressSection(const JCHeaderRecord& job, JobSectionOutput& out) {
  for (const std::string& line : jobAddressBlock(job)) {
    out.line({line});
    out.exportRow(sectionText(line));
  }
}

void printBudgetSection(const std::vector<ListedBudgetLine>& lines, JobSectionOutput& out) {
  out.title("Budget");
  out.budgetHeading();
  out.exportRow("");
  out.exportRow(sectionTitleRow("Budget", 57, 57));
  out.exportRow("Cost Code\tDescription\tOriginal Budget\tCurrent Budget\tCost to Date\tUnit Budget\tUnit Name\t"
                "Units to Date\tSubcontractor");
  vlt::Decimal original, current, cost;
  for (const ListedBudgetLine& line : lines) {
    original += line.originalBudget;
    current += line.currentBudget;
    cost += line.costToDate;
    out.budgetLine(line);
    out.exportRow(sectionRow({sectionText(line.entryMask), sectionText(line.description), sectionNumber(line.originalBudget, "n-15.2"),
                         sectionNumber(line.currentBudget, "n-15.2"), sectionNumber(line.costToDate, "n-15.2"),
                         sectionNumber(line.unitBudget, "n-15.2"), sectionText(line.unitName), sectionNumber(line.unitsToDate, "n-15.2"),
                         sectionText(line.subcontractor)}));
  }
  // The values are matched to the fields of ListedBudgetLine by position, so a change in the order
  // of that struct has to be followed here. The unit columns get no total; the export's total row
  // simply ends after Cost to Date.
  out.budgetLine({"", "Total", "", original, current, cost, {}, {}, "", ""});
  out.exportRow(sectionRow({"", "", sectionNumber(original, "n-15.2"), sectionNumber(current, "n-15.2"), sectionNumber(cost, "n-15.2")}));
}

// Gathers the job's people from two sources, the manager table and the names held in the job
// header, sorts them, then prints the general facts followed by the people. projectManager and
// superintendent are the captions to show for those two roles; the stored type is still compared
// with the fixed English names.
void printJobSiteSection(const JCHeaderRecord& job, std::string_view projectManager, std::string_view superintendent,
                         JobSectionOutput& out) {
  struct Person {
    // sort is a rank held as text: "1" for the project manager, "2" for the superintendent, "3"
    // for everyone else.
    std::string title, name, sort;
  };
  std::vector<Person> people;
  // Both tables are needed, since a manager row holds only an employee number and the name comes
  // from the employee record. If either does not open, the names from the job header below still
  // print.
  if (JCManager.ensureOpen() == 0 && PREmp.ensureOpen() == 0) {
    vlt::data::View managers(JCManager);
    managers.order(JCManager.KEYJOBID).range(&JCManagerRecord::JobID, job.JobID.str());
    if (managers.set() == 0) {
      while (managers.next() == 0) {
        // The row is copied out of the shared buffer, so its type and employee number hold
        // whatever the lookup that follows does.
        const JCManagerRecord row = JCM;
        PREmp.clear();
        PRE.EMPLOYEEID = row.EmployeeID;
        // A manager whose employee record is not found is left out, as there is no name to show.
        if (PREmp.fetch(PREmp.KEYEMPLOYEEID) != 0) continue;
        const std::string type = vlt::clip(row.Type.str());
        // A role of another name prints under its own name, after the two.
        if (type == "Project Manager") people.push_back({std::string(projectManager) + ":", vlt::clip(PRE.FULLNAME.str()), "1"});
        else if (type == "Superintendent") people.push_back({std::string(superintendent) + ":", vlt::clip(PRE.FULLNAME.str()), "2"});
        else people.push_back({type + ":", vlt::clip(PRE.FULLNAME.str()), "3"});
      }
    }
  }
  // These three are free text in the job header; blank ones get no line. They are added after the
  // manager rows, which matters for the order among people of rank "3".
  for (const auto& [text, title] : {std::pair{job.Foreman.str(), "Foreman:"}, std::pair{job.Salesman.str(), "Salesman:"},
                                    std::pair{job.Estimator.str(), "Estimator:"}})
    if (!vlt::clip(text).empty()) people.push_back({title, vlt::clip(text), "3"});
  // The sort must be stable to keep the order of arrival within one rank. Rows read as
  // Superintendent, Inspector, Project Manager, with a Foreman in the header, print as Project
  // Manager, Superintendent, Inspector, Foreman.
  std::stable_sort(people.begin(), people.end(), [](const Person& a, const Person& b) { return a.sort < b.sort; });

  const std::string feet1 = sectionNumber(job.SquareFootage1.value(), "n12_.2b");
  const std::string feet2 = sectionNumber(job.SquareFootage2.value(), "n12_.2b");
  const std::string feet3 = sectionNumber(job.SquareFootage3.value(), "n12_.2b");
  out.title("General Information");
  out.line({"Square Footage 1: " + feet1, "Square Footage 2: " + feet2, "Square Footage 3: " + feet3,
            "Plan Number: " + sectionText(job.PlanNo.str())});
  out.line({"Beginning: " + sectionDay(job.BeginConstDate), "Subdivision: " + sectionText(job.Subdivision.str()),
            "Constuction Class: " + sectionText(job.ConstructionClass.str()), "Lot Size: " + sectionText(job.LotSize.str())});
  out.line({"Estimated Completion: " + sectionDay(job.EstimatedCompletionDate), "Lot Number: " + sectionText(job.Lot.str()),
            "Building Description: " + sectionText(job.BuildingDescription.str())});
  out.line({"Substantial Completion: " + sectionDay(job.SubstantialCompletionDate),
            "Estimated Sales Price: " + sectionNumber(job.EstimatedSalesPrice.value(), "n18_.2")});
  out.line({"Actual Completion: " + sectionDay(job.CompletionDate), "Lot Description: " + sectionText(job.LotDescription.str())});
  out.exportRow("");
  out.exportRow(sectionTitleRow("General Information", 50, 50));
  // The export sets three groups side by side, each a label and a value with an empty cell after
  // it, so the empty strings keep the columns in line. The dates fill the left group, with the
  // personnel heading below them.
  out.exportRow(sectionRow({"____ Construction Dates ____", "", "", "Subdivision:", sectionText(job.Subdivision.str()), "",
                       "Construction Class:", sectionText(job.ConstructionClass.str())}));
  out.exportRow(sectionRow({"Beginning:", sectionDay(job.BeginConstDate), "", "Lot Number:", sectionText(job.Lot.str()), "",
                       "Lot Size:", sectionText(job.LotSize.str())}));
  // The square footages go to the export as the plain decimal value, whereas the page shows them
  // through a picture.
  out.exportRow(sectionRow({"Estimated Completion:", sectionDay(job.EstimatedCompletionDate), "", "Plan Number:",
                       sectionText(job.PlanNo.str()), "", "Square Footage 1:", job.SquareFootage1.value().toString()}));
  out.exportRow(sectionRow({"Substantial Completion:", sectionDay(job.SubstantialCompletionDate), "",
                       "Building Description:", sectionText(job.BuildingDescription.str()), "", "Square Footage 2:",
                       job.SquareFootage2.value().toString()}));
  out.exportRow(sectionRow({"Actual Completion:", sectionDay(job.CompletionDate), "", "Estimated Sales Price:",
                       sectionNumber(job.EstimatedSalesPrice.value(), "n-15.2"), "", "Square Footage 3:",
                       job.SquareFootage3.value().toString()}));
  // This heading shares its row with the lot description; the people follow beneath it in the same
  // two left columns.
  out.exportRow(sectionRow({"_________ Personnel _________", "", "", "Lot Description:", sectionText(job.LotDescription.str())}));
  for (const Person& person : people) {
    out.line({person.title, person.name});
    out.exportRow(sectionRow({person.title, person.name}));
  }
}

// Prints the two customers side by side. Both are read into their own CustomerLines before any
// output, since they pass through one record buffer. The secondary customer's phone and fax are
// cut to 14 characters, the primary's to 20.
void printCustomerSection(const JCHeaderRecord& job, JobSectionOutput& out) {
  const CustomerLines second = customerLines(job.CustomerID2, 14);
  const CustomerLines first = customerLines(job.CustomerID, 20);
  out.title("Customer Information");
  out.line({"Primary Customer", "", "Secondary Customer"});
  out.exportRow("");
  out.exportRow(sectionTitleRow("Customer Information", 50, 50));
  out.exportRow(sectionRow({"_____ Primary Customer _____", "", "", "____ Secondary Customer ____"}));
  // Sends one pair of values to both outputs. The page has one empty column between the customers,
  // the export two, which matches the heading lines above.
  const auto pair = [&out](const std::string& a, const std::string& b) {
    out.line({a, "", b});
    out.exportRow(sectionRow({a, "", "", b}));
  };
  pair(first.name, second.name);
  pair(first.address, second.address);
  pair(first.address2, second.address2);
  pair(first.found ? first.city : "", second.found ? second.city : "");
  // The labels print even when the customer is missing or the value is blank, so the block always
  // has the same number of lines.
  pair("Phone: " + first.phone, "Phone: " + second.phone);
  pair("Fax: " + first.fax, "Fax: " + second.fax);
  pair("Email: " + first.email, "Email: " + second.email);
}

// Prints the certification facts from the job header, then the job's wage rates with the name of
// each craft and of its fringe benefit table.
void printCertificationSection(const JCHeaderRecord& job, JobSectionOutput& out) {
  const std::string peak = sectionNumber(job.PeakEmploymentCount.value(), "n3b");
  out.title("Certification Information");
  out.line({"Contract Number: " + sectionText(job.ContractNo.str()), "Tax ID: " + sectionText(job.TaxID.str())});
  out.line({"Governing Region: " + sectionText(job.GoverningRegion.str()), "Peak Employment Count: " + peak});
  out.line({"County: " + sectionText(job.County.str()), "Peak Employment Date: " + sectionDay(job.PeakEmploymentDate)});
  out.exportRow("");
  out.exportRow(sectionTitleRow("Certification Information", 48, 47));
  out.exportRow(sectionRow({"", "Contract Number:", sectionText(job.ContractNo.str()), "", "Tax ID:", sectionText(job.TaxID.str())}));
  out.exportRow(sectionRow({"", "Governing Region:", sectionText(job.GoverningRegion.str()), "", "Peak Employment Count:", peak}));
  out.exportRow(sectionRow({"", "County:", sectionText(job.County.str()), "", "Peak Employment Date:",
                       sectionDay(job.PeakEmploymentDate)}));

  // The certification facts are already printed here, so a wage table that does not open costs
  // only the rate table.
  if (JCWage.ensureOpen() != 0) return;
  // All the wage rows are copied before the first lookup, so the walk is over before other tables
  // are read and output is written.
  std::vector<JCWageRecord> wages;
  vlt::data::View rows(JCWage);
  rows.order(JCWage.KEYJOBID).range(&JCWageRecord::JobID, job.JobID.str());
  if (rows.set() == 0)
    while (rows.next() == 0) wages.push_back(JCW);
  bool headed = false;
  for (const JCWageRecord& wage : wages) {
    // Stays empty when the craft is not on file; the row then prints with its code alone.
    std::string craft;
    if (PRCERT.ensureOpen() == 0) {
      PRCERT.clear();
      PRC.CertifiedID = wage.CertifiedID.str();
      if (PRCERT.fetch(PRCERT.KEYCERTIFIEDID) == 0) craft = sectionText(PRC.Description.str());
    }
    std::string tableId, tableName;
    if (PRUnTabl.ensureOpen() == 0) {
      PRUnTabl.clear();
      // Starts as "not found", so a fringe type other than "T" or "J" leaves the table columns
      // blank without a lookup.
      int found = -1;
      // "T" names a table directly by its number. "J" finds the table kept for this job and craft,
      // using both values as the key.
      if (wage.FringeType.str() == "T") {
        PRUT.TableID = wage.TableID;
        found = PRUnTabl.fetch(PRUnTabl.KEYTABLEID);
      } else if (wage.FringeType.str() == "J") {
        PRUT.JobID = job.JobID.str();
        PRUT.CertifiedID = wage.CertifiedID.str();
        found = PRUnTabl.fetch(PRUnTabl.KEYJOBCERT);
      }
      if (found == 0) {
        // The number comes from the record found, not from the wage row, because for type "J" the
        // lookup was made without a table number.
        tableId = sectionNumber(vlt::Decimal(static_cast<std::int64_t>(PRUT.TableID)), "n3b");
        tableName = sectionText(PRUT.Description.str());
      }
    }
    // The heading waits for the first row, so a job without wage rows gets no empty table.
    if (!headed) {
      headed = true;
      out.title("Prevailing Wage Rate Table");
      out.line({"Certified Craft", "Prevailing Rates (Regular / Overtime)", "Union Fringe Benefit Table"});
      out.exportRow("");
      out.exportRow(sectionTitleRow("Prevailing Wage Rate Table", 47, 47));
      out.exportRow(sectionRow({"______ Certified Craft ______", "", "", "______ Prevailing Rates ______", "", "",
                           "______ Union Fringe Benefit Table ______"}));
      out.exportRow(sectionRow({"Code", "Description", "", "Regular Rate", "Overtime Rate", "", "Table ID", "Description"}));
    }
    const std::string regular = sectionReal(wage.RegularRate, "n6_.3b"), overtime = sectionReal(wage.OvertimeRate, "n6_.3b");
    out.line({sectionText(wage.CertifiedID.str()) + " " + craft, regular + " / " + overtime, tableId + " " + tableName});
    out.exportRow(sectionRow({sectionText(wage.CertifiedID.str()), craft, "", regular, overtime, "", tableId, tableName}));
  }
}

// Sets the architect's name and address beside the project facts. The block is indexed from 0 to
// 4, so architectBlock has to return at least five lines, blank ones included; the last two have
// nothing beside them.
void printArchitectSection(const JCHeaderRecord& job, JobSectionOutput& out) {
  const std::vector<std::string> block = architectBlock(job);
  out.title("Architect Information");
  out.line({"Architect Information", "", "Project Information"});
  out.line({sectionText(job.ArchitectName.str()), "", "Job Number: " + sectionText(job.ArchitectJobNo.str())});
  out.line({block[0], "", "Contract Date: " + sectionDay(job.ArchitectContractDate)});
  // The page shows only the first 3 characters of the application number, the export all of it.
  out.line({block[1], "", "Number of Applications Made: " + sectionText(job.AppNo.str().substr(0, 3))});
  out.line({block[2], "", "Last Application Date: " + sectionDay(job.LastAppDate)});
  out.line({block[3]});
  out.line({block[4]});
  out.exportRow("");
  // A plain rule of 118 underscores stands here in place of a title bar; the next row names the
  // two halves.
  out.exportRow(std::string(118, '_'));
  out.exportRow(sectionRow({"", "__ Architect Information __", "", "", "", "___ Project Information ___"}));
  out.exportRow(sectionRow({"", sectionText(job.ArchitectName.str()), "", "", "", "Job Number:", sectionText(job.ArchitectJobNo.str())}));
  out.exportRow(sectionRow({"", block[0], "", "", "", "Contract Date:", sectionDay(job.ArchitectContractDate)}));
  out.exportRow(sectionRow({"", block[1], "", "", "", "# of Applications Made:", sectionText(job.AppNo.str())}));
  out.exportRow(sectionRow({"", block[2], "", "", "", "Last Application Date:", sectionDay(job.LastAppDate)}));
  out.exportRow(sectionRow({"", block[3]}));
  out.exportRow(sectionRow({"", block[4]}));
}

// Laid out like the architect section: the lender's name and address on the left, the loan on the
// right. lenderBlock too must return at least five lines. Amount and rate are formatted once and
// serve both outputs.
void printFinancingSection(const JCHeaderRecord& job, JobSectionOutput& out) {
  const std::vector<std::string> block = lenderBlock(job);
  const std::string amount = sectionNumber(job.LoanAmount.value(), "n-19_.2b");
  const std::string rate = sectionNumber(job.InterestRate.value(), "n-8.2~%~");
  out.title("Financial Information");
  out.line({"Lending Institution Information", "", "Loan Information"});
  out.line({sectionText(job.BankName.str()), "", "Loan Number: " + sectionText(job.LoanNo.str())});
  out.line({block[0], "", "Loan Date: " + sectionDay(job.LoanDate)});
  out.line({block[1], "", "Due Date: " + sectionDay(job.LoanDueDate)});
  out.line({block[2], "", "Amount: " + amount});
  out.line({block[3], "", "Interest Rate: " + rate});
  out.line({block[4]});
  out.exportRow("");
  out.exportRow(sectionTitleRow("Financial Information", 49, 50));
  out.exportRow(sectionRow({"", "__ Lending Institution Information __", "", "", "", "________ Loan Information ________"}));
  out.exportRow(sectionRow({"", sectionText(job.BankName.str()), "", "", "", "Loan Number:", sectionText(job.LoanNo.str())}));
  out.exportRow(sectionRow({"", block[0], "", "", "", "Loan Date:", sectionDay(job.LoanDate)}));
  out.exportRow(sectionRow({"", block[1], "", "", "", "Due Date:", sectionDay(job.LoanDueDate)}));
  out.exportRow(sectionRow({"", block[2], "", "", "", "Amount:", amount}));
  out.exportRow(sectionRow({"", block[3], "", "", "", "Interest Rate:", rate}));
  out.exportRow(sectionRow({"", block[4]}));
}

// Prints the job's notes in the order of the table's job key, straight from the shared buffer as
// they are read. Title and headings come with the first note, so a job without notes prints
// nothing.
void printNotesSection(const JCHeaderRecord& job, JobSectionOutput& out) {
  if (Notes.ensureOpen() != 0) return;
  vlt::data::View notes(Notes);
  notes.order(Notes.KEYJOBID).range(&NotesRecord::JobID, job.JobID.str());
  if (notes.set() != 0) return;
  bool headed = false;
  while (notes.next() == 0) {
    if (!headed) {
      headed = true;
      out.title("Notes");
      out.line({"Date", "Heading", "Note"});
      out.exportRow("");
      out.exportRow(sectionTitleRow("Notes", 57, 58));
      out.exportRow("Date\tHeading\tNote");
    }
    out.line({sectionDay(NOTE.Date), sectionText(NOTE.Heading.str()), sectionText(NOTE.Note.str())});
    out.exportRow(sectionRow({sectionDay(NOTE.Date), sectionText(NOTE.Heading.str()), sectionText(NOTE.Note.str())}));
  }
}

// Prints 15 user fields in two columns, with captions read once for the whole section. On the page
// a value is cut to 20 characters; the export carries it whole.
void printUserDefinedSection(const JCHeaderRecord& job, JobSectionOutput& out) {
  const UserDefRecord captions = userDefinedCaptions("JCHeader");
  const auto caption = [&captions](int field) { return userDefinedCaption(captions, field) + ":"; };
  // The result of jobUserField is used without a test, so the number has to be one it knows; the
  // loops below pass 1 to 15.
  const auto value = [&job](int field) { return sectionText(jobUserField(job, field)->str().substr(0, 20)); };
  const auto whole = [&job](int field) { return sectionText(jobUserField(job, field)->str()); };
  out.title("User Defined");
  // Field n stands beside field n + 8: 1 with 9, 2 with 10, up to 7 with 15. Field 8 has no
  // partner and follows on a line of its own.
  for (int field = 1; field <= 7; ++field)
    out.line({caption(field), value(field), caption(field + 8), value(field + 8)});
  out.line({caption(8), value(8)});
  out.exportRow("");
  out.exportRow(sectionTitleRow("User Defined", 53, 55));
  for (int field = 1; field <= 7; ++field)
    out.exportRow(sectionRow({caption(field), whole(field), "", "", "", caption(field + 8), whole(field + 8)}));
  out.exportRow(sectionRow({caption(8), whole(8)}));
}

// Prints the job's billing phases in the layout of its billing type, "A", "B" or "U"; a job of
// another type prints nothing. For "A" and "B" the cost codes linked to a phase follow it line by
// line, and with warnUnassigned the budget lines linked to no phase are listed at the end.
void printBillingPhasesSection(const JCHeaderRecord& job, bool warnUnassigned, JobSectionOutput& out) {
  if (JCPhase.ensureOpen() != 0 || JCBillCode.ensureOpen() != 0) return;
  const std::string type = job.BillingType.str();
  // The phases are copied first because the total over all of them stands in the heading, before
  // the first phase prints.
  std::vector<JCPhaseRecord> phases;
  vlt::data::View rows(JCPhase);
  rows.order(JCPhase.KEYJOBID).range(&JCPhaseRecord::JobID, job.JobID.str());
  if (rows.set() == 0)
    while (rows.next() == 0) phases.push_back(JCP);
  vlt::Decimal total;
  // Text-only phases are counted as well, so any contract amount they hold is part of the total.
  for (const JCPhaseRecord& phase : phases) total += phase.ContractAmount.value();
  if (type != "A" && type != "B" && type != "U") return;

  // Nothing is read yet: a job of type "U", or one without links or warning, never walks its
  // budget here.
  JobBudgetLines budget(job.JobID.str());
  const std::string totalText = sectionNumber(total, "n15.2b");
  out.title("Billing Phase Information");
  out.exportRow("");
  out.exportRow(sectionTitleRow("Billing Phase Information", 47, 48));
  if (type == "A") {
    // The export gets the percentage as a bare number such as "7.5", the page through a picture.
    const std::string retainage = sectionPercent(job.DefaultAIARetainage);
    out.line({"Billing Type: Contractor Draw", "Default Retainage %: " + sectionReal(job.DefaultAIARetainage, "n4~%~"),
              "Total All Phases: " + sectionNumber(total, "n-15.2")});
    out.line({"Phase # / Description", "Scheduled Value / Quantity", "Unit / Ret % / GL Account", "Cost Codes"});
    out.exportRow(sectionRow({"Billing Type: Draw Billing", "", "", "Default Retainage%: " + retainage, "", "",
                         "Total All Phases: " + totalText}));
    out.exportRow(sectionRow({"", "Phase #", "Description", "", "Scheduled Value", "Quantity", "Unit", "Ret %", "GL Account",
                         "Cost Codes"}));
  } else if (type == "B") {
    out.line({"Billing Type: Auto Job Billing", "", "Total All Phases: " + sectionNumber(total, "n-15.2")});
    out.line({"Phase # / Description", "Contract Amount", "Unit / GL Account", "Cost Codes"});
    out.exportRow(sectionRow({"Billing Type: Auto Job Billing", "", "", "Total All Phases: " + totalText}));
    out.exportRow(sectionRow({"", "Phase #", "Description", "", "Contract Amount", "Unit", "GL Account", "", "", "Cost Codes"}));
  } else {
    out.line({"Billing Type: Unit Price Billing", "", "Total All Phases: " + sectionNumber(total, "n-18.2")});
    out.line({"Phase # / Description", "Estimated Quantity / Unit Price", "Unit", "Cost Code"});
    out.exportRow(sectionRow({"Billing Type: Unit Price Billing", "", "", "Total All Phases: " + totalText}));
    out.exportRow(sectionRow({"", "Phase #", "Description", "", "Estimated Quantity", "Unit Price", "Unit", "Cost Code"}));
  }

  for (const JCPhaseRecord& phase : phases) {
    const std::string id = std::to_string(phase.PhaseNumber), description = sectionText(phase.Description.str());
    // In type "A" a phase can be a mere line of text. It prints without number or amounts, and its
    // links are not looked up. The flag is not considered for the other types.
    if (type == "A" && phase.TextFlag != 0) {
      out.line({sectionText(phase.Text.str())});
      out.exportRow(sectionRow({"", "", sectionText(phase.Text.str())}));
      continue;
    }
    if (type == "A") {
      const std::string ret = sectionPercent(phase.AIARetainage);
      out.line({id + " " + description,
                sectionNumber(phase.ContractAmount.value(), "n-18.2") + " / " + sectionNumber(phase.EstimatedQuantity.value(), "n-18.2"),
                sectionText(phase.UnitName.str()) + " " + sectionReal(phase.AIARetainage, "n4~%~") + " " + sectionText(phase.GLAccount.str())});
      out.exportRow(sectionRow({"", id, description, "", sectionNumber(phase.ContractAmount.value(), "n15.2b"),
                           sectionNumber(phase.EstimatedQuantity.value(), "n15.2b"), sectionText(phase.UnitName.str()), ret,
                           sectionText(phase.GLAccount.str())}));
    } else if (type == "B") {
      out.line({id + " " + description, sectionNumber(phase.ContractAmount.value(), "n-18.2"),
                sectionText(phase.UnitName.str()) + " " + sectionText(phase.GLAccount.str())});
      out.exportRow(sectionRow({"", id, description, "", sectionNumber(phase.ContractAmount.value(), "n15.2b"),
                           sectionText(phase.UnitName.str()), sectionText(phase.GLAccount.str())}));
    } else {
      out.line({id + " " + description,
                sectionNumber(phase.EstimatedQuantity.value(), "n-18.2") + " / " + sectionNumber(phase.UnitPrice.value(), "n-18.4"),
                sectionText(phase.UnitName.str()), sectionText(phase.CostCodeList.str().substr(0, 14))});
      out.exportRow(sectionRow({"", id, description, "", sectionNumber(phase.EstimatedQuantity.value(), "n15.2b"),
                           sectionNumber(phase.UnitPrice.value(), "n18.4b"), sectionText(phase.UnitName.str()),
                           sectionText(phase.CostCodeList.str())}));
      // A "U" phase holds its cost codes in its own list, printed just above (the first 14
      // characters on the page, all in the export), so the link walk below is skipped.
      continue;
    }
    // The masks are gathered before the first is named, since naming may start the walk of the
    // budget table.
    std::vector<std::string> masks;
    vlt::data::View links(JCBillCode);
    links.order(JCBillCode.KEYJCPRECORD).range(&JCBillCodeRecord::JCPRecordID, phase.RecordID);
    if (links.set() == 0)
      while (links.next() == 0) masks.push_back(JCB.CostCode.str());
    for (const std::string& mask : masks) {
      const std::string name = budget.name(mask);
      out.line({"", "", "", name});
      // Nine empty cells put the name in the tenth column, where the headings of types "A" and "B"
      // both have "Cost Codes".
      out.exportRow(sectionRow({"", "", "", "", "", "", "", "", "", name}));
    }
  }
  // Type "U" gets no warning, as its phases do not name their codes through the link table.
  if (!warnUnassigned || type == "U" || JCCost.ensureOpen() != 0) return;
  // The entry masks the job's links name, read once for the job rather than
  // a lookup per budget line.
  std::set<std::string> linked;
  vlt::data::View links(JCBillCode);
  links.order(JCBillCode.KEYJOBCODE)
      .range(&JCBillCodeRecord::JobID, job.JobID.str())
      .project(&JCBillCodeRecord::CostCode);
  // Masks are clipped here and again at the comparison, so padding does not make a linked code
  // look unassigned. The set also folds codes that several phases share.
  if (links.set() == 0)
    while (links.next() == 0) linked.insert(vlt::clip(JCB.CostCode.str()));
  bool headed = false;
  for (const auto& [mask, description] : budget.lines()) {
    if (linked.contains(vlt::clip(mask))) continue;
    if (!headed) {
      headed = true;
      const char* warning = "The following Budgeted Cost Codes have not been assigned to any billing phase";
      out.line({warning});
      out.exportRow(sectionRow({"", warning}));
    }
    // Has the form of JobBudgetLines::name but takes this line's own description, so two lines
    // with one mask each show their own wording.
    const std::string name = ("(" + vlt::clip(mask) + ") " + vlt::clip(description)).substr(0, 50);
    out.line({name});
    out.exportRow(sectionRow({"", name}));
  }
}

// Prints the contract amounts, the billing rhythm and the billing references, all from the job
// header.
void printBillingInformationSection(const JCHeaderRecord& job, JobSectionOutput& out) {
  // The change orders are not read but derived: a current contract of 112,500 on an original of
  // 100,000 gives 12,500, and a reduced contract gives a negative amount.
  const vlt::Decimal changes = job.CurrentContract.value() - job.OriginalContract.value();
  const std::string frequency = std::to_string(job.BillingFrequency), day = std::to_string(job.BillingDay);
  out.title("Billing Information");
  out.line({"Original Contract: " + sectionNumber(job.OriginalContract.value(), "n21.2"),
            "Billing Frequency: Once every " + frequency + " Months", "Tax Code: " + sectionText(job.TaxCode.str())});
  out.line({"Change Orders: " + sectionNumber(changes, "n21.2"), "Day of Month: " + day,
            "Last Billing Date: " + sectionDay(job.LastBillingDate)});
  out.line({"Current Contract: " + sectionNumber(job.CurrentContract.value(), "n21.2"), "",
            "Default Customer PO Number: " + sectionText(job.DefaultPONumber.str())});
  out.exportRow("");
  out.exportRow(sectionTitleRow("Billing Information", 51, 51));
  out.exportRow(sectionRow({"Original Contract:", sectionNumber(job.OriginalContract.value(), "n-15.2"), "", "Billing Frequency:",
                       "", "", "", "Tax Code:", "", "", sectionText(job.TaxCode.str())}));
  // In the export the frequency stands one row below its label, so the middle columns run a row
  // behind the contract amounts on their left.
  out.exportRow(sectionRow({"Change Orders:", sectionNumber(changes, "n-15.2"), "", "Once every " + frequency + " Months", "", "",
                       "", "Last BillingDate:", "", "", sectionDay(job.LastBillingDate)}));
  out.exportRow(sectionRow({"Current Contract:", sectionNumber(job.CurrentContract.value(), "n-15.2"), "", "Day of Month: " + day,
                       "", "", "", "Default Customer PO Number:", "", "", sectionText(job.DefaultPONumber.str())}));
}

}  // namespace vltjc
