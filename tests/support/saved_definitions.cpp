/*
 * Writes and reads stored definitions through the table objects, whose current row sits in the
 * buffers JCL and ML. A row is put in or picked by filling the buffer first and then calling
 * insert or fetch, and walks copy the buffer after each successful next. Only storedDefinition
 * goes through a separate reader, so the other functions that touch JCLimits replace what JCL
 * held.
 */
#include "support/saved_definitions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/message.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vlt::test {

using namespace vlt::tables;

JCLimitsRecord saveDefinition(JCLimitsRecord definition, const std::string& title,
                              const std::function<void(JCLimitsRecord&)>& change) {
  definition.ReportTitle = title;
  // Runs after the title is set, so the change may replace the title too.
  if (change) change(definition);
  ensureOpen(JCLimits);
  JCL = definition;
  EXPECT_EQ(JCLimits.insert(), 0);
  return JCL;
}

JCLimitsRecord storedDefinition(std::uint32_t limitId) {
  vlt::data::File<JCLimitsTable> reader(JCLimits.name());
  EXPECT_EQ(reader.open(), 0);
  reader.record.LimitID = limitId;
  EXPECT_EQ(reader.fetch(JCLimits.KEYLIMITID), 0);
  JCLimitsRecord record = reader.record;
  EXPECT_EQ(reader.close(), 0);
  return record;
}

void bufferDefinition(std::uint32_t limitId) {
  if (limitId == 0) return;
  ensureOpen(JCLimits);
  JCLimits.clear();
  // The key field must be set after clear and before fetch, which looks the row up by it.
  JCL.LimitID = limitId;
  if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0)
    throw std::runtime_error("no such definition: " + std::to_string(limitId));
}

void startHoldingDefinition(vlt::ui::Driver& holder, std::uint32_t limitId) {
  vlt::testing::must(holder.start([limitId] {
    ensureOpen(JCLimits);
    JCLimits.clear();
    JCL.LimitID = limitId;
    // The hold is tried only once the fetch has succeeded.
    if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0 || JCLimits.hold() != 0)
      throw std::runtime_error("the definition cannot be held");
    // The open message box keeps the session's function from returning.
    vlt::ui::Message("Holding the definition", "Holder", vlt::ui::Icon::Exclamation);
  }));
}

std::vector<JCLimitsRecord> storedDefinitions() {
  std::vector<JCLimitsRecord> all;
  ensureOpen(JCLimits);
  JCLimits.clear();
  EXPECT_EQ(JCLimits.setFileOrder(), 0);
  while (JCLimits.next() == 0) all.push_back(JCL);
  return all;
}

std::vector<MemLimitRecord> storedFavourites() {
  std::vector<MemLimitRecord> all;
  ensureOpen(MemLimit);
  EXPECT_EQ(MemLimit.setFileOrder(), 0);
  while (MemLimit.next() == 0) all.push_back(ML);
  return all;
}

}  // namespace vlt::test
