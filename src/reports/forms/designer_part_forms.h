// The report designer's small forms: one item of a band, and a band's group
// key and height.
//
// Each edits a copy and gives it back on OK, or nothing on Cancel. OK first
// asks `check` whether the layout would keep the edited part; a refusal is
// shown with its reason and the form stays open.
#pragma once

#include <functional>
#include <optional>

#include "platform/kits/report_builder/layout.h"
#include "platform/runtime/result.h"

namespace vlt::forms {

std::optional<report_builder::Item> editReportItem(
    const report_builder::Item& item, const std::function<Result<void>(const report_builder::Item&)>& check);

std::optional<report_builder::Band> editReportBand(
    const report_builder::Band& band, const std::function<Result<void>(const report_builder::Band&)>& check);

}  // namespace vlt::forms
