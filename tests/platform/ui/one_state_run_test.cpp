// Several reports run one after another, each in a user session of its own,
// as one merged run: every part reads the company as it stood when the run
// began, whatever is saved meanwhile, by other users or by a part itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job_fixture.h"
#include "platform/data/read_snapshot.h"
#include "platform/runtime/text.h"

namespace vlt::ui::demo {
namespace {

using namespace vlt::tables;

class OneStateRun : public JobCompany {};

std::string jobName(const std::string& id) {
  JCHeader.clear();
  JCH.JobID = id;
  if (JCHeader.fetch(JCHeaderFile::KEYJOBID) != 0) return "(not found)";
  return clip(JCH.JobName.str());
}

int rename(const std::string& id, const std::string& name) {
  JCHeader.clear();
  JCH.JobID = id;
  if (const int code = JCHeader.fetch(JCHeaderFile::KEYJOBID); code != 0) return code;
  JCH.JobName = name;
  return JCHeader.update();
}

TEST_F(OneStateRun, EveryPartReadsTheStateTheRunBeganWithWhateverIsSavedMeanwhile) {
  OtherStation other(company_.folder());
  std::vector<std::vector<std::string>> seen(3);
  std::vector<unsigned> helpers(3, 99);
  {
    data::ReadSnapshot runState(3, data::writeTimeout());
    std::vector<data::SharedRead> states = runState.takeSharers();
    ASSERT_EQ(states.size(), 3u);
    for (std::size_t part = 0; part < states.size(); ++part) {
      UserSession session(
          SessionOptions{.company = company_.folder(), .unattended = true, .state = std::move(states[part])});
      session.start([&, part] {
        openJobTables();
        seen[part].push_back(jobName("J100"));
        if (part == 0) {
          // Another user renames the job while the first part prints.
          EXPECT_EQ(other.run([] {
            openJobTables();
            return rename("J100", "Renamed meanwhile");
          }),
                    0);
          seen[part].push_back(jobName("J100"));
        } else if (part == 1) {
          // A part's own write: the reads after it are its own affair, and
          // no later part reads its state.
          EXPECT_EQ(rename("J200", "Renamed by a part"), 0);
        } else {
          // A report's own snapshot nests in the run's state: it opens no
          // helpers that could read a later one.
          data::ReadSnapshot report(3);
          helpers[part] = static_cast<unsigned>(report.takeSharers().size());
          seen[part].push_back(jobName("J200"));
        }
      });
      session.wait();
      session.end();
    }
  }
  EXPECT_EQ(seen[0], (std::vector<std::string>{"Main Street Bank", "Main Street Bank"}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{"Main Street Bank"}));
  EXPECT_EQ(seen[2], (std::vector<std::string>{"Main Street Bank", "Harbor Bridge"}));
  EXPECT_EQ(helpers[2], 0u);
  // The run's state ends with it: what was saved is there for the next.
  EXPECT_EQ(clip(storedJob("J100").JobName.str()), "Renamed meanwhile");
  EXPECT_EQ(clip(storedJob("J200").JobName.str()), "Renamed by a part");
}

}  // namespace
}  // namespace vlt::ui::demo
