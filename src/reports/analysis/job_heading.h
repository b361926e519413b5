// What a job's extended heading shows beside its figures: its address in up
// to three lines and up to six caption/value pairs.
//
// Address: the street line, the second street line and the city line
// ("City, ST  Zip"; just "ST  Zip" without a city), blank lines closed up.
//
// Pairs, filled from the first in this order until six are used (later
// entries are not shown), the rest blank:
//   - each manager of the job (JCManager, in key order) whose employee
//     exists: the company's title of the role (the project-manager or
//     superintendent title, or the row's own role text for any other role)
//     and ":", with the employee's full name;
//   - "Primary Customer:" and "Secondary Customer:", for each customer the
//     job names that exists, with "(" customer number ") " and its name;
//   - the first three captions of the job's user-defined fields that are not
//     blank, with ":" and the job's field.
// Reads JCManager, PREmp and ARCust (open), overwriting their buffers.
#pragma once

#include <array>
#include <string>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "reportdefs/company_captions.h"

namespace vltjc {

inline constexpr std::size_t kHeadingPairs = 6;

struct CaptionValue {
  std::string caption;  // at most 20 characters
  std::string value;    // at most 60
};

struct JobHeading {
  std::array<std::string, 3> address;
  std::array<CaptionValue, kHeadingPairs> pairs;
};

struct HeadingSources {
  RoleTitles roles;
  vlt::tables::UserDefRecord jobCaptions{};  // the UserDef row of "JCHeader"
};

// The company's titles (Systems) and the job's field captions (UserDef), each
// table opened when closed; what cannot be read keeps its default.
HeadingSources readHeadingSources();

std::array<std::string, 3> addressLines(const vlt::tables::JCHeaderRecord& job);
JobHeading jobHeading(const vlt::tables::JCHeaderRecord& job, const HeadingSources& sources);

}  // namespace vltjc
