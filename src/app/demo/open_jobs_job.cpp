/*
 * Builds one complete job from the constant table kLines, which feeds both the dictionary rows and
 * the job's budget lines. makeOpenJobsJob first copies the table into job.lines in the same order,
 * then posts four months to the ledger, pairing kLines[i] with job.lines[i] by position. monthPart
 * splits each cost and unit total over those months without losing a cent. Managers and header
 * follow, and jobFigures closes the job once its lines and ledger are complete. Record numbers
 * come from the caller's Numbering, which is advanced along the way.
 */
#include "app/demo/open_jobs_job.h"

#include <array>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/demo/calendar.h"
#include "app/demo/demo_company.h"
#include "app/demo/drop_lists.h"
#include "app/demo/ledger.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"

namespace vltjc::demo {

namespace {

using vlt::tables::JCCodeRecord;
using vlt::tables::JCCostRecord;

// A budget line: its code, cost type, budget and units (hundredths) and what
// has been posted to it by the day the books stand at.
struct FixedLine {
  const char* code;
  char type;
  const char* description;
  const char* unit;  // of the non-labour lines
  Cents budget;
  // In hundredths, so 2'400'00 is 2,400.00 hours. Zero is allowed only on lines that are not
  // labour: openJobsCodes divides a labour line's budget by it.
  std::int64_t budgetUnits;
  Cents toDate;
  std::int64_t unitsToDate;
};

// Engineering at $95.00 an hour, the shop at $58.00 and the field crews at
// $46.00, with overtime at time and a half and double time at twice that.
constexpr std::array<FixedLine, 15> kLines{{
    {"100MO1000", 'L', "Field Labor - Straight Time", "", 110'400'00, 2'400'00, 52'900'00, 1'150'00},
    {"100MO1001", 'L', "Field Labor - Overtime", "", 22'080'00, 320'00, 10'074'00, 146'00},
    {"100MO1002", 'L', "Field Labor - Double Time", "", 5'520'00, 60'00, 1'656'00, 18'00},
    {"700MO7000", 'L', "Shop Labor - Straight Time", "", 69'600'00, 1'200'00, 49'880'00, 860'00},
    {"700MO7001", 'L', "Shop Labor - Overtime", "", 15'660'00, 180'00, 11'484'00, 132'00},
    {"700MO7002", 'L', "Shop Labor - Double Time", "", 4'640'00, 40'00, 2'784'00, 24'00},
    {"800MO8000", 'L', "Engineering Labor - Straight Time", "", 39'900'00, 420'00, 29'450'00, 310'00},
    {"800MO8001", 'L', "Engineering Labor - Overtime", "", 8'550'00, 60'00, 6'270'00, 44'00},
    {"800MO8002", 'L', "Engineering Labor - Double Time", "", 3'040'00, 16'00, 1'900'00, 10'00},
    {"E-5111000", 'E', "Crane and Lift Rental", "", 24'000'00, 120'00, 17'250'00, 86'25},
    {"G-5241000", 'G', "Freight and Delivery", "LOAD", 9'500'00, 38'00, 6'120'00, 24'00},
    {"M-5011000", 'M', "Raw Materials - Plate and Pipe", "TON", 185'000'00, 148'00, 142'350'00, 113'88},
    {"M-5095000", 'M', "Shop Consumables", "LOT", 12'000'00, 12'00, 8'415'60, 8'00},
    {"O-5051000", 'B', "Payroll Taxes and Insurance", "", 33'500'00, 0, 19'967'76, 0},
    {"S-5031000", 'S', "Field Erection and Rigging", "LS", 96'000'00, 1'00, 61'440'00, 0},
}};

// The contract and what has been billed of it, month by month.
constexpr Cents kContract = 780'000'00;
// Adds up to 520,000.00 of the 780,000.00 contract. The posting loop runs over kMonthShares and
// indexes this array too, so the two must keep the same length.
constexpr std::array<Cents, 4> kBillings{95'000'00, 140'000'00, 160'000'00, 125'000'00};
// How a line's cost to date came in over the last four months, in percent.
constexpr std::array<int, 4> kMonthShares{20, 30, 30, 20};

// The stream of the job's posting times: none of the jobs' streams (1 to
// kMaxJobs) nor the company's (0).
constexpr std::uint64_t kStream = static_cast<std::uint64_t>(kMaxJobs) + 1;

// A fixed-width key of 10 + 10 + 1 + 3 = 24 characters. Padding the job and the code keeps the
// type letter in the twenty-first place however short they are.
std::string recordIdOf(const std::string& job, const FixedLine& line) {
  return vlt::Text<10>(job).padded() + vlt::Text<10>(line.code).padded() + line.type + vlt::Text<3>("").padded();
}

// The part of `total` posted in month `month` of kMonthShares; the last
// month takes what the others left, so the parts add up to the total.
std::int64_t monthPart(std::int64_t total, std::size_t month) {
  // The earlier shares are cut down to whole cents, and the last month picks up what that drops.
  // For 19,967.76 the parts are 3,993.55, 5,990.32, 5,990.32 and 3,993.57, where a plain 20
  // percent would end on 3,993.55 and lose two cents. The recursion covers only earlier months, so
  // it goes one level deep.
  if (month + 1 == kMonthShares.size()) {
    std::int64_t given = 0;
    for (std::size_t m = 0; m + 1 < kMonthShares.size(); ++m) given += monthPart(total, m);
    return total - given;
  }
  return total * kMonthShares[month] / 100;
}

}  // namespace

std::vector<JCCodeRecord> openJobsCodes(std::uint32_t lastRecordId) {
  std::vector<JCCodeRecord> rows;
  for (const FixedLine& line : kLines) {
    JCCodeRecord row;
    // `lastRecordId` is a copy: the first row gets the number after it, and the caller's own count
    // does not move.
    row.RecordID = ++lastRecordId;
    row.CostCode = line.code;
    row.Description = line.description;
    row.MaterialUnit = line.unit;
    // Cents times 100 over hundredths of an hour gives cents an hour: 11,040,000 * 100 / 240,000 =
    // 4,600, or 46.00.
    if (line.type == 'L') row.AvgLaborRate = money(line.budget * 100 / line.budgetUnits);
    // Each code gets all six control accounts, whatever cost type its own budget line has.
    row.LaborControl = account::jobCost('L');
    row.MaterialControl = account::jobCost('M');
    row.SubcontractControl = account::jobCost('S');
    row.EquipmentControl = account::jobCost('E');
    row.GeneralControl = account::jobCost('G');
    row.BurdenControl = account::jobCost('B');
    rows.push_back(std::move(row));
  }
  return rows;
}

// The directory must offer at least one subcontractor, one project manager and one superintendent,
// because the picks below use front() and a modulo by the list's size with no fallback.
JobRecords makeOpenJobsJob(int index, std::uint64_t seed, const Directory& directory, Numbering& numbers) {
  JobRecords job;
  const std::string id = jobId(index);
  const int current = calendar::currentPeriod();
  // Three periods back, so that the four posted months end with the current one.
  const std::int32_t start = calendar::periodStart(current - 3);

  for (const FixedLine& fixed : kLines) {
    // One row for each table line, in table order; the posting loops below depend on the positions
    // matching.
    JCCostRecord& row = job.lines.emplace_back();
    row.PrimaryRecordID = ++numbers.line;
    row.RecordID = recordIdOf(id, fixed);
    // Code and type run together without padding, as in "100MO1000L", unlike the record ID.
    row.EntryMask = std::string(fixed.code) + fixed.type;
    row.JobID = id;
    row.CostCode = fixed.code;
    row.CostType = std::string(1, fixed.type);
    row.Description = fixed.description;
    row.OriginalBudget = money(fixed.budget);
    row.CurrentBudget = money(fixed.budget);
    row.PriorMonthBudget = row.CurrentBudget;
    row.UnitName = fixed.type == 'L' || fixed.type == 'E' ? "Hours" : fixed.unit;
    row.OriginalUnitBudget = hundredths(fixed.budgetUnits);
    row.CurrentUnitBudget = row.OriginalUnitBudget;
    // Decimal division, rounded to four places: 185,000.00 over 148.00 tons is 1,250.0000. The
    // burden line has no budgeted units, so the test keeps it from dividing by zero.
    if (fixed.budgetUnits != 0) row.UnitCost = (money(fixed.budget) / hundredths(fixed.budgetUnits)).round(4);
    row.ControlAccount = account::jobCost(fixed.type);
    row.QuantitySource = "I";
    if (fixed.type == 'L') {
      row.WorkersComp = "5403";
      row.Liability = "GL-1";
    }
    if (fixed.type == 'S') {
      row.VendorNo = static_cast<std::uint32_t>(directory.vendorsOf(VendorKind::Subcontractor).front());
      row.OriginalContract = money(fixed.budget);
      row.RetentionPercent = vlt::Decimal(10);
      row.ContractNumber = fmt::format("SC-{}-01", id);
      row.ContractDate = start + 10;
      row.SignedContractStatus = 1;
      row.Memo = "Erect, rig and set the fabricated process line on site per the shop drawings.|Includes cranes "
                 "on the erector's own account and a one-year workmanship warranty.";
      row.PaymentDescription = "Monthly progress payments less retention";
    }
  }

  // Each month: labour and its burden distributed from payroll, and the
  // month's payables; then the month's progress billing.
  Random random(seed, kStream);
  // Holds references to all three arguments and writes its lines into job.ledger, so `numbers`,
  // `job` and `random` must stay in place while it is used.
  Ledger ledger(numbers, job.ledger, random);
  for (std::size_t month = 0; month < kMonthShares.size(); ++month) {
    const int period = current - 3 + static_cast<int>(month);
    const std::int32_t day = calendar::periodEnd(period);
    const std::string label = calendar::periodLabel(period);
    Cents labour = 0;
    // One entry takes all the labour lines of the month. It has to be opened before any line is
    // added, since lines belong to the current entry.
    ledger.entry("J/C", day);
    for (std::size_t i = 0; i < kLines.size(); ++i) {
      if (kLines[i].type != 'L') continue;
      const Cents amount = monthPart(kLines[i].toDate, month);
      ledger.jobLine(job.lines[i], 'D', amount, monthPart(kLines[i].unitsToDate, month), "Labor distribution " + label);
      labour += amount;
    }
    // The credit is the sum of the debits as posted, not a share of the labour total, so rounding
    // cannot unbalance the entry. In the first month it comes to 33,279.60.
    ledger.line(account::AccruedPayroll, 'C', labour, "Labor distribution " + label);
    for (std::size_t i = 0; i < kLines.size(); ++i) {
      if (kLines[i].type == 'L') continue;
      const Cents amount = monthPart(kLines[i].toDate, month);
      const bool burden = kLines[i].type == 'B';
      const std::string text = fmt::format("{} {}", vlt::clip(job.lines[i].Description.str()), label);
      // Every line other than labour gets an entry of its own, one debit against one credit of the
      // same amount. Burden is credited to burden applied; the rest is owed to payables.
      ledger.entry(burden ? "J/C" : "A/P", day);
      ledger.jobLine(job.lines[i], 'D', amount, monthPart(kLines[i].unitsToDate, month), text);
      ledger.line(burden ? account::BurdenApplied : account::Payable, 'C', amount, text);
    }
    const std::string billing = fmt::format("Progress billing {}", month + 1);
    ledger.entry("S/J", day);
    ledger.line(account::Receivable, 'D', kBillings[month], billing);
    // The same account that the header takes as IncomeControl below; change both together.
    ledger.incomeLine(id, account::revenue("00"), 'C', kBillings[month], billing);
  }

  const std::vector<int> managers = directory.employeesIn(Role::ProjectManager);
  const std::vector<int> superintendents = directory.employeesIn(Role::Superintendent);
  // The modulo wraps the job index round the list: index 12 with five managers picks the one at
  // position 2.
  const Employee& manager = directory.employee(managers[static_cast<std::size_t>(index) % managers.size()]);
  const Employee& superintendent =
      directory.employee(superintendents[static_cast<std::size_t>(index) % superintendents.size()]);
  // The pairs hold pointers so that the last statement of the loop can tell the two people apart
  // by address, ticking MainManager on one row and MainSuper on the other.
  for (const auto& [person, type] : {std::pair{&manager, "Project Manager"}, std::pair{&superintendent, "Superintendent"}}) {
    vlt::tables::JCManagerRecord& row = job.managers.emplace_back();
    row.RecordID = ++numbers.manager;
    row.JobID = id;
    row.EmployeeID = static_cast<std::uint32_t>(person->id);
    row.Type = type;
    (person == &manager ? row.MainManager : row.MainSuper) = 1;
  }

  const Customer& owner = directory.customer(1);
  const Place& town = directory.place(owner.city);
  vlt::tables::JCHeaderRecord& header = job.header;
  header.RecordID = ++numbers.job;
  header.JobID = id;
  header.JobName = fmt::format("{} Process Line Design-Build", town.city);
  header.OriginalContract = money(kContract);
  header.CurrentContract = header.OriginalContract;
  header.PriorMonthContract = header.CurrentContract;
  header.Active = 1;
  header.PrintBonding = 1;
  header.CustomerID = static_cast<std::uint32_t>(owner.id);
  header.IncomeControl = account::revenue("00");
  header.DepartmentID = "00";
  header.Address = "4800 Industrial Parkway";
  header.City = town.city;
  header.State = "CO";
  header.Zip = town.zip;
  header.County = town.county;
  header.Country = "USA";
  header.Salesman = kSalesmen.front();
  header.ProjectManager = manager.fullName();
  header.Superintendent = superintendent.fullName();
  header.PMList = fmt::format("*{}*", manager.id);
  header.SuperList = fmt::format("*{}*", superintendent.id);
  header.BeginConstDate = start;
  // Nine periods in all, counting from the start three periods back to five ahead.
  header.EstimatedCompletionDate = calendar::periodEnd(current + 5);
  header.ContractDate = start - 20;
  header.CreationDate = header.ContractDate;
  // The year is that of the contract date, twenty days before the start, so a job starting on 1
  // January carries the previous year. Index 24 ends in "0025".
  header.ContractNo = fmt::format("C-{}-{:04d}", vlt::year(header.ContractDate), index + 1);
  header.CompletionStatus = "E";
  header.BuildingDescription = "Process Line";
  header.ConstructionClass = kConstructionClasses.front();
  header.Category = "N";
  header.Classification = kClassifications[3].front();
  header.BillingType = "B";
  header.GeneralSub = "G";
  header.PayrollNumber = 1;
  header.TaxState = header.UnempState = header.WCState = header.LBState = "CO";
  header.BillingDay = 25;
  header.BillingFrequency = 1;
  Cents estimate = 0;
  for (const FixedLine& line : kLines) estimate += line.budget;
  // The table's budgets add up to 639,390.00, which leaves 140,610.00 of the contract as the
  // expected margin.
  header.EstimatedTotalCost = money(estimate);
  // The day of the last progress billing posted above.
  header.LastBillingDate = calendar::periodEnd(current);

  // Comes last because it needs the finished budget lines and ledger; anything posted after it
  // would be left out of the stored figures.
  jobFigures(job);
  return job;
}

}  // namespace vltjc::demo
