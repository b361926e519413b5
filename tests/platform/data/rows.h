// Rows for the data layer's tests, written through the file managers.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_tables.h"

namespace vlt::test {

inline void addJob(const std::string& id, const std::string& name, long long contractCents, int status,
                   int started = 0) {
  TJob.clear();
  TJ.JobID = id;
  TJ.Name = name;
  TJ.Contract = vlt::Decimal::fromUnits(contractCents, 2);
  TJ.Status = static_cast<BYTE>(status);
  TJ.Started = started;
  ASSERT_EQ(TJob.insert(), 0) << "job " << id;
}

inline void addLine(const std::string& job, int line, const std::string& code, long long amountCents,
                    int date = 0) {
  TLine.clear();
  TL.JobID = job;
  TL.LineNo = line;
  TL.Code = code;
  TL.Amount = vlt::Decimal::fromUnits(amountCents, 2);
  TL.PostDate = date;
  ASSERT_EQ(TLine.insert(), 0) << "line " << job << "/" << line;
}

// The job IDs met walking TJob from its current position.
inline std::vector<std::string> walkJobs(bool backward) {
  std::vector<std::string> ids;
  while ((backward ? TJob.previous() : TJob.next()) == 0) ids.push_back(TJ.JobID.str());
  return ids;
}

}  // namespace vlt::test
