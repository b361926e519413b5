// The six free-text drop lists of the job form and the values they offer.
//
// Each list offers the DropList values stored under its name. A value the
// job holds that its list does not offer yet joins the list when the job's
// form opens, so what was typed and saved becomes a choice. Values are
// compared exactly: "lake" is another value than "Lake", and each may be
// offered. A value the table refuses shows the run time's error text
// followed by " Inserting DropList"; the value is then simply not offered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_job.h"

namespace vltjc {

// The values offered under a list's name, in the order of DPL:KEYFIELDNAME.
std::vector<std::string> dropListValues(std::string_view listName);
// Adds the value under the name unless it is offered already; names are cut
// to 20 characters and values to 30, as the table holds them.
void AddDropListValue(std::string_view listName, std::string_view value);
// Offers the job's construction class, salesman, foreman, governing region,
// county and classification, each that is not blank.
void AddJobDropListValues(const vlt::tables::JCHeaderRecord& job);

}  // namespace vltjc
