// The cost-code dictionary (JCCode) and its windows, exported to the suite:
//
//   UpdateJCCode      the form that adds, changes, shows and deletes one code
//                     (GLOBALREQUEST 1, 2, 3, 6; the row in the JCCode
//                     buffer). Adding, changing and deleting need the
//                     user's right to change cost codes (USR.MayChangeCodes),
//                     which the form checks itself, since other programs
//                     call it directly. A new code takes the company's
//                     default accounts and burdens. Its audit row ("JC Cost
//                     Codes") is written once the row is saved, so the log
//                     never records a change that did not happen.
//   BrowseJCCode      "Cost Codes": the dictionary's maintenance list, and in
//                     select mode (4) the cost-code pick list, which refuses
//                     heading codes; the chosen row in the JCCode buffer.
//   BrowseJCCodeAlias "Select a Cost Code": a bare pick list over the second
//                     buffer JCCODEALIAS; any code, headings too.
//   CodeTypeLookup    a code, a cost type and a group, answered in
//                     CODETYPEGROUPFIELD as the entry mask of a budget line.
#pragma once

namespace vltjc {

void UpdateJCCode();
void BrowseJCCode();
void BrowseJCCodeAlias();
void CodeTypeLookup();

}  // namespace vltjc
