// The data notice: its thread runs from opening until the run closes it, and
// a notice never closed by hand ends with its owner.
#include <gtest/gtest.h>

#include <optional>

#include "platform/suite/data_message.h"

namespace vlt::suite {
namespace {

TEST(DataMessage, RunsUntilClosedAndEndsWithItsOwner) {
  const int before = DataMessage::running();
  std::optional<DataMessage> closed(std::in_place);
  EXPECT_TRUE(closed->open());
  EXPECT_EQ(DataMessage::running(), before + 1);
  closed->close();
  EXPECT_FALSE(closed->open());
  EXPECT_EQ(DataMessage::running(), before);
  closed->close();  // again: nothing to do
  EXPECT_EQ(DataMessage::running(), before);
  {
    DataMessage forgotten;
    EXPECT_EQ(DataMessage::running(), before + 1);
  }
  EXPECT_EQ(DataMessage::running(), before);
}

}  // namespace
}  // namespace vlt::suite
