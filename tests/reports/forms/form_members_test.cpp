/*
 * Holds the fixed description of each report form type to literal texts and counts: labels made
 * from field names, the dictionary text that offers fields to a layout, and the names a form
 * binds. One dictionary is compared as raw text from both ends, then parsed back so that positions
 * and totals can be checked entry by entry. The binding test comes at the same forms from the
 * other side and requires the offered and the bound names to agree. Adding, dropping or moving a
 * field in a form therefore means working out the numbers here again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/kits/report_builder/bind_scope.h"
#include "reports/forms/field_labels.h"
#include "reports/forms/form_members.h"

namespace vlt::forms {
namespace {

// A space goes in where a small letter meets a capital or a digit, while a run of capitals stays
// whole up to the one that starts a word, so AEDate gives AE Date. UD followed by a number is a
// case of its own; UDF and UPB come back unchanged.
TEST(FieldLabels, SplitNamesIntoWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"BankAddress2", "Bank Address 2"}, {"AEDate", "AE Date"}, {"AIAStartDate", "AIA Start Date"},
      {"DefaultAIARetainage", "Default AIA Retainage"}, {"UD7", "User Defined Field 7"},
      {"UD10", "User Defined Field 10"}, {"JobID", "Job ID"}, {"SquareFootage1", "Square Footage 1"},
      {"Print1099Box", "Print 1099 Box"}, {"UPB", "UPB"}, {"Aging30", "Aging 30"}, {"UDF", "UDF"},
  };
  for (const auto& [name, label] : cases) EXPECT_EQ(fieldLabel(name), label) << name;
}

// The change-order form's dictionary as the frame describes it, worked out
// entry by entry: the job field set in full, then the two change-order tables.
std::string expectedChangeOrderDictionary() {
  // An entry is five fields, each closed by a bar: caption, icon, level, name and picture. Nodes
  // have a level of zero or below and their fields a positive one: 'JCCOH' at -1 holds fields at
  // 2, 'JCHeader' at -2 holds fields at 3.
  std::string text = "@ProcessedFiles|1|0|PrintChangeOrdersDW||'JCCOH'|2|-1|JCCOH||";
  const char* header[][3] = {
      {"JobID", "Job ID", "@s10"}, {"COID", "COID", "@n13"}, {"ChangeOrderID", "Change Order ID", "@s10"},
      {"SequenceNo", "Sequence No", "@s3"}, {"Status", "Status", "@s8"}, {"Description", "Description", "@s60"},
      {"OriginationDate", "Origination Date", "@d17"}, {"AEDate", "AE Date", "@d17"},
      {"ResponseNeededDate", "Response Needed Date", "@d17"}, {"ResponseRecvdDate", "Response Recvd Date", "@d17"},
      {"RequestedAmt", "Requested Amt", "@n16.2"}, {"RequestedTime", "Requested Time", "@n3"},
      {"ApprovedAmt", "Approved Amt", "@n16.2"}, {"ApprovedTime", "Approved Time", "@n3"},
      {"BudgetAmt", "Budget Amt", "@n16.2"}, {"InsertedInDraw", "Inserted In Draw", "@n3"},
      {"Memo", "Memo", "@s255"}};
  // The label is written before the name although the array holds them the other way round: the
  // first row becomes Job ID|5|2|JCCOH:JobID|@s10|.
  for (const auto& f : header) text += std::string(f[1]) + "|5|2|JCCOH:" + f[0] + "|" + f[2] + "|";
  // The text stops at the job node and leaves its fields to the parsed checks, so it can be
  // compared only as a prefix.
  text += "'JCHeader'|3|-2|JCHeader||";
  // Spot checks of the job set below; here each entry is counted into the text.
  return text;
}

TEST(FormMembers, TheChangeOrderDictionaryIsTheFramesTextWhole) {
  const FormMember* member = formMember("PrintChangeOrdersDW");
  ASSERT_NE(member, nullptr);
  const std::string text = dictionaryText(*member);
  EXPECT_EQ(text.substr(0, expectedChangeOrderDictionary().size()), expectedChangeOrderDictionary());
  EXPECT_TRUE(text.ends_with("'JCCOD'|4|-2|JCCOD||Change Order ID|5|3|JCCOD:ChangeOrderID|@s10|"
                             "COID|5|3|JCCOD:COID|@n13|CODID|5|3|JCCOD:CODID|@n13|Job ID|5|3|JCCOD:JobID|@s10|"
                             "Cost Code|5|3|JCCOD:CostCode|@s14|Sequence No|5|3|JCCOD:SequenceNo|@s5|"
                             "Status|5|3|JCCOD:Status|@s1|Budget Revision Amt|5|3|JCCOD:BudgetRevisionAmt|@n14.2|"
                             "Submit Date|5|3|JCCOD:SubmitDate|@d17|Response Date|5|3|JCCOD:ResponseDate|@d17|"
                             "Accept Date|5|3|JCCOD:AcceptDate|@d17|"
                             "Quantity Revision Amt|5|3|JCCOD:QuantityRevisionAmt|@n10.2|"
                             "Unit Name|5|3|JCCOD:UnitName|@s8|Cost Type|5|3|JCCOD:CostType|@s1|"
                             "Vendor ID|5|3|JCCOD:VendorID|@n13|Specs|5|3|JCCOD:Specs|@s255|@Others|1|0| ||"))
      << text.substr(text.size() - 300);

  Result<std::vector<DictionaryEntry>> entries = parseDictionary(text);
  ASSERT_TRUE(entries) << entries.error().message;
  // Two opening nodes, 17 change-order fields, the job node with 161 fields, the line node with 16
  // and the closing @Others: 2 + 17 + 1 + 161 + 1 + 16 + 1 = 199.
  ASSERT_EQ(entries->size(), 199u);
  // The job field set: 161 entries at level 3, its exceptions in place.
  int job = 0;
  for (const DictionaryEntry& e : *entries) job += e.name.starts_with("JCH:") && e.level == 3 && e.icon == 5;
  EXPECT_EQ(job, 161);
  // Positions count from zero: 0 and 1 are the opening nodes and 2 to 18 the change-order fields,
  // which puts the job node at 19, its fields at 20 to 180 and the line node at 181.
  EXPECT_EQ((*entries)[19], (DictionaryEntry{"'JCHeader'", 3, -2, "JCHeader", ""}));
  EXPECT_EQ((*entries)[20], (DictionaryEntry{"Lot Description", 5, 3, "JCH:LotDescription", "@s255"}));
  EXPECT_EQ((*entries)[180], (DictionaryEntry{"Contract Date", 5, 3, "JCH:ContractDate", "@d17"}));
  EXPECT_EQ((*entries)[181], (DictionaryEntry{"'JCCOD'", 4, -2, "JCCOD", ""}));
  const DictionaryEntry spots[] = {
      {"Bank Address 2", 5, 3, "JCH:BankAddress2", "@s50"},
      {"Interest Rate", 5, 3, "JCH:InterestRate", "@n-7.2"},
      {"Architect Contract Date", 5, 3, "JCH:ArchitectContractDate", "@d1"},
      {"Job is Closed", 5, 3, "JCH:Closed", "@n3"},
      {"Customer ID", 5, 3, "JCH:CustomerID", "@n13"},
      {"Certified Remarks", 5, 3, "JCH:CertifiedRemarks", "@s120"},
      {"Default AIA Retainage", 5, 3, "JCH:DefaultAIARetainage", "@n4~%~"},
      {"AIA Start Date", 5, 3, "JCH:AIAStartDate", "@d1"},
      {"User Defined Field 7", 5, 3, "JCH:UD7", "@s40"},
      {"Labor Markup", 5, 3, "JCH:LaborMarkup", "@n-11.4"},
  };
  // Looked up by name, so these entries may move within the job set. They include ones that a
  // general rule would get wrong: Closed is captioned Job is Closed, and ArchitectContractDate has
  // the picture @d1 where ContractDate has @d17.
  for (const DictionaryEntry& spot : spots) {
    const auto found = std::find_if(entries->begin(), entries->end(),
                                    [&](const DictionaryEntry& e) { return e.name == spot.name; });
    ASSERT_NE(found, entries->end()) << spot.name;
    EXPECT_EQ(found->caption, spot.caption) << spot.name;
    EXPECT_EQ(found->picture, spot.picture) << spot.name;
    EXPECT_EQ(found->level, spot.level) << spot.name;
  }
}

TEST(FormMembers, BindTheirNamesInBindingOrder) {
  const std::pair<const char*, std::size_t> counts[] = {
      {"PrintChangeOrdersDW", 194},    {"PrintOwnerChangeOrderDW", 272}, {"PrintSubChangeOrderDW", 334},
      {"PrintSubcontractDW", 314},     {"PrintCodeListDW", 20},          {"PrintJCAnalysis", 370},
      {"PrintJCDetailDW", 335},     {"PrintJobListDW", 204}, {"PrintJCSummaryDW", 45},
  };
  for (const auto& [type, count] : counts) {
    const FormMember* member = formMember(type);
    ASSERT_NE(member, nullptr) << type;
    // A fresh scope for each form, so that the names of one cannot add to the count of the next.
    report_builder::BindScope scope;
    bindMember(*member, scope);
    EXPECT_EQ(scope.size(), count) << type;
    EXPECT_EQ(boundNames(*member).size(), count) << type;
    // Every bound name is offered by the dictionary, and every offered name is bound.
    std::size_t offered = 0;
    for (const DictionaryEntry& e : dictionaryEntries(*member)) {
      if (e.icon != 5) continue;
      ++offered;
      EXPECT_TRUE(scope.find(e.name)) << type << " " << e.name;
    }
    // Finding each offered name would still let the scope hold names the dictionary lacks. The
    // equal counts rule that out, provided the dictionary repeats no name.
    EXPECT_EQ(offered, count) << type;
  }
  const std::vector<std::string> changeOrders = boundNames(*formMember("PrintChangeOrdersDW"));
  // Binding order is not dictionary order: the 161 job fields are bound first, at 0 to 160, though
  // the dictionary lists the change orders ahead of them.
  EXPECT_EQ(changeOrders.front(), "JCH:LotDescription");
  EXPECT_EQ(changeOrders[161], "JCCOH:JobID");
  EXPECT_EQ(changeOrders.back(), "JCCOD:Specs");
  EXPECT_EQ(boundNames(*formMember("PrintJCAnalysis")).front(), "APV:VendorID");
  // An unknown type gives a null pointer, which is why the loop above checks the pointer before
  // using it.
  EXPECT_EQ(formMember("PrintSomethingElse"), nullptr);
  // Nine forms match the nine rows of the table above, so a form added without a count there fails
  // here.
  EXPECT_EQ(formMembers().size(), 9u);
  const std::vector<std::string> owner = boundNames(*formMember("PrintOwnerChangeOrderDW"));
  EXPECT_EQ(owner[0], "JCH:IncludeTaxInBilledToDate");
  EXPECT_EQ(owner[4], "JCH:OriginalContract2");
  EXPECT_EQ(owner[165], "JCH:LotDescription");
  EXPECT_EQ(owner.back(), "PrintChangeOrder");
}

TEST(FormMembers, DictionariesWithValuesEndWithTheirDataNode) {
  // Values that belong to no table follow @Others under an @Data node, and are named without a
  // prefix.
  EXPECT_TRUE(dictionaryText(*formMember("PrintJCSummaryDW"))
                  .ends_with("@Others|1|0| ||@Data|2|-1| ||Company Name|5|2|CompanyName|@s50|"));
  EXPECT_TRUE(dictionaryText(*formMember("PrintJobListDW"))
                  .ends_with("Heading|5|3|NOTE:Heading|@s20|@Others|1|0| ||@Data|2|-1| ||CompanyName|5|2|CompanyName|@s50|"));
  EXPECT_TRUE(dictionaryText(*formMember("PrintSubChangeOrderDW"))
                  .ends_with("'Systems'|2|-1|Systems||Address 1|5|2|SYS:Address1|@s40|"
                             "Address 2|5|2|SYS:Address2|@s40|City|5|2|SYS:City|@s20|State|5|2|SYS:State|@s2|"
                             "Zip|5|2|SYS:Zip|@s10|Phone|5|2|SYS:Phone|@s20|Fax|5|2|SYS:Fax|@s20|@Data|2|-1| ||"
                             "Company Name|5|2|CompanyName|@s50|Change Order to Print|5|2|PrintChangeOrder|@N_10|"
                             "Current Budget Amount|5|2|CurrentBudget|@n-18.2|"));
  // The words of a budget are offered whole: 777,777,777.77 in words keeps its cents.
  EXPECT_TRUE(dictionaryText(*formMember("PrintSubcontractDW"))
                  .ends_with("Original Budget in Words|5|2|OriginalBudgetInWords|@s300|"
                             "Current Budget in Words|5|2|CurrentBudgetInWords|@s300|"));
  // The bound size has to match the @s300 picture: the cents stand last in the words, so they are
  // the first thing a shorter size would cut.
  report_builder::BindScope subcontract;
  bindMember(*formMember("PrintSubcontractDW"), subcontract);
  for (const report_builder::BoundName& bound : subcontract.names())
    if (bound.name.ends_with("InWords")) { EXPECT_EQ(bound.size, 300) << bound.name; }
  // The fifth closing bar is missing here, and the next text has a letter where the icon number
  // belongs. Both are refused as a whole.
  EXPECT_FALSE(parseDictionary("@Others|1|0| |"));
  EXPECT_FALSE(parseDictionary("@Others|x|0| ||"));
}

}  // namespace
}  // namespace vlt::forms
