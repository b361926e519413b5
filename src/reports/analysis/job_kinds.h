// What a saved definition's job-date kind and billing-type choice name on a
// job, for every report family that selects jobs by them: the job dates of
// kinds 1 to 11 in the order of the definitions' list, and the billing-type
// letters of choices 1 to 4.
#pragma once

#include <array>
#include <string_view>

#include "platform/data/tables/jc_job.h"

namespace vltjc {

using JobDate = vlt::data::DATE vlt::tables::JCHeaderRecord::*;

inline constexpr std::array<JobDate, 11> kJobDates{&vlt::tables::JCHeaderRecord::CreationDate,
                                                   &vlt::tables::JCHeaderRecord::BeginConstDate,
                                                   &vlt::tables::JCHeaderRecord::EstimatedCompletionDate,
                                                   &vlt::tables::JCHeaderRecord::SubstantialCompletionDate,
                                                   &vlt::tables::JCHeaderRecord::CompletionDate,
                                                   &vlt::tables::JCHeaderRecord::ArchitectContractDate,
                                                   &vlt::tables::JCHeaderRecord::LastAppDate,
                                                   &vlt::tables::JCHeaderRecord::LoanDate,
                                                   &vlt::tables::JCHeaderRecord::LoanDueDate,
                                                   &vlt::tables::JCHeaderRecord::LastBillingDate,
                                                   &vlt::tables::JCHeaderRecord::DateClosed};

inline constexpr std::string_view kBillingTypes = "BAUT";

}  // namespace vltjc
