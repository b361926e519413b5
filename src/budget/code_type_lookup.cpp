// CodeTypeLookup: a budget-line identity that need not exist yet, picked as
// a dictionary code, a cost type and an optional group.
#include <string>
#include <vector>

#include "budget/budget_line_defaults.h"
#include "budget/cost_codes.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// Lets the user choose a dictionary code, a type letter and an optional group, and returns them as
// one string in CODETYPEGROUPFIELD. The dictionary is read once into memory before the window is
// built, and the list draws its rows from that copy. Text already in the field presets the
// highlight, type and group. OK writes the field anew, while Cancel leaves it as it was.
struct DictionaryRow {
  std::string code;
  std::string description;
};

class DictionaryRows : public ui::RowSource {
 public:
  DictionaryRows() {
    // If the table cannot be opened or ordered, rows_ stays empty and the window still opens. With
    // no row selected, at() returns null, so OK closes without writing the field.
    if (JCCode.ensureOpen() != 0) return;
    JCCode.clear();
    if (JCCode.set(JCCodeFile::KEYCOSTCODE) != 0) return;
    while (JCCode.next() == 0)
      rows_.push_back({clip(JCD.CostCode.str()), vlt::Text<60>(JCD.Description.str()).str()});
  }
  // The row of the code, 1 when the dictionary has none.
  std::size_t positionOf(const std::string& code) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].code == code) return i + 1;
    // An empty dictionary gives 1 as well, so the caller must test count() before selecting this
    // position.
    return 1;
  }
  const DictionaryRow* at(std::size_t position) const {
    return position == 0 || position > rows_.size() ? nullptr : &rows_[position - 1];
  }
  std::size_t count() const override { return rows_.size(); }
  ui::Row row(std::size_t position) const override {
    const DictionaryRow& r = rows_[position - 1];
    return ui::Row{{ui::Cell(r.code), ui::Cell(r.description)}};
  }

 private:
  std::vector<DictionaryRow> rows_;
};


}  // namespace

void CodeTypeLookup() {
  (void)ui::takeRequest();
  DictionaryRows rows;
  vlt::Text<1> type("L");
  vlt::Text<3> group;
  std::size_t highlight = 1;
  const std::string preset = suite::CODETYPEGROUPFIELD().str();
  if (!clip(preset).empty()) {
    // The preset is cut by position: with a width of 6, "01-100L02A" gives code "01-100", type "L"
    // and group "02A". A negative length is raised to 0 first, as the cast would turn it into a
    // huge width.
    const auto width = static_cast<std::size_t>(std::max(suite::COSTCODELEN(), 0));
    auto part = [&preset](std::size_t from, std::size_t count) {
      // substr throws when it starts past the end, so a short preset gives empty parts instead.
      // One that ends with the code therefore replaces the "L" default with no type.
      return from < preset.size() ? preset.substr(from, count) : std::string();
    };
    type = part(width, 1);
    group = part(width + 1, 3);
    highlight = rows.positionOf(clip(part(0, width)));
  }

  ui::Window window("Cost Code and Type");
  window.setProcedure("CodeTypeLookup");
  window.setIcon(privateLabelIcon("in.ico"));
  window.spellCheck().calculator().useUserFont();
  window.string(
      "Select a Cost Code by highlighting a code on the right and select a cost type (and optional group code) "
      "below.");
  ui::List& list = window.list({ui::Column("Cost Code", 44, "@s10"), ui::Column("Description", 240, "@s100")}, &rows)
                       .setUse("?LIST:2");
  list.stripe(ui::colors::ButtonFace);
  list.select(rows.count() == 0 ? 0 : highlight);
  ui::OptionGroup& types = window.option("Cost Type", type).setUse("?COSTTYPE");
  for (const auto& [caption, letter] : {std::pair{"Labor", "L"}, std::pair{"General", "G"}, std::pair{"Material", "M"},
                                        std::pair{"Burden", "B"}, std::pair{"Subcontract", "S"},
                                        std::pair{"Equipment", "E"}})
    types.radio(caption, letter);
  window.prompt("Group Code");
  ui::Entry& groupEntry = window.entry(group, "@s3").setUse("?GroupCode");
  ui::Button& ok = window.button("OK").setUse("?OK");
  ok.setDefault();
  ui::Button& cancel = window.button("Cancel").setUse("?CANCEL");
  window.help();
  window.autoEntry("CodeTypeLookup", {&groupEntry}, &ok);

  while (auto event = window.accept()) {
    if (event->accepted(cancel)) {
      window.close();
    } else if (event->accepted(ok)) {
      const std::string letter = type.str();
      // The size is tested first because find() reports an empty string as found at position 0,
      // which would let a missing type through.
      if (letter.size() != 1 || letter == " " || kCostTypeLetters.find(letter) == std::string_view::npos) {
        ui::Message("Please select a cost type.", "Missing Cost Type", ui::Icon::Exclamation);
        continue;
      }
      if (const DictionaryRow* row = rows.at(list.selection()))
        suite::CODETYPEGROUPFIELD() = row->code + letter + group.str();
      window.close();
    }
  }
}

}  // namespace vltjc
