/*
 * Describes each designed report form as data: its linked tables with their fields, pictures and
 * labels, its extra values, and lists that name its tables in several orders. Field lists are
 * written as text, expanded by fieldList and checked against the table definitions by makeTable,
 * which the form builders call. formMembers builds the whole set once, on first use, and hands out
 * pointers into it. From such a member come the dictionary, its text form, and the bindings
 * through which expressions reach the record buffers and the session's keys.
 */
#include "reports/forms/form_members.h"

#include <map>
#include <stdexcept>

#include "platform/data/tables/all.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "reports/forms/field_labels.h"
#include "reports/forms/form_keys.h"

namespace vlt::forms {

namespace {

using namespace vlt::tables;

// "A, B, UD1 to UD10, C": names as the forms list them, runs written out.
std::vector<std::string> fieldList(std::string_view list) {
  // Items are parted by a comma and exactly one space, so the pieces of the long literals have to
  // keep that separator where they join. A text that ends in one, as kCostFields61 does, yields no
  // empty name, because the loop stops once nothing follows it.
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = list.find(", ");
    std::string_view item = list.substr(0, comma);
    // The last item has no separator after it. Without the test, npos plus 2 would wrap round to 1
    // and the last item would be read again from its second character.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 2);
    const std::size_t to = item.find(" to ");
    if (to == std::string_view::npos) {
      names.emplace_back(item);
      continue;
    }
    const std::string_view first = item.substr(0, to), last = item.substr(to + 4);
    // For "UD1 to UD10" the walk back stops at 2, which leaves the stem UD and the number 1. The
    // other end is cut at the same offset and gives 10. Both ends must therefore share one stem,
    // and an end without digits makes stoi throw.
    std::size_t digits = first.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(first[digits - 1]))) --digits;
    const std::string stem(first.substr(0, digits));
    const int from = std::stoi(std::string(first.substr(digits)));
    const int until = std::stoi(std::string(last.substr(digits)));
    // Both ends are included and the numbers carry no leading zeros. A run whose end is below its
    // start adds nothing.
    for (int n = from; n <= until; ++n) names.push_back(stem + std::to_string(n));
  }
  return names;
}

// Picture -> the fields that carry it; label -> field.
using Overrides = std::vector<std::pair<std::string, std::string>>;

// Gives the picture a column gets from its type and size when the form's overrides do not name it.
// Text is capped at 255: a 40-character string gets @s40, and a memo wider than 255 gets @s255.
std::string rulePicture(const data::FieldDef& field) {
  switch (field.kind) {
    case data::FieldKind::String:
    case data::FieldKind::Memo:
      return "@s" + std::to_string(std::min(field.width, 255));
    case data::FieldKind::Byte: return "@n3";
    case data::FieldKind::Date: return "@d17";
    case data::FieldKind::Time: return "@t7";
    case data::FieldKind::Decimal: {
      // Digits, group separators, sign and point.
      const int whole = field.width - field.places;
      // A field of 15 digits with 2 places has 13 whole digits; 4 separators, a sign and a point
      // bring 15 to 21, so the picture is @n-21.2. A field of 7 digits without places needs 2
      // separators and a sign, giving @n-10. One is taken from the whole digits because a full
      // group needs no separator before it: 3 digits count none, 4 count one.
      const int width = field.width + (whole - 1) / 3 + 1 + (field.places > 0 ? 1 : 0);
      return "@n-" + std::to_string(width) + (field.places > 0 ? "." + std::to_string(field.places) : "");
    }
    case data::FieldKind::Real: return "@n-15.2";
    case data::FieldKind::Short:
    case data::FieldKind::UShort: return "@n6";
    default: return "@n13";
  }
}

// Builds one table of a form from a list of column names and keeps the order of that list, which
// the dictionary and the bindings then follow. The picture overrides arrive as picture to fields
// and are turned round into field to picture first; if a field stands under two pictures, the
// later entry wins. An override for a column the form does not list has no effect, which is what
// lets several forms share one override list.
FormTable makeTable(const data::TableDef& def, int icon, int depth, std::string key, std::string linkedOn,
                    const std::vector<std::string>& names, const Overrides& pictures, const Overrides& labels) {
  std::map<std::string, std::string> picture, label;
  for (const auto& [p, list] : pictures)
    for (const std::string& name : fieldList(list)) picture[name] = p;
  // Label overrides name a single field each and are not expanded as runs, unlike the picture
  // lists above.
  for (const auto& [name, l] : labels) label[name] = l;
  FormTable table{&def, icon, depth, std::move(key), std::move(linkedOn), {}};
  for (const std::string& name : names) {
    const int index = def.fieldIndex(name);
    // A name the table lacks is a mistake in the lists here, not in a user's data, so building the
    // form stops instead of leaving the field out unnoticed.
    if (index < 0) throw std::logic_error("form field " + def.prefix + ":" + name + " does not exist");
    const data::FieldDef& field = def.fields[static_cast<std::size_t>(index)];
    FormField f{&def, field.name, fieldLabel(field.name), rulePicture(field)};
    if (picture.contains(name)) f.picture = picture[name];
    if (label.contains(name)) f.label = label[name];
    table.fields.push_back(std::move(f));
  }
  return table;
}

// The left side is taken by value, so adding to jobFieldSet() extends a copy and leaves the shared
// list as it was.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- the job field set, offered by four forms ---------------------------------

const std::vector<std::string>& jobFieldSet() {
  // Split once and kept until the program ends, so the returned reference stays valid. The order
  // of these names is the order in which jobTable offers the fields. ownerChangeOrder walks the
  // list to place its additions, and a name removed here also disappears from summary without an
  // error.
  static const std::vector<std::string> names = fieldList(
      "LotDescription, JobID, JobName, OriginalContract, CurrentContract, PriorMonthContract, Billed, Received, "
      "Retained, EightHourLaw, BankName, BankAddress, BankAddress2, BankCity, BankState, BankZip, BankPhone, "
      "BankContact, LoanNo, LoanDate, LoanDueDate, LoanAmount, InterestRate, ArchitectName, ArchitectAddress, "
      "ArchitectAddress2, ArchitectCity, ArchitectState, ArchitectZip, ArchitectPhone, ArchitectContact, "
      "ArchitectJobNo, ArchitectContractDate, LastAppDate, PrevAppDate, AppNo, DistOwner, DistArchitect, "
      "DistContractor, DistOther1, DistOther2, DistOther1Desc, DistOther2Desc, PrintBonding, Active, Closed, Type, "
      "CustomerID, IncomeControl, Address, Address2, City, State, Zip, ProjectManager, Superintendent, Foreman, "
      "Salesman, Phone, Fax, BeginConstDate, EstimatedCompletionDate, SubstantialCompletionDate, CompletionDate, "
      "CustomerContact, Subdivision, Lot, PlanNo, BuildingDescription, ConstructionClass, LotSize, SquareFootage1, "
      "SquareFootage2, SquareFootage3, EstimatedSalesPrice, CertifiedJob, ContractNo, WageDecisionNo, GeneralSub, "
      "GeneralContractorName, GeneralAddress, GeneralCity, GeneralState, GeneralZip, GeneralPhone, PayrollNumber, "
      "SubmitterName, SubmitterTitle, FBPaidToPlan, FBPaidInCash, CertifiedRemarks, TaxState, UnempState, WCState, "
      "LBState, TaxLocality, TaxLocality2, GoverningRegion, County, TaxID, PeakEmploymentCount, PeakEmploymentDate, "
      "BillingTypes, LaborMarkup, MaterialMarkup, SubcontractMarkup, EquipmentMarkup, GeneralMarkup, BurdenMarkup, "
      "LaborFlag, MaterialFlag, SubcontractFlag, EquipmentFlag, GeneralFlag, BurdenFlag, NextPhase, "
      "UnitForQuantityCalc, AIA, PriorBilled, PriorStoredMaterial, PriorRetainage, CurrentBilled, "
      "CurrentStoredMaterial, CurrentRetainage, PendingBilled, PendingStoredMaterial, PendingRetainage, "
      "DefaultAIARetainage, AIAState, AIACounty, AIAPrintArchitect, AIAStartDate, AIAEndDate, AIANotary, "
      "AIANotaryExpires, BillingDay, PriorYearsCost, PriorYearsProfit, PriorYearsBillings, EstimatedTotalCost, "
      "CompletionStatus, TempCompStatus, DepartmentID, UD1 to UD10, Classification, RetentionReconciled, "
      "TotalCostToDate, UPB, TagForClose, TargetFringes, AIAExtraColumns, ContractDate");
  return names;
}

// The departures from the type rule for job fields; a job field not named here keeps the picture
// rulePicture gives it. Names are spelled out in full, and one that is misspelled here is simply
// never looked up.
const Overrides kJobPictures{
    {"@d1", "ArchitectContractDate, LastAppDate, PrevAppDate, SubstantialCompletionDate, CompletionDate, "
            "AIAStartDate, AIAEndDate"},
    {"@n14.2", "OriginalContract, CurrentContract, Billed, Received, Retained, EstimatedSalesPrice, PriorBilled, "
               "PriorStoredMaterial, PriorRetainage, CurrentBilled, CurrentStoredMaterial, CurrentRetainage, "
               "PendingBilled, PendingStoredMaterial, PendingRetainage"},
    {"@n-21.2", "PriorMonthContract, LoanAmount, PriorYearsCost, PriorYearsProfit, PriorYearsBillings, "
                "EstimatedTotalCost, RetentionReconciled, TotalCostToDate"},
    {"@n-11.4", "LaborMarkup, MaterialMarkup, SubcontractMarkup, EquipmentMarkup, GeneralMarkup, BurdenMarkup"},
    {"@n12.2", "SquareFootage1, SquareFootage2, SquareFootage3"},
    {"@n-7.2", "InterestRate"},
    {"@n4~%~", "DefaultAIARetainage"},
    {"@n13", "CustomerID"},
    {"@n6", "NextPhase, PayrollNumber"},
    {"@n3", "PeakEmploymentCount"},
    {"@s255", "LotDescription"},
    {"@s120", "CertifiedRemarks"},
};
const Overrides kJobLabels{{"Closed", "Job is Closed"}};

// Offers the job field set with a form's extra columns after it. A job at depth 1 is the table the
// form starts from and gets no key; deeper down it is found by KEYJOBID through the field given as
// link, such as JCCOH:JobID.
FormTable jobTable(int icon, int depth, std::string link, const std::vector<std::string>& extra = {},
                   const Overrides& extraPictures = {}) {
  Overrides pictures = kJobPictures;
  // The form's own pictures go last so that they beat the shared ones for the same field.
  pictures.insert(pictures.end(), extraPictures.begin(), extraPictures.end());
  return makeTable(JCHeaderTable::def(), icon, depth, depth == 1 ? "" : "KEYJOBID", std::move(link),
                   jobFieldSet() + extra, pictures, kJobLabels);
}

// ---- the budget line, customer, vendor and ledger as the lists offer them ----

const char* const kCostFields61 =
    "RecordID, EntryMask, JobID, CostCode, CostType, GroupCode, OriginalBudget, ChangeOrders, CurrentBudget, "
    "PriorMonthBudget, CostToDate, UnitName, OriginalUnitBudget, ChangeOrderUnits, CurrentUnitBudget, UnitsToDate, "
    "UnitsThisPosting, PercentComplete, FieldReportValue, CostToCompleteReported, AddlCostToCompleteReported, "
    "FieldReportValueChanged, FieldReportQuantity, FieldReportQuantityChanged, VendorNo, PastYearCosts, "
    "CommittedCosts, CostThisPosting, TemporaryFieldCosts, WorkersComp, Liability, PercentBurden, ";
// The two parts hold 32 and 29 names, 61 together, and are split so that analysis can place
// UnitBurden between them. The first part ends in a separator and this one does not, so whatever
// is added behind it must begin with one, as ", UnitCost" does.
const char* const kCostFieldsTail =
    "ControlAccount, CertifiedCraft, QuantitySource, TemporaryFieldUnits, ActualBurdenExpense, AppliedBurdenExpense, "
    "UnpaidAmount, TaxAmount, BilledThisPosting, BilledToDate, PieceworkRate, FringeTable, Description, "
    "NewCostToDate, NewUnitsToDate, RetentionPercent, OriginalContract, InstalledUnits, BillingCode, "
    "BillingUnitPrice, BillingRevenue, Backcharged, Duration, TrackingUnitName, TrackingUnitBudget, "
    "TrackingUnitsToDate, ContractNumber, ContractDate, Memo";
// Shared by the forms that offer the whole budget line. UnitCost and UnitBurden are listed by
// analysis alone, so their entries do nothing in the other forms.
const Overrides kCostPictures{
    {"@n14.2", "OriginalBudget, CurrentBudget, OriginalUnitBudget, CurrentUnitBudget, UnitsToDate, CommittedCosts, "
               "CostThisPosting, TemporaryFieldCosts, TemporaryFieldUnits, ActualBurdenExpense, AppliedBurdenExpense, "
               "UnpaidAmount, NewUnitsToDate"},
    {"@n-21.2", "ChangeOrders, PriorMonthBudget, ChangeOrderUnits, FieldReportValue, CostToCompleteReported, "
                "AddlCostToCompleteReported, FieldReportQuantity, TaxAmount, BilledThisPosting, BilledToDate, "
                "OriginalContract, InstalledUnits, BillingUnitPrice, BillingRevenue, Backcharged, TrackingUnitBudget, "
                "TrackingUnitsToDate"},
    {"@n-14.2", "CostToDate, NewCostToDate"}, {"@n-15.4", "UnitCost"}, {"@n-11.2", "UnitBurden, PieceworkRate"},
    {"@n-7.2", "RetentionPercent"}, {"@N14.2", "PastYearCosts"}, {"@N6.2", "PercentBurden"},
    {"@n10.2", "UnitsThisPosting"}, {"@n7.2", "PercentComplete"}, {"@n6_", "VendorNo"},
    {"@n6", "FringeTable, Duration"}, {"@d17", "ContractDate"}, {"@s255", "Memo"},
};
const Overrides kCostLabels{{"ChangeOrders", "Change Order Total"}, {"Liability", "Liability Craft ID"}};

// With its two runs written out this is 61 names. CurrentFinanceCharge has to stay last:
// ownerChangeOrder cuts the text at that name, and a name placed after it would be dropped there
// as well.
const char* const kCustomerFields61 =
    "CustomerID, OneTimeCustomer, CustomerName, Address, Address2, City, State, Zip, Phone, Fax, Email, WebSite, "
    "Contact, Type, Active, TaxRate, TaxRate2, TaxRate3, TaxDesc, TaxDesc2, TaxDesc3, CurrentBalance, "
    "AmountLastPayment, DateLastPayment, DueTerms, DueType, DueDays, DiscountTerms, DiscountType, DiscountDays, "
    "DiscountRate, FinanceCharge, CreditLimit, QualifierField, PriceLevel, Comment1, Comment2, Aging0 to Aging5, "
    "UD1 to UD10, ShipToName, ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip, TaxCode, "
    "CurrentFinanceCharge";
// YTDSales, PYSales and NonTaxPermitExpires matter only to analysis, the one form that adds those
// columns.
const Overrides kCustomerPictures{
    {"@n14.2", "CurrentBalance, AmountLastPayment"},
    {"@n-21.2", "CreditLimit, CurrentFinanceCharge, YTDSales, PYSales"},
    {"@n-7.2", "FinanceCharge"}, {"@n10.3", "TaxRate, TaxRate2, TaxRate3"}, {"@n_5", "CustomerID"},
    {"@n5.2", "DiscountRate"}, {"@n2", "DueDays, DiscountDays"}, {"@d17", "DateLastPayment"},
    {"@d1b", "NonTaxPermitExpires"},
};
const Overrides kCustomerLabels{{"Phone", "Phone Number"}, {"Fax", "Fax Number"}};

// The aging columns are written out one by one because their numbers rise by 30: a run from Aging0
// to Aging120 would expand to 121 names instead of these five. With the UD run expanded the list
// has 71 names.
const char* const kVendorFields71 =
    "VendorID, VendorName, Address, Address2, City, State, Zip, Phone, Fax, Email, WebSite, Contact, RemitAddress, "
    "RemitAddress2, RemitCity, RemitState, RemitZip, RemitPhone, FloatDays, DBA, DBAName, Type, Active, Print1099, "
    "Print1099Box, PaidLastYear, PaidThisYear, FederalID, RetentionRate, DueTerms, DueType, DueDays, DiscountTerms, "
    "DiscountType, DiscountDays, DiscountRate, DefaultAccount, CustomerAccount, WCompFile, WCompExpire, "
    "WCompCarrier, WCompPolicy, WCompSurcharge, LiabFile, LiabExpire, LiabSurcharge, LiabCarrier, LiabPolicy, "
    "WarnInvoice, WarnAdvance, PurchaseStatus, CoPayeeRequired, CoPayeeVendorID, PrintLienWaiver, HoldPayment, "
    "DefaultTax, Aging0, Aging30, Aging60, Aging90, Aging120, UD1 to UD10";
const Overrides kVendorPictures{
    {"@n14.2", "PaidLastYear, PaidThisYear"}, {"@n13", "CoPayeeVendorID"}, {"@n10.3", "DefaultTax"},
    {"@n6.2", "RetentionRate"}, {"@n6_", "VendorID"}, {"@n5.2", "DiscountRate, WCompSurcharge, LiabSurcharge"},
    {"@n2", "DueDays, DiscountDays"}, {"@s1", "Print1099"}, {"@d1", "WCompExpire, LiabExpire"},
};
const Overrides kVendorLabels{
    {"DBA", "Vendor is an individual Doing Business As a company name"},
    {"WarnInvoice", "Warn when Invoice Date exceeds Expiration Date"},
    {"WarnAdvance", "Warn 30 Days in Advance of Expiration"},
};

// The label differs between forms but the bound name stays CompanyName, so an expression is
// written the same way on each form that offers it. The value is bound at 40 characters, while its
// picture leaves room for 50.
FormValue companyName(std::string label) { return FormValue{"CompanyName", std::move(label), "@s50", ValueKind::Text, 40, 0}; }

// ---- the members ---------------------------------------------------------------

FormMember changeOrders() {
  // The view is a tree written depth first. The first table has depth 1 and neither key nor link;
  // each later one is linked by fields of the nearest table above it that is one level shallower.
  // Here the job and the change order lines both hang on the change order, so both have depth 2.
  // The other forms keep to the same rule, and a table moved within the view must keep it too.
  FormMember m;
  m.type = "PrintChangeOrdersDW";
  m.jobField = "JobID";
  m.view.push_back(makeTable(
      JCCOHTable::def(), 2, 1, "", "",
      fieldList("JobID, COID, ChangeOrderID, SequenceNo, Status, Description, OriginationDate, AEDate, "
                "ResponseNeededDate, ResponseRecvdDate, RequestedAmt, RequestedTime, ApprovedAmt, ApprovedTime, "
                "BudgetAmt, InsertedInDraw, Memo"),
      {{"@n13", "COID"}, {"@n16.2", "RequestedAmt, ApprovedAmt, BudgetAmt"},
       {"@n3", "RequestedTime, ApprovedTime, InsertedInDraw"}, {"@s255", "Memo"}},
      {}));
  m.view.push_back(jobTable(3, 2, "JCCOH:JobID"));
  m.view.push_back(makeTable(
      JCCODTable::def(), 4, 2, "KEYCOID", "JCCOH:COID",
      fieldList("ChangeOrderID, COID, CODID, JobID, CostCode, SequenceNo, Status, BudgetRevisionAmt, SubmitDate, "
                "ResponseDate, AcceptDate, QuantityRevisionAmt, UnitName, CostType, VendorID, Specs"),
      {{"@n13", "COID, CODID, VendorID"}, {"@n14.2", "BudgetRevisionAmt"}, {"@n10.2", "QuantityRevisionAmt"},
       {"@s255", "Specs"}},
      {}));
  // boundNames and bindMember walk bindingOrder, and both go straight to the table each label
  // finds, so each label must belong to a table in the view or in the others. The opened and
  // imaged lists name the same tables in orders of their own, so one list does not stand in for
  // another.
  m.bindingOrder = {"JCHeader", "JCCOH", "JCCOD"};
  m.opened = {"JCCOD", "JCCOH", "JCHeader"};
  m.imaged = {"JCHeader", "JCCOH", "JCCOD"};
  m.counted = "JCCOD";
  // Set for this form alone; the other members keep the field's default.
  m.previewQuestion = true;
  return m;
}

// The one form with no job column: jobField stays unset, and the code table stands alone with
// nothing linked to it.
FormMember codeList() {
  FormMember m;
  m.type = "PrintCodeListDW";
  m.view.push_back(makeTable(
      JCCodeTable::def(), 2, 1, "", "",
      fieldList("CostCode, Description, WCompCraft, LBID, CertCraft, MaterialUnit, AvgLaborRate, AvgEquipRate, "
                "LaborControl, MaterialControl, SubcontractControl, EquipmentControl, GeneralControl, BurdenControl, "
                "LaborBurden, MaterialBurden, SubcontractBurden, EquipmentBurden, GeneralBurden"),
      {{"@n9.3", "AvgLaborRate, AvgEquipRate"},
       {"@n10.2", "LaborBurden, MaterialBurden, SubcontractBurden, EquipmentBurden, GeneralBurden"}},
      {}));
  m.values = {companyName("Company Name")};
  m.bindingOrder = {"JCCode"};
  m.opened = {"JCCode"};
  m.imaged = {"JCCode"};
  m.counted = "JCCode";
  return m;
}

// Starts from the budget line. The job hangs on it by JCC:JobID and the customer on the job, while
// the vendor hangs on the line itself by JCC:VendorNo. This form offers the widest budget line:
// the 61 shared names, UnitBurden between the two parts and UnitCost at the end, 63 in all.
FormMember analysis() {
  FormMember m;
  m.type = "PrintJCAnalysis";
  m.jobField = "JobID";
  m.view.push_back(makeTable(JCCostTable::def(), 2, 1, "", "",
                             fieldList(std::string(kCostFields61) + "UnitBurden, " + kCostFieldsTail + ", UnitCost"),
                             kCostPictures, kCostLabels));
  m.view.push_back(jobTable(3, 2, "JCC:JobID",
                            fieldList("NoInsurance, DefaultPONumber, AddFringe, BillingType, TaxCode, APTaxRate, "
                                      "BillingFrequency, LastBillingDate, CreationDate"),
                            {{"@n-9.4", "APTaxRate"}, {"@d1b", "LastBillingDate, CreationDate"}}));
  // The added text begins with a separator because the shared list ends without one; the four
  // names bring the customer to 65 fields.
  m.view.push_back(makeTable(
      ARCustTable::def(), 4, 3, "KEYCUSTOMERID", "JCH:CustomerID",
      fieldList(std::string(kCustomerFields61) + ", NonTaxPermit, NonTaxPermitExpires, YTDSales, PYSales"),
      kCustomerPictures, kCustomerLabels));
  m.view.push_back(makeTable(APVendorTable::def(), 3, 2, "KEYVENDORID", "JCC:VendorNo", fieldList(kVendorFields71),
                             kVendorPictures, kVendorLabels));
  m.values = {companyName("Company Name")};
  m.bindingOrder = {"APVendor", "JCHeader", "JCCost", "ARCust"};
  m.opened = {"APVendor", "ARCust", "JCCost", "JCHeader"};
  m.imaged = {"APVendor", "JCHeader", "JCCost", "ARCust"};
  m.counted = "JCCost";
  return m;
}

// Starts from the ledger entry and follows a single chain, each table one level below the last:
// the budget line whose RecordID the entry holds as SubsidiaryCode, then that line's job, then the
// job's customer. A wrong link in the middle therefore cuts off the tables beneath it too.
FormMember detail() {
  FormMember m;
  m.type = "PrintJCDetailDW";
  m.jobField = "JobID";
  m.view.push_back(makeTable(
      GLTransTable::def(), 2, 1, "", "",
      fieldList("RecordID, GroupID, AccountNumber, FiscalPeriod, FiscalPeriodLabel, JournalID, JournalNo, LineNo, "
                "TransDate, Posted, PostingDate, PostingTime, CheckNo, ClearedStatus, DetailType, SubsidiaryID, "
                "SubsidiaryCode, JobID, CodeTypeGroup, CostCode, CostType, GroupCode, EquipmentID, CostCategory, "
                "SubsidiaryQuantity, SubsidiaryUnit, Description, CreditDebit, Amount, Tax, Billed, VendorID, "
                "EmployeeID, CustomerID, APInvoiceID, ARInvoiceID, UserID, AmountBilled, BillingInvoiceID, ItemID, "
                "WorkOrderID, LocationID, BinID, SerialID, JobBilling, PRTransIID, PRQuantityOT, PRQuantityPT, "
                "PRAmountOT, PRAmountPT, TroubleScan"),
      {{"@n-21.2", "SubsidiaryQuantity, Tax, AmountBilled"}, {"@n15.2", "Amount, PRAmountOT, PRAmountPT"},
       {"@n13", "RecordID, VendorID, EmployeeID, CustomerID, BillingInvoiceID, SerialID, PRTransIID"},
       {"@n10.2", "PRQuantityOT, PRQuantityPT"}, {"@n7", "JournalNo"}, {"@n_6", "APInvoiceID, ARInvoiceID"},
       {"@n6", "GroupID"}, {"@n4", "LineNo"}, {"@n3", "FiscalPeriod"}, {"@d17", "TransDate, PostingDate"},
       {"@t7", "PostingTime"}},
      {{"VendorID", "Vendor ID Number"}, {"EmployeeID", "Employee ID Number"}, {"CustomerID", "Customer ID Number"},
       {"APInvoiceID", "Invoice Number"}, {"ARInvoiceID", "Invoice Number"}, {"ItemID", "Item ID Number"}}));
  // The two parts of the budget line join directly here, without UnitBurden or UnitCost, which
  // gives the plain 61 names.
  m.view.push_back(makeTable(JCCostTable::def(), 4, 2, "KEYRECORDID", "GLT:SubsidiaryCode",
                             fieldList(std::string(kCostFields61) + kCostFieldsTail), kCostPictures, kCostLabels));
  m.view.push_back(jobTable(4, 3, "JCC:JobID"));
  m.view.push_back(makeTable(ARCustTable::def(), 4, 4, "KEYCUSTOMERID", "JCH:CustomerID",
                             fieldList(kCustomerFields61), kCustomerPictures, kCustomerLabels));
  m.values = {companyName("CompanyName")};
  m.bindingOrder = {"GLTrans", "JCHeader", "JCCost", "ARCust"};
  m.opened = {"ARCust", "GLTrans", "JCCost", "JCHeader"};
  m.imaged = {"GLTrans", "JCHeader", "JCCost", "ARCust"};
  m.counted = "GLTrans";
  return m;
}

// The job is the starting table, so its link is empty and jobTable leaves out the key. The
// customer and the notes are separate branches at depth 2, found through the job's CustomerID and
// JobID.
FormMember jobList() {
  FormMember m;
  m.type = "PrintJobListDW";
  m.jobField = "JobID";
  m.view.push_back(jobTable(2, 1, "",
                            fieldList("NoInsurance, DefaultPONumber, AddFringe, BillingType, TaxCode, APTaxRate, "
                                      "BillingFrequency, LastBillingDate, CreationDate, RoundCertFigures, Category"),
                            {{"@s1", "BillingType, Category"}, {"@s10", "TaxCode"}, {"@s15", "DefaultPONumber"},
                             {"@n3", "NoInsurance, AddFringe, BillingFrequency, RoundCertFigures"},
                             {"@n-9.4", "APTaxRate"}, {"@d1b", "LastBillingDate, CreationDate"}}));
  // Brings its own pictures, text columns included, instead of kCustomerPictures; only the labels
  // are the shared ones.
  m.view.push_back(makeTable(
      ARCustTable::def(), 4, 2, "KEYCUSTOMERID", "JCH:CustomerID",
      fieldList("CustomerID, CustomerName, Address, Address2, City, State, Zip, Phone, Extension, Fax, Email, "
                "WebSite, Contact, UD1 to UD10"),
      {{"@s2", "State"}, {"@s6", "Extension"}, {"@s10", "Zip"}, {"@s20", "Phone, Fax"}, {"@s30", "City"},
       {"@s40", "WebSite, Contact, UD1 to UD10"}, {"@s50", "CustomerName, Address, Address2"}, {"@s60", "Email"},
       {"@n_5", "CustomerID"}},
      kCustomerLabels));
  m.view.push_back(makeTable(NotesTable::def(), 4, 2, "KEYJOBID", "JCH:JobID",
                             fieldList("Note, RecordID, VendorID, CustomerID, EmployeeID, JobID, Date, Heading"),
                             {{"@s10", "JobID"}, {"@s20", "Heading"}, {"@s255", "Note"}, {"@n13", "RecordID, EmployeeID"},
                              {"@n_5", "VendorID, CustomerID"}, {"@d1", "Date"}},
                             {}));
  m.values = {companyName("CompanyName")};
  m.bindingOrder = {"JCHeader", "ARCust", "Notes"};
  m.opened = {"ARCust", "JCHeader", "Notes"};
  m.imaged = {"JCHeader", "ARCust", "Notes"};
  m.counted = "ARCust";
  return m;
}

// Starts from the job and goes down: the job's budget lines by KEYJOBID, then each line's ledger
// entries by KEYSUBSIDIARYCODE. That is the same tie between entry and budget line that detail
// uses, followed in the other direction.
FormMember summary() {
  FormMember m;
  m.type = "PrintJCSummaryDW";
  m.jobField = "JobID";
  // Built with the whole field set first, so that the fields kept below already carry the shared
  // pictures and labels, such as "Job is Closed".
  FormTable job = jobTable(2, 1, "");
  const std::vector<std::string> jobFields = fieldList(
      "JobID, JobName, OriginalContract, CurrentContract, Billed, Received, Retained, Active, Closed, CustomerID, "
      "ProjectManager, Superintendent, Salesman, AIA, EstimatedTotalCost, DepartmentID, UD1 to UD10");
  std::vector<FormField> kept;
  // The names drive the outer loop, so the kept fields follow the order of this list and not that
  // of the job field set. A name the job table does not hold is passed over in silence here, where
  // makeTable would throw.
  for (const std::string& name : jobFields)
    for (const FormField& f : job.fields)
      if (f.name == name) kept.push_back(f);
  job.fields = kept;
  m.view.push_back(std::move(job));
  m.view.push_back(makeTable(
      JCCostTable::def(), 4, 2, "KEYJOBID", "JCH:JobID",
      fieldList("EntryMask, JobID, CostCode, CostType, OriginalBudget, ChangeOrders, CurrentBudget, CostToDate, "
                "UnitName, OriginalUnitBudget, ChangeOrderUnits, CurrentUnitBudget, UnitsToDate, PercentComplete, "
                "Description"),
      {{"@s14", "EntryMask"}, {"@s10", "CostCode"}, {"@s100", "Description"},
       {"@n14.2", "OriginalBudget, CurrentBudget, OriginalUnitBudget, CurrentUnitBudget, UnitsToDate"},
       {"@n-21.2", "ChangeOrders, ChangeOrderUnits"}, {"@n-14.2", "CostToDate"}, {"@n7.2", "PercentComplete"}},
      kCostLabels));
  m.view.push_back(makeTable(GLTransTable::def(), 4, 3, "KEYSUBSIDIARYCODE", "JCC:RecordID",
                             fieldList("SubsidiaryQuantity, CreditDebit, Amount"),
                             {{"@n-21.2", "SubsidiaryQuantity"}, {"@s1", "CreditDebit"}, {"@n15.2", "Amount"}}, {}));
  m.values = {companyName("Company Name")};
  m.bindingOrder = {"JCHeader", "JCCost", "GLTrans"};
  m.opened = {"GLTrans", "JCCost", "JCHeader"};
  m.imaged = {"GLTrans", "JCHeader", "JCCost"};
  m.counted = "GLTrans";
  return m;
}

// ---- the keyed documents -------------------------------------------------------

const char* const kChangeOrderHeaderFields =
    "JobID, COID, ChangeOrderID, SequenceNo, Status, Description, OriginationDate, AEDate, ResponseNeededDate, "
    "ResponseRecvdDate, RequestedAmt, RequestedTime, ApprovedAmt, ApprovedTime, BudgetAmt, InsertedInDraw, "
    "PaymentDescription, Memo";
// Serves the header in ownerChangeOrder and subChangeOrder. The four dates are named so that they
// get @d17 whatever type their columns have.
const Overrides kChangeOrderHeaderPictures{
    {"@n13", "COID"}, {"@n16.2", "RequestedAmt, ApprovedAmt, BudgetAmt"},
    {"@n3", "RequestedTime, ApprovedTime, InsertedInDraw"}, {"@s255", "Memo"},
    {"@d17", "OriginationDate, AEDate, ResponseNeededDate, ResponseRecvdDate"}};
const char* const kChangeOrderLineFields =
    "ChangeOrderID, COID, CODID, JobID, CostCode, SequenceNo, Status, BudgetRevisionAmt, SubmitDate, ResponseDate, "
    "AcceptDate, QuantityRevisionAmt, UnitName, CostType, VendorID, VarianceReason, SubChangeOrderNumber, "
    "PaymentDescription, Specs";
const Overrides kChangeOrderLinePictures{
    {"@n13", "COID, CODID, VendorID"}, {"@n14.2", "BudgetRevisionAmt"}, {"@n10.2", "QuantityRevisionAmt"},
    {"@d17", "SubmitDate, ResponseDate, AcceptDate"}, {"@s255", "Specs"}};
// The names of kVendorFields71 without the six Remit columns, for the two subcontract documents.
// The lists are separate texts, so a vendor column added to one is not offered by the forms that
// use the other.
const char* const kVendorFields65 =
    "VendorID, VendorName, Address, Address2, City, State, Zip, Phone, Fax, Email, WebSite, Contact, FloatDays, "
    "DBA, DBAName, Type, Active, Print1099, Print1099Box, PaidLastYear, PaidThisYear, FederalID, RetentionRate, "
    "DueTerms, DueType, DueDays, DiscountTerms, DiscountType, DiscountDays, DiscountRate, DefaultAccount, "
    "CustomerAccount, WCompFile, WCompExpire, WCompCarrier, WCompPolicy, WCompSurcharge, LiabFile, LiabExpire, "
    "LiabSurcharge, LiabCarrier, LiabPolicy, WarnInvoice, WarnAdvance, PurchaseStatus, CoPayeeRequired, "
    "CoPayeeVendorID, PrintLienWaiver, HoldPayment, DefaultTax, Aging0, Aging30, Aging60, Aging90, Aging120, "
    "UD1 to UD10";

// Stands outside the linked tables, with no key and no link. The forms that use it put it in
// others, which lists it under the @Others heading, and also set readsSystems. The company's name
// is not among these columns; companyName offers it as a value.
FormTable systemsTable() {
  return makeTable(SystemsTable::def(), 2, 1, "", "", fieldList("Address1, Address2, City, State, Zip, Phone, Fax"),
                   {}, {});
}

// Starts from the change order header, with the job and its customer on one branch and the change
// order lines on the other.
FormMember ownerChangeOrder() {
  FormMember m;
  m.type = "PrintOwnerChangeOrderDW";
  m.jobField = "JobID";
  m.view.push_back(makeTable(JCCOHTable::def(), 2, 1, "", "", fieldList(kChangeOrderHeaderFields),
                             kChangeOrderHeaderPictures, {}));
  // The job as the owner's change order shows it: the job field set with the
  // second-currency figures beside their own, the tax flag first and the lot
  // description last.
  std::vector<std::string> job{"IncludeTaxInBilledToDate"};
  // OriginalContract is followed at once by OriginalContract2, CustomerID by CustomerID2 and
  // Salesman by Estimator. TargetFringes, AIAExtraColumns and ContractDate are left out
  // altogether, while LotDescription is skipped only to be added after the loop. A column newly
  // added to jobFieldSet turns up here as well unless this test names it.
  for (const std::string& name : jobFieldSet()) {
    if (name == "TargetFringes" || name == "AIAExtraColumns" || name == "ContractDate" || name == "LotDescription")
      continue;
    job.push_back(name);
    // The second name is the first with a 2 behind it, so Billed asks for Billed2. The table must
    // have that column, or makeTable throws.
    if (name == "OriginalContract" || name == "CurrentContract" || name == "Billed" || name == "Received" ||
        name == "Retained" || name == "CustomerID")
      job.push_back(name + "2");
    if (name == "Salesman") job.push_back("Estimator");
  }
  job.push_back("LotDescription");
  // Extended on a copy, because the shared list also serves the other forms.
  Overrides pictures = kJobPictures;
  pictures.push_back({"@n3", "IncludeTaxInBilledToDate"});
  pictures.push_back({"@n14.2", "OriginalContract2, CurrentContract2, Billed2, Received2, Retained2"});
  pictures.push_back({"@n13", "CustomerID2"});
  pictures.push_back({"@s30", "Estimator"});
  m.view.push_back(makeTable(JCHeaderTable::def(), 3, 2, "KEYJOBID", "JCCOH:JobID", job, pictures, kJobLabels));
  // Cuts the last name off the shared customer text, which leaves 60 fields. If that name were no
  // longer found, rfind would give npos and substr would keep the whole list.
  m.view.push_back(makeTable(ARCustTable::def(), 4, 3, "KEYCUSTOMERID", "JCH:CustomerID",
                             fieldList(std::string(kCustomerFields61).substr(
                                 0, std::string(kCustomerFields61).rfind(", CurrentFinanceCharge"))),
                             kCustomerPictures, kCustomerLabels));
  m.view.push_back(makeTable(JCCODTable::def(), 4, 2, "KEYCOID", "JCCOH:COID", fieldList(kChangeOrderLineFields),
                             kChangeOrderLinePictures, {}));
  m.others.push_back(systemsTable());
  // The key behind PrintChangeOrder is an unsigned 32-bit number, at most 4,294,967,295, so the 10
  // digits bound here hold any value it can take.
  m.values = {companyName("Company Name"),
              FormValue{"PrintChangeOrder", "Change Order to Print", "@n_10", ValueKind::Number, 10, 0}};
  // Systems is not in the view, but memberTableNamed searches the others as well, so its label can
  // stand in this list.
  m.bindingOrder = {"JCHeader", "JCCOH", "JCCOD", "ARCust", "Systems"};
  m.opened = {"ARCust", "JCCOD", "JCCOH", "JCHeader", "Systems"};
  m.imaged = {"JCHeader", "JCCOH", "JCCOD", "ARCust", "Systems"};
  m.counted = "JCCOD";
  m.readsSystems = true;
  return m;
}

// Starts from a change order line and has two branches: the budget line with its vendor, and the
// change order header with its job.
FormMember subChangeOrder() {
  FormMember m;
  m.type = "PrintSubChangeOrderDW";
  m.jobField = "JobID";
  m.view.push_back(makeTable(JCCODTable::def(), 2, 1, "", "", fieldList(kChangeOrderLineFields),
                             kChangeOrderLinePictures, {}));
  // Finding the budget line takes two fields of the change order line, the job and the cost code,
  // so the link names both, parted by a comma.
  m.view.push_back(makeTable(JCCostTable::def(), 3, 2, "KEYJOBCODETYPE", "JCCOD:JobID, JCCOD:CostCode",
                             fieldList(std::string(kCostFields61) + kCostFieldsTail), kCostPictures, kCostLabels));
  // The vendor is found through the budget line's VendorNo, not through the VendorID that the
  // change order line offers itself.
  m.view.push_back(makeTable(APVendorTable::def(), 3, 3, "KEYVENDORID", "JCC:VendorNo", fieldList(kVendorFields65),
                             kVendorPictures, kVendorLabels));
  m.view.push_back(makeTable(JCCOHTable::def(), 3, 2, "KEYCOID", "JCCOD:COID", fieldList(kChangeOrderHeaderFields),
                             kChangeOrderHeaderPictures, {}));
  // The job could be linked to the budget line as well, but a form can hold a table only once:
  // memberTableNamed stops at the first table with a label, so a second job table would never be
  // found by it.
  m.view.push_back(jobTable(3, 3, "JCCOH:JobID"));
  m.others.push_back(systemsTable());
  // CurrentBudget here is a value from the session's keys, separate from the budget line's column
  // of the same name.
  m.values = {companyName("Company Name"),
              FormValue{"PrintChangeOrder", "Change Order to Print", "@N_10", ValueKind::Number, 10, 0},
              FormValue{"CurrentBudget", "Current Budget Amount", "@n-18.2", ValueKind::Number, 15, 2}};
  m.bindingOrder = {"APVendor", "JCHeader", "JCCost", "JCCOH", "JCCOD", "Systems"};
  m.opened = {"APVendor", "JCCOD", "JCCOH", "JCCost", "JCHeader", "Systems"};
  m.imaged = {"APVendor", "JCHeader", "JCCost", "JCCOH", "JCCOD", "Systems"};
  m.counted = "JCCOD";
  m.readsSystems = true;
  return m;
}

// Has the same four linked tables as analysis, in the same places, but with fewer job, customer
// and vendor columns. The budget line gains PaymentDescription at its end, which makes 62 fields.
FormMember subcontract() {
  FormMember m;
  m.type = "PrintSubcontractDW";
  m.jobField = "JobID";
  m.view.push_back(makeTable(JCCostTable::def(), 2, 1, "", "",
                             fieldList(std::string(kCostFields61) + kCostFieldsTail + ", PaymentDescription"),
                             kCostPictures, kCostLabels));
  m.view.push_back(jobTable(3, 2, "JCC:JobID"));
  m.view.push_back(makeTable(ARCustTable::def(), 4, 3, "KEYCUSTOMERID", "JCH:CustomerID",
                             fieldList("CustomerID, CustomerName, Address, Address2, City, State, Zip, Phone, "
                                       "Extension, Fax, Email, WebSite, Contact"),
                             kCustomerPictures, kCustomerLabels));
  m.view.push_back(makeTable(APVendorTable::def(), 3, 2, "KEYVENDORID", "JCC:VendorNo", fieldList(kVendorFields65),
                             kVendorPictures, kVendorLabels));
  m.others.push_back(systemsTable());
  // Apart from the company name, these values are read from the session's FormKeys. A key that has
  // not been set in a new session reads as zero or as empty text, so the keys have to be filled
  // before the form is evaluated.
  m.values = {companyName("Company Name"),
              FormValue{"PrintContract", "Contract To Print", "@s24", ValueKind::Text, 24, 0},
              FormValue{"MemoText", "Description of Subcontract", "", ValueKind::Text, 3000, 0},
              FormValue{"OriginalContract", "Original Contract Amount", "@n-18.2b", ValueKind::Number, 15, 2},
              // Bound whole: the words of 777,777,777.77 run past 100 characters and a cut would drop the cents.
              FormValue{"OriginalBudgetInWords", "Original Budget in Words", "@s300", ValueKind::Text, 300, 0},
              FormValue{"CurrentBudgetInWords", "Current Budget in Words", "@s300", ValueKind::Text, 300, 0}};
  m.bindingOrder = {"JCCost", "JCHeader", "ARCust", "APVendor", "Systems"};
  m.opened = {"APVendor", "ARCust", "JCCost", "JCHeader", "Systems"};
  m.imaged = {"JCCost", "JCHeader", "ARCust", "APVendor", "Systems"};
  m.counted = "JCCost";
  m.readsSystems = true;
  return m;
}

// What a value stands for as the run reads it.
ExpressionValue formValue(std::string_view name) {
  // The session's keys are looked up at each call, so a key set after the names were bound is
  // still seen. A value added to a form needs a line of its own here, because a name that matches
  // none of these falls through to the company name.
  const FormKeys& keys = formKeys();
  if (name == "PrintChangeOrder") return Decimal(keys.PrintChangeOrder);
  if (name == "PrintContract") return keys.PrintContract;
  if (name == "CurrentBudget") return keys.CurrentBudget;
  if (name == "MemoText") return keys.MemoText;
  if (name == "OriginalContract") return keys.OriginalContract;
  if (name == "OriginalBudgetInWords") return keys.OriginalBudgetInWords;
  if (name == "CurrentBudgetInWords") return keys.CurrentBudgetInWords;
  // The company name comes from the company's settings record as this thread holds it.
  return clip(SYS.CompanyName.str());
}



}  // namespace

// Pairs a table definition with its table and its record buffer. The match is by address, so the
// argument must be the very definition that def() refers to, which is what makeTable stores; an
// equal copy ends in the throw. For JCCOH and JCCOD the table's name belongs to the buffer, and
// the table is reached under an Access_ name. A table new to the forms needs a line here before
// bindMember can bind it.
MemberTable memberTable(const data::TableDef& def) {
  if (&def == &JCHeaderTable::def()) return {JCHeader, &JCH};
  if (&def == &JCCOHTable::def()) return {Access_JCCOH, &JCCOH};
  if (&def == &JCCODTable::def()) return {Access_JCCOD, &JCCOD};
  if (&def == &JCCostTable::def()) return {JCCost, &JCC};
  if (&def == &JCCodeTable::def()) return {JCCode, &JCD};
  if (&def == &ARCustTable::def()) return {ARCust, &ARC};
  if (&def == &APVendorTable::def()) return {APVendor, &APV};
  if (&def == &GLTransTable::def()) return {GLTrans, &GLT};
  if (&def == &NotesTable::def()) return {Notes, &NOTE};
  if (&def == &SystemsTable::def()) return {Systems, &SYS};
  throw std::logic_error("no record buffer for table " + def.label);
}

// Compares whole labels, in the view first and then in the others. The result points into the
// member and is good only while the member lives; null means the form does not have the table.
const FormTable* memberTableNamed(const FormMember& member, std::string_view label) {
  for (const auto* list : {&member.view, &member.others})
    for (const FormTable& t : *list)
      if (t.table->label == label) return &t;
  return nullptr;
}

// Both vectors are built on the first call and never changed, so the addresses gathered in the
// second stay valid until the program ends. If a builder throws, the vector stays unbuilt and the
// next call tries again. The builders read this file's constant lists, so the first call must not
// come from another file's static initialiser, which may run before those lists exist.
const std::vector<const FormMember*>& formMembers() {
  static const std::vector<FormMember> members{changeOrders(), ownerChangeOrder(), subChangeOrder(), subcontract(),
                                               codeList(),     analysis(),         detail(),         jobList(),
                                               summary()};
  static const std::vector<const FormMember*> pointers = [] {
    std::vector<const FormMember*> p;
    for (const FormMember& m : members) p.push_back(&m);
    return p;
  }();
  return pointers;
}

// The type has to match exactly, case included, and an unknown one gives null. The pointer leads
// into the shared set, so the caller must not free it.
const FormMember* formMember(std::string_view type) {
  for (const FormMember* m : formMembers())
    if (m->type == type) return m;
  return nullptr;
}

// Flattens a form into rows whose level carries the nesting: a table gets minus its depth, its
// fields their table's depth plus one. In jobList the job at depth 1 gives level -1 with its
// fields at 2, and the customer at depth 2 gives -2 with its fields at 3. A negative level thus
// marks a heading, and a positive one a field or value.
std::vector<DictionaryEntry> dictionaryEntries(const FormMember& member) {
  std::vector<DictionaryEntry> entries{{"@ProcessedFiles", 1, 0, member.type, ""}};
  auto addTable = [&](const FormTable& t) {
    entries.push_back({"'" + t.table->label + "'", t.icon, -t.depth, t.table->label, ""});
    for (const FormField& f : t.fields) entries.push_back({f.label, 5, t.depth + 1, f.bound(), f.picture});
  };
  for (const FormTable& t : member.view) addTable(t);
  // This heading is written even when the form has no other tables, whereas @Data appears only
  // when there are values.
  entries.push_back({"@Others", 1, 0, " ", ""});
  for (const FormTable& t : member.others) addTable(t);
  if (!member.values.empty()) {
    // Laid out like a table of depth 1, with the heading at -1 and the values at 2.
    entries.push_back({"@Data", 2, -1, " ", ""});
    for (const FormValue& v : member.values) entries.push_back({v.label, 5, 2, v.name, v.picture});
  }
  return entries;
}

// Writes five parts for each entry and closes each part with a bar, the last one included. The job
// table of jobList comes out as 'JCHeader'|2|-1|JCHeader|| with its empty picture between the
// final two bars. Nothing is escaped, so a caption, name or picture must not contain a bar itself.
std::string dictionaryText(const FormMember& member) {
  std::string text;
  for (const DictionaryEntry& e : dictionaryEntries(member))
    text += e.caption + "|" + std::to_string(e.icon) + "|" + std::to_string(e.level) + "|" + e.name + "|" +
            e.picture + "|";
  return text;
}

// Reads back the text that dictionaryText writes. An empty text is accepted and gives an empty
// list; an error returns no entries at all, not those read before it.
Result<std::vector<DictionaryEntry>> parseDictionary(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
    parts.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  // Bars end parts and do not merely separate them, so nothing may follow the last one. In
  // a|1|0|b|c|d five parts are complete, but reading stopped at 10 while the size is 11, so the
  // text is refused.
  if (start != text.size() || parts.size() % 5 != 0) return Error{"the dictionary ends inside an entry"};
  std::vector<DictionaryEntry> entries;
  for (std::size_t i = 0; i < parts.size(); i += 5) {
    try {
      // stoi throws when a part does not begin with a number and also when the number does not fit
      // an int; both end in the error below.
      entries.push_back({parts[i], std::stoi(parts[i + 1]), std::stoi(parts[i + 2]), parts[i + 3], parts[i + 4]});
    } catch (const std::exception&) {
      // The message counts entries from 1: a bad number among the parts that start at index 5 is
      // reported for entry 2.
      return Error{"entry " + std::to_string(i / 5 + 1) + " of the dictionary has no number for its icon or level"};
    }
  }
  return entries;
}

// Gives the names in the order in which bindMember binds them, the table fields by bindingOrder
// and then the values. The loops of the two functions have to change together, or this list no
// longer matches what the scope holds.
std::vector<std::string> boundNames(const FormMember& member) {
  std::vector<std::string> names;
  for (const std::string& label : member.bindingOrder)
    for (const FormField& f : memberTableNamed(member, label)->fields) names.push_back(f.bound());
  for (const FormValue& v : member.values) names.push_back(v.name);
  return names;
}

// Gives the scope each field as a definition, a name and the address of the record buffer, not a
// copied value. The member should come from the shared set or be built the same way, since
// memberTable throws for a table it does not know and the fields of earlier tables would then
// already be bound.
void bindMember(const FormMember& member, report_builder::BindScope& scope) {
  for (const std::string& label : member.bindingOrder) {
    const FormTable* table = memberTableNamed(member, label);
    const void* record = memberTable(*table->table).record;
    for (const FormField& f : table->fields) scope.bindField(*table->table, f.name, record);
  }
  // A value goes in as a function, and each call of it runs formValue afresh. The lambda keeps its
  // own copy of the name, so it does not depend on the member once the scope holds it.
  for (const FormValue& v : member.values)
    scope.bindValue({v.name, v.kind, v.size, v.places}, [name = v.name] { return formValue(name); });
}

}  // namespace vlt::forms
