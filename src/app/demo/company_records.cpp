/*
 * Builds in memory the company-wide rows of the demo: settings, users, people, trading partners,
 * codes, accounts, periods, payroll tables, drop-down values and batches. companyRecords derives
 * them from the directory, the demo calendar and fixed lists, and returns them together for the
 * caller to write. Rows refer to one another by plain codes and numbers, so a code changed in one
 * table must be changed wherever it is repeated. The remaining functions depend on later work:
 * setRunningNumbers needs the final job and order numbers, while payChecks and timesheets turn a
 * finished Payroll into rows.
 */
#include "app/demo/company_records.h"

#include <set>

#include <fmt/format.h>

#include "app/demo/calendar.h"
#include "app/demo/drop_lists.h"
#include "app/demo/ledger.h"
#include "app/demo/open_jobs_job.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/month_names.h"
#include "platform/runtime/picture.h"

namespace vltjc::demo {

namespace {

using namespace vlt::tables;

// Cost codes with a craft carry these two classes, and the class tables further down are filled
// from the same constants, so the references find their rows.
constexpr const char* kCarpentryClass = "5403";
constexpr const char* kCarpentryLiability = "91342";

// The option string of a user: eleven tabs allowed, then the manager
// restriction (character 12: "0" restricts the user to the jobs he
// manages) and the notice about it (character 13: "1" shows it).
std::string userOptions(bool restricted) {
  // The string is 20 characters long: 11 + 2 + 7. A restricted user gets "01" at characters 12 and
  // 13, restriction on and notice shown; other users get "10". The positions carry the meaning, so
  // nothing may be inserted before them.
  return std::string(11, '1') + (restricted ? "01" : "10") + std::string(7, '0');
}

// Makes a repeatable address from a number, with house numbers from 100 to 9899. For 501, 501 x 37
// = 18537 leaves 8737 after division by 9800, so the house is 8837, and 501 % 8 = 5 picks Grant
// Street. The number must not be negative, as it also indexes the list.
std::string streetAddress(int number) {
  static const char* const streets[] = {"Market Street", "Blake Street", "Wazee Street", "Larimer Street",
                                        "Holly Street",  "Grant Street", "Logan Street", "Pearl Street"};
  return fmt::format("{} {}", 100 + number * 37 % 9800, streets[number % 8]);
}

// A Colorado address: the street of `number` in the directory's `city`.
template <class Record>
void fillAddress(Record& row, int number, const std::string& city, const Directory& directory) {
  row.Address = streetAddress(number);
  row.City = city;
  row.State = "CO";
  // Looked up from the city, so the zip code and the city agree.
  row.Zip = directory.place(city).zip;
}

// What an owner's and a vendor's records share: the contact, the address of
// `number`, the phone, active, and terms of net 30 days.
template <class Record, class Party>
void fillTradingParty(Record& row, const Party& party, int number, std::string phone, const Directory& directory) {
  row.Contact = party.contact;
  row.Email = party.email;
  fillAddress(row, number, party.city, directory);
  row.Phone = std::move(phone);
  row.Active = 1;
  // The wording and the type and days below state the same terms, so they have to be changed
  // together.
  row.DueTerms = "Net 30";
  row.DueType = "D";
  row.DueDays = 30;
}

// A batch of the ledgers' batch tables: its ID and description, kept and
// posted again each period when `repeating`.
template <class Batch>
Batch namedBatch(int id, const std::string& description, bool repeating = false) {
  // Repeating is set only on request; otherwise the field keeps the value of a new row.
  Batch row;
  row.BatchID = id;
  row.Description = description;
  if (repeating) row.Repeating = 1;
  return row;
}

}  // namespace

// Fills the result table by table and touches no database. The next job and purchase order numbers
// are left out, because they are known only once jobs and orders exist; setRunningNumbers supplies
// them afterwards.
CompanyRecords companyRecords(const Directory& directory) {
  CompanyRecords out;

  SystemsRecord& settings = out.settings;
  settings.CompanyName = "Summit Ridge Constructors, Inc.";
  settings.Address1 = "1450 Larimer Street";
  settings.Address2 = "Suite 400";
  settings.City = "Denver";
  settings.State = "CO";
  settings.Zip = "80202";
  settings.Phone = "303-555-0142";
  settings.Fax = "303-555-0143";
  settings.JobIDIncrement = 1;
  settings.JobIDLength = 6;
  settings.LogUserActivity = 2;
  // Accounts of four digits and a department of two ("4000" + "00"); most
  // jobs are in department "00", some in "10" (earning into "400010"), one
  // in none, and "20" has no job.
  settings.UseDepartments = 1;
  settings.DefaultIncomeAccount = account::Revenue;
  settings.AccountFormat = 2;
  settings.AccountDigits1 = 4;
  settings.AccountDigits2 = 2;
  // The six slots run in the order labor, material, subcontract, equipment, general, burden. The
  // cost codes below set their control accounts from the same letters, so a default and a code's
  // own account agree.
  settings.DefaultControlAccounts1 = account::jobCost('L');
  settings.DefaultControlAccounts2 = account::jobCost('M');
  settings.DefaultControlAccounts3 = account::jobCost('S');
  settings.DefaultControlAccounts4 = account::jobCost('E');
  settings.DefaultControlAccounts5 = account::jobCost('G');
  settings.DefaultControlAccounts6 = account::jobCost('B');
  // The same 30 percent is set as LaborBurden on the cost codes below; change both together.
  settings.DefaultBurdenPercents1 = vlt::Decimal(30);
  settings.UDCostType = "Burden";
  settings.FieldReportMethod = vlt::Decimal(1);
  settings.CompletionTolerance = vlt::Decimal(5);
  // The books stand at June 30, 2025, so this is (2025 - 2024) x 12 + 6 = 18, labelled "06/25". It
  // comes from the calendar, as do the closed marks on the period rows.
  settings.CURRENTFP = vlt::Decimal(calendar::currentPeriod());
  settings.CURRENTFPLABEL = calendar::periodLabel(calendar::currentPeriod());
  // Closing moves a job's cost and revenue here.
  for (auto* account : {&settings.ClosedCostAccounts1, &settings.ClosedCostAccounts2, &settings.ClosedCostAccounts3,
                        &settings.ClosedCostAccounts4, &settings.ClosedCostAccounts5, &settings.ClosedCostAccounts6})
    *account = "590000";
  // This account and "590000" above have their own rows in the chart of accounts below.
  settings.ClosedRevenueAccount = "490000";
  // Only the employer's social security and medicare go to the jobs.
  settings.PRDistributeFICA = "Distribute";
  settings.PRDistributeUnemployment = "Overhead";
  settings.PRDistributeInsurance = "Overhead";
  settings.PRDistributeFringes = "Overhead";
  settings.PRDistributeOther = "Overhead";
  // Six-digit codes; series subtotals at the division ("03" + "0000") and
  // the section ("0331" + "00").
  settings.CostCodeLength = 6;
  settings.SeriesDigits1 = vlt::Decimal(5);
  settings.SeriesDigits2 = vlt::Decimal(3);
  settings.ProjectManagerTitle = "Project Manager";
  settings.SuperintendentTitle = "Superintendent";
  settings.AutoPONumber = 1;
  settings.TrackPremium = 1;
  settings.TaxRate = 7.25;  // purchase tax on new orders, in percent

  // Users: an administrator, an accountant, an estimator, a project manager
  // who sees only his own jobs, and an auditor who may look at jobs but not
  // change them. No password is stored anywhere.
  const Employee& boss = directory.employee(directory.employeesIn(Role::Executive).front());
  const Employee& manager = directory.employee(directory.restrictedManager());
  struct User {
    std::string id, first, last;
    // The employee's number, or 0 for a user who is not among the directory's employees.
    int employee;
    bool restricted, payroll;
    // Defaults to true, so the auditor's entry is the one that has to spell it out.
    bool changesJobs = true;
  };
  std::string managerId = manager.initials();
  if (managerId == "ADM" || managerId == "ACC" || managerId == "EST") managerId = "PM1";
  const User users[] = {{"ADM", boss.first, boss.last, boss.id, false, true},
                        {"ACC", "Renee", "Calloway", 0, false, true},
                        {"EST", "Victor", "Ingram", 0, false, false},
                        {managerId, manager.first, manager.last, manager.id, true, false},
                        {"AUD", "Lena", "Whitfield", 0, false, false, false}};
  std::uint32_t userNumber = 0;
  for (const User& user : users) {
    USERFILERecord row;
    row.USERID = user.id;
    row.RECORDID = ++userNumber;
    row.FirstName = user.first;
    row.LastName = user.last;
    row.UserName = user.first + " " + user.last;
    row.Options = userOptions(user.restricted);
    row.EmployeeID = static_cast<std::uint32_t>(user.employee);
    // Goes by changesJobs alone: the restricted manager keeps this access, and his limit to his
    // own jobs comes from the option string.
    row.JobCostAccess = user.changesJobs ? 1 : 0;
    // The auditor changes no record, the restricted manager only his jobs.
    row.MayChangeCodes = user.restricted || !user.changesJobs ? 0 : 1;
    row.AllowEmployeeEdit = user.restricted || !user.changesJobs ? 0 : 1;
    row.AllowOverviews = 1;
    row.PayrollAccess = user.payroll ? 1 : 0;
    // Granted by user ID, so the accountant has payroll access without the executives' payroll.
    row.ExecutivePayrollAccess = user.id == "ADM" ? 1 : 0;
    out.users.push_back(std::move(row));
  }

  for (const Employee& person : directory.employees()) {
    PREmpRecord row;
    // The field holds 16 bits, so employee numbers must stay below 65536. The pay checks and
    // timesheets narrow the number the same way, which keeps them matched to this row.
    row.EMPLOYEEID = static_cast<std::uint16_t>(person.id);
    row.FULLNAME = person.fullName();
    row.LastName = person.last;
    row.FirstName = person.first;
    row.Middle = person.middle;
    fillAddress(row, person.id, person.city, directory);
    row.STATUS = 1;
    // Each role becomes a 0 or 1 flag; an employee with some other role has all three at 0.
    row.Executive = person.role == Role::Executive ? 1 : 0;
    row.PROJECTMANAGER = person.role == Role::ProjectManager ? 1 : 0;
    row.SUPERINTENDENT = person.role == Role::Superintendent ? 1 : 0;
    out.employees.push_back(std::move(row));
  }

  for (const Customer& owner : directory.customers()) {
    ARCustRecord row;
    row.CustomerID = static_cast<std::uint32_t>(owner.id);
    row.CustomerName = owner.name;
    // The offsets of 500 here and 1000 for vendors give an owner, a vendor and an employee with
    // equal numbers different addresses. The last four phone digits run from 2000 to 9999, so they
    // always fill four places: owner 25 gets 303-555-2025.
    fillTradingParty(row, owner, owner.id + 500, fmt::format("303-555-{:04d}", 2000 + owner.id % 8000), directory);
    row.Type = std::string(1, owner.type);
    row.CreditLimit = vlt::Decimal(owner.type == 'G' ? 10'000'000 : 2'500'000);
    out.customers.push_back(std::move(row));
  }

  for (const Vendor& vendor : directory.vendors()) {
    APVendorRecord row;
    row.VendorID = static_cast<std::uint32_t>(vendor.id);
    row.VendorName = vendor.name;
    fillTradingParty(row, vendor, vendor.id + 1000, fmt::format("720-555-{:04d}", 1000 + vendor.id % 9000), directory);
    // The remainder is at most 8999998, so the number lies between 1000000 and 9999998 and always
    // has seven digits. Vendor 1 gets 84-1007919.
    row.FederalID = fmt::format("84-{:07d}", 1000000 + vendor.id * 7919 % 8999999);
    // The kind decides the type letter and the job cost account that the vendor's invoices default
    // to. Retention and insurance are filled for subcontractors only, discount terms for suppliers
    // only; for other kinds those fields stay as in a new row.
    switch (vendor.kind) {
      case VendorKind::Subcontractor:
        row.Type = "S";
        row.Print1099 = 1;
        row.RetentionRate = vlt::Decimal(10);
        row.DefaultAccount = account::jobCost('S');
        // Insurance certificates on file; a few have lapsed.
        row.WCompFile = row.LiabFile = 1;
        // Vendor numbers divisible by 7 get the March date, which is before the books' date of
        // June 30, 2025, so vendor 14 has lapsed cover while vendor 15 is insured to the year's
        // end.
        row.WCompExpire = row.LiabExpire = vendor.id % 7 == 0 ? vlt::date(3, 31, 2025) : vlt::date(12, 31, 2025);
        row.WCompCarrier = "Pinnacol Assurance";
        row.LiabCarrier = "Front Range Casualty";
        row.WCompPolicy = fmt::format("WC{:07d}", vendor.id * 31);
        row.LiabPolicy = fmt::format("GL{:07d}", vendor.id * 37);
        break;
      case VendorKind::Supplier:
        row.Type = "M";
        row.DefaultAccount = account::jobCost('M');
        // A discount of 0 means none is offered, and the discount fields stay unset.
        if (vendor.discountPercent) {
          row.DiscountTerms = "2% 10";
          row.DiscountType = "D";
          row.DiscountDays = 10;
          row.DiscountRate = vlt::Decimal(vendor.discountPercent);
        }
        break;
      case VendorKind::Equipment:
        row.Type = "E";
        row.DefaultAccount = account::jobCost('E');
        break;
      case VendorKind::Services:
        row.Type = "G";
        row.DefaultAccount = account::jobCost('G');
        break;
    }
    out.vendors.push_back(std::move(row));
  }

  // Numbers the dictionary's codes from 1. The last number is handed to openJobsCodes, so its rows
  // can follow without repeating a record ID.
  std::uint32_t codeNumber = 0;
  for (const CostCode& code : directory.costCodes()) {
    JCCodeRecord row;
    row.RecordID = ++codeNumber;
    row.CostCode = code.code;
    row.Description = code.description;
    row.Heading = code.heading ? 1 : 0;
    // A heading only groups the codes under it, so it gets no craft, rates or control accounts.
    if (!code.heading) {
      // Labour under a craft is insured as construction carpentry; the
      // codes without a craft of their own leave the classes to the line.
      row.CertCraft = code.craft;
      row.WCompCraft = code.craft.empty() ? "" : kCarpentryClass;
      row.LBID = code.craft.empty() ? "" : kCarpentryLiability;
      row.ItemID = itemOfCode(code.code);
      row.MaterialUnit = code.unit;
      row.AvgLaborRate = money(code.laborRate);
      row.AvgEquipRate = money(code.equipmentRate);
      row.UnitCost = money(code.unitCost);
      row.LaborControl = account::jobCost('L');
      row.MaterialControl = account::jobCost('M');
      row.SubcontractControl = account::jobCost('S');
      row.EquipmentControl = account::jobCost('E');
      row.GeneralControl = account::jobCost('G');
      row.BurdenControl = account::jobCost('B');
      row.LaborBurden = 30.0;
      row.LaborUnitBurden = vlt::Decimal::parse("1.25").value();  // small tools and safety gear per hour
    }
    out.costCodes.push_back(std::move(row));
  }
  // The design-build job's codes follow the dictionary's.
  for (JCCodeRecord& row : openJobsCodes(codeNumber)) out.costCodes.push_back(std::move(row));

  struct AccountRow {
    const char* number;
    const char* description;
    char type;
  };
  // "590000" and "490000" are the closing accounts named in the settings above; a change to either
  // must be made in both places.
  const AccountRow chart[] = {{account::Cash, "Cash - Operating", 'C'},
                              {account::Receivable, "Accounts Receivable", 'A'},
                              {account::RetentionReceivable, "Retention Receivable", 'A'},
                              {account::Payable, "Accounts Payable", 'L'},
                              {account::RetentionPayable, "Retention Payable", 'L'},
                              {account::AccruedPayroll, "Accrued Payroll", 'L'},
                              {account::PayrollTaxes, "Payroll Taxes Payable", 'L'},
                              {account::Revenue, "Contract Revenue", 'I'},
                              {account::EquipmentRevenue, "Equipment Revenue", 'I'},
                              {account::BurdenApplied, "Labor Burden Applied", 'I'},
                              {"510000", "Job Cost - Labor", 'E'},
                              {"520000", "Job Cost - Material", 'E'},
                              {"530000", "Job Cost - Subcontract", 'E'},
                              {"540000", "Job Cost - Equipment", 'E'},
                              {"550000", "Job Cost - General", 'E'},
                              {"560000", "Job Cost - Burden", 'E'},
                              {"590000", "Closed Job Cost", 'E'},
                              {"490000", "Closed Job Revenue", 'I'}};
  for (const AccountRow& entry : chart) {
    GLMasterRecord row;
    row.Account = entry.number;
    row.Description = entry.description;
    row.AccountType = std::string(1, entry.type);
    row.Active = 1;
    out.accounts.push_back(std::move(row));
  }
  // The other departments' contract revenue, beside "400000" of "00".
  for (const auto& [id, description] : kDepartments) {
    // The chart already holds this account, and a second row would repeat its number.
    if (account::revenue(id) == account::Revenue) continue;
    GLMasterRecord row;
    // The department's number forms the end of the account: department "10" earns into "400010".
    row.Account = account::revenue(id);
    row.Description = fmt::format("Contract Revenue - {}", description);
    row.AccountType = "I";
    row.Active = 1;
    out.accounts.push_back(std::move(row));
  }

  for (int period = 1; period <= calendar::kPeriods; ++period) {
    GLFISCALRecord row;
    row.FISCALPERIOD = vlt::Decimal(period);
    // Turns the running period into a month and year: period 18 gives 17 % 12 + 1 = 6 and 2024 +
    // 17 / 12 = 2025, so "June 2025".
    row.DESCRIPTION = fmt::format("{} {}", vlt::monthName((period - 1) % 12 + 1), calendar::kFirstYear + (period - 1) / 12);
    row.PERIODDATE = calendar::periodStart(period);
    row.ENDDATE = calendar::periodEnd(period);
    row.FISCALPERIODLABEL = calendar::periodLabel(period);
    // Periods 1 to 17 are closed; 18, the current one, and those after it stay open.
    row.CLOSED = calendar::periodClosed(period) ? 1 : 0;
    out.periods.push_back(std::move(row));
  }

  for (const Craft& craft : directory.crafts()) {
    PRCERTRecord row;
    row.CertifiedID = craft.id;
    row.Description = craft.description;
    // The rates come from a shared helper instead of being set field by field here.
    setCraftRates(row, craft);
    out.crafts.push_back(std::move(row));
  }
  for (const auto& [id, description] : {std::pair{kCarpentryClass, "Carpentry - construction"},
                                        std::pair{"5213", "Concrete construction"},
                                        std::pair{"5190", "Electrical wiring"}}) {
    PRWCRecord row;
    row.WCID = id;
    row.Description = description;
    out.compClasses.push_back(std::move(row));
  }
  for (const auto& [id, description] : {std::pair{kCarpentryLiability, "Carpentry - construction"},
                                        std::pair{"91583", "Contractors - supervisors"}}) {
    PRLIABRecord row;
    row.LBID = id;
    row.Description = description;
    out.liabilityClasses.push_back(std::move(row));
  }
  for (const Machine& machine : directory.fleet()) {
    EQHeaderRecord row;
    row.EquipmentID = machine.id;
    row.Description = machine.description;
    // Tracked or wheeled, as the equipment's user-defined field 1 keeps it.
    row.UD1 = machine.id.starts_with("EX") || machine.id.starts_with("SK") ? "Tracked" : "Wheeled";
    out.equipment.push_back(std::move(row));
  }
  PRSTATERecord state;
  state.StateID = "CO";
  state.Description = "Colorado";
  out.states.push_back(state);
  PRLOCALRecord local;
  local.LocalID = "DEN";
  // Ties the locality to the state row above through its ID, so the two must match.
  local.StateID = "CO";
  local.Description = "Denver Occupational Privilege";
  out.localities.push_back(local);

  // The fringe codes the job's own fringe lines name (1 health, 2 pension),
  // the union's dues deduction and the union itself.
  struct FringeCode {
    std::uint8_t id;
    const char* description;
    const char* account;
    const char* paidBy;
    // The deduction is the DedNumber of a row in the deductions table, 4 being the dues row made
    // below, and 0 means none.
    std::uint8_t taxable, deduction;
  };
  for (const FringeCode& code : {FringeCode{1, "Health & Welfare", "5410", "Employer", 0, 0},
                                 FringeCode{2, "Pension", "5420", "Employer", 0, 0},
                                 FringeCode{3, "Vacation", "5430", "Employer", 1, 4},
                                 FringeCode{4, "Union Dues", "2310", "Employee", 0, 4}}) {
    PRFringeRecord row;
    row.FringeID = code.id;
    row.Description = code.description;
    row.Account = code.account;
    row.PaidBy = code.paidBy;
    row.Taxable = code.taxable;
    // Follows the taxable flag, so of these four codes only vacation pay counts for workers'
    // compensation.
    row.WorkersComp = code.taxable;
    row.DedNumber = code.deduction;
    row.WeeklyHourLimit = vlt::Decimal(40);
    out.fringeCodes.push_back(std::move(row));
  }
  PRDedRecord dues;
  dues.DedNumber = 4;
  dues.Description = "Union dues";
  out.deductions.push_back(dues);
  PRUNHDRecord local112;
  local112.UnionID = 112;
  local112.Name = "Carpenters Local 112";
  out.unions.push_back(local112);

  // One counter runs through all the lists, so record IDs are unique across the table and not just
  // within a list. The lambda captures it by reference, and the order of the calls below therefore
  // decides the numbers.
  std::uint32_t valueNumber = 0;
  auto addValue = [&](const std::string& list, const std::string& value) {
    DropListRecord row;
    row.RecordID = ++valueNumber;
    row.FieldName = list;
    row.StringVal = value;
    row.UserID = "ADM";
    row.Date = calendar::firstDay();
    out.dropLists.push_back(std::move(row));
  };
  for (const std::string& reason : kChangeReasons) addValue("Change Order Reason", reason);
  // Towns can share a county; the set drops repeats and sorts the names, so each county is offered
  // once and in a steady order.
  std::set<std::string> counties;
  for (const Place& town : Directory::places()) counties.insert(town.county);
  for (const std::string& county : counties) addValue("JCH County", county);
  // The categories are merged the same way, so a classification listed under two of them appears
  // once.
  std::set<std::string> classifications;
  for (const auto& category : kClassifications) classifications.insert(category.begin(), category.end());
  for (const std::string& value : classifications) addValue("JCH Classification", value);
  for (const std::string& value : kConstructionClasses) addValue("JCH Const Class", value);
  for (const std::string& value : kSalesmen) addValue("JCH Salesman", value);
  for (const std::string& value : kForemen) addValue("JCH Foreman", value);
  for (const std::string& value : kGoverningRegions) addValue("JCH Governing Region", value);
  // Built from the directory's project managers, so the names offered are spelled as on their
  // employee rows.
  for (const int manager : directory.employeesIn(Role::ProjectManager))
    addValue("JCH Submitter Name", directory.employee(manager).fullName());
  for (const std::string& value : kSubmitterTitles) addValue("JCH Submitter Title", value);

  for (const auto& [id, description] : kDepartments) {
    GLDepRecord row;
    row.DepartmentID = id;
    row.Description = description;
    out.departments.push_back(std::move(row));
  }
  for (const TaxCode& code : kTaxCodes) {
    ARTCODERecord row;
    row.TaxCode = code.code;
    row.Description = code.description;
    // The rate is held as text and parsed straight to a decimal, avoiding the rounding of a binary
    // fraction. The text must therefore be a valid number.
    row.TaxRate = vlt::Decimal::parse(code.rate).value();
    out.taxCodes.push_back(std::move(row));
  }

  UserDefRecord captions;
  // Names the table whose user-defined fields are captioned: U1 and U2 of the job header.
  captions.File = "JCHeader";
  captions.U1 = "Building Permit";
  captions.U2 = "Bid Number";
  out.captions.push_back(captions);

  // Each of the four batch tables gets one ordinary batch and one repeating batch. The IDs are
  // shared constants, so entries can name the same batch.
  out.invoiceBatches.push_back(namedBatch<APBATCHRecord>(kInvoiceBatch, "Invoices to approve"));
  out.invoiceBatches.push_back(namedBatch<APBATCHRecord>(kRentalBatch, "Monthly equipment rentals", true));

  out.billingBatches.push_back(namedBatch<ARBATCHRecord>(kBillingBatch, "Progress billings to review"));
  out.billingBatches.push_back(namedBatch<ARBATCHRecord>(kRetainerBatch, "Monthly retainers", true));

  out.receiptBatches.push_back(namedBatch<ARBATCHRRecord>(kDepositBatch, "Cheques to deposit"));
  out.receiptBatches.push_back(namedBatch<ARBATCHRRecord>(kStandingReceiptBatch, "Monthly retainer payments", true));

  // June 30, 2025 is a Monday, so the week ends on Friday, July 4. The function timesheets uses
  // the same expression for the period end; the two must stay alike or the batch title would not
  // fit its sheets.
  const std::string weekEnding = vlt::formatDate(calendar::fridayOnOrAfter(calendar::asOf()), "@d01").value();
  out.timeBatches.push_back(namedBatch<PRBATCHRecord>(kTimeBatch, "Week ending " + weekEnding));
  out.timeBatches.push_back(namedBatch<PRBATCHRecord>(kSupervisionBatch, "Salaried supervision", true));
  out.items = demoItems(directory);
  return out;
}

// Call this once every job and purchase order has been numbered, the inventory order of job
// closing included. The counter holds the last number used, so 1 is added; called too early, it
// would offer a number already taken.
void setRunningNumbers(SystemsRecord& settings, int jobs, const Numbering& numbers) {
  settings.NextJobID = jobId(jobs);
  settings.NextPONumber = numbers.purchaseOrderNumber + 1;
}

std::vector<PRTRANSRecord> payChecks(const Payroll& payroll) {
  std::vector<PRTRANSRecord> out;
  out.reserve(payroll.checks().size());
  for (const Payroll::Check& check : payroll.checks()) {
    PRTRANSRecord row;
    row.TransID = check.transaction;
    row.EmployeeID = static_cast<std::uint16_t>(check.employee);
    // The check number follows from the transaction number, so it is unique when that is:
    // transaction 12 gives check 60012.
    row.CheckNo = 60000 + check.transaction;
    row.Posted = 1;
    // periodOf throws for a day outside the two fiscal years, so a pay day beyond them stops the
    // run instead of landing in a wrong period.
    row.FiscalPeriod = calendar::periodOf(check.payDay);
    row.TransDate = check.payDay;
    // The net below takes off 24 percent: a gross of 1000 leaves 760.
    row.GrossPay = money(check.gross);
    // Withholding of about a quarter of the gross.
    row.NetPay = money(check.gross - check.gross * 24 / 100);
    out.push_back(std::move(row));
  }
  return out;
}

// Makes one header row per sheet, in the payroll's order. All the sheets end on the same Friday,
// whichever batch they belong to.
std::vector<PRTIMHDRecord> timesheets(const Payroll& payroll) {
  std::vector<PRTIMHDRecord> out;
  for (const Payroll::Timesheet& sheet : payroll.timesheets()) {
    PRTIMHDRecord row;
    row.EmployeeID = static_cast<std::uint16_t>(sheet.employee);
    // The batch number is stored as text here, unlike the employee and sheet numbers.
    row.BatchID = fmt::format("{}", sheet.batch);
    row.TimesheetID = sheet.id;
    row.PeriodEndDate = calendar::fridayOnOrAfter(calendar::asOf());
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace vltjc::demo
