#include "support/driver.h"

namespace vlt::testing {

void must(const Result<void>& done) {
  if (!done) throw DriverFailure("driver: " + done.error().message);
}

std::vector<std::string> columnTexts(const ui::ControlSnapshot& list, std::size_t column) {
  std::vector<std::string> texts;
  for (const auto& row : list.rows) texts.push_back(column >= 1 && column <= row.size() ? row[column - 1].text : "");
  return texts;
}

}  // namespace vlt::testing
