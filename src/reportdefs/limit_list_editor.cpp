/*
 * Shows a window on the LIMLIST rows of one owner, limit ID and type, and writes each addition or
 * deletion straight to the table. The four public functions all go through editLimitList, which
 * opens the table, builds the editor, runs its event loop and reports the outcome in
 * GLOBALRESPONSE. The window shows a copy of the rows, reloaded after a write, so the table stays
 * the source of truth. Table calls share the record buffer LL, so its key fields are set right
 * before each search or insert.
 */
#include "reportdefs/limit_list_editor.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// The position is the one LIMLIST gave when the row was read; deletion uses it to fetch the same
// row again.
struct LimitRow {
  std::int64_t position = 0;
  std::string text;
  std::int32_t number = 0;
};

// Holds a reference to the editor's vector, so a reload shows through without building a new
// source, and the vector must outlive this object.
class LimitRows : public ui::RowSource {
 public:
  LimitRows(const std::vector<LimitRow>& rows, bool numbered, bool userDefined)
      : rows_(rows), numbered_(numbered), userDefined_(userDefined) {}
  std::size_t count() const override { return rows_.size(); }
  ui::Row row(std::size_t position) const override {
    // Positions count from 1, so position 1 is rows_[0]; at() throws for one outside the list.
    const LimitRow& limit = rows_.at(position - 1);
    ui::Row row;
    // The extra leading cell matches the "Field" column that the editor adds under the same
    // condition.
    if (userDefined_) row.cells.emplace_back(vlt::Decimal(limit.number));
    row.cells.emplace_back(numbered_ ? std::to_string(limit.number) : limit.text);
    return row;
  }

 private:
  const std::vector<LimitRow>& rows_;
  bool numbered_;
  bool userDefined_;
};

class LimitListEditor {
 public:
  LimitListEditor(std::string_view owner, std::uint32_t limitId, std::string_view type, bool userDefined)
      : owner_(owner),
        limitId_(static_cast<std::int32_t>(limitId)),
        type_(type),
        numbered_(type == list_type::Customers),
        userDefined_(userDefined),
        source_(rows_, numbered_, userDefined),
        window_(userDefined ? "User Defined Limits" : "Edit List") {
    window_.setProcedure(userDefined ? "BROWSELIMLISTUD" : "UPDATELIMLIST");
    std::vector<ui::Column> columns;
    if (userDefined) columns.push_back({"Field", 30, "@n2", 'R'});
    const std::string_view header = userDefined                       ? "Value"
                                    : type == list_type::Customers ? "Customer ID"
                                    : type == list_type::CostCodes ? "Cost Code"
                                    : type == list_type::Equipment ? "Equipment ID"
                                                                   : "Job ID";
    columns.push_back({std::string(header), 120, "@s30"});
    list_ = &window_.list(columns, &source_).setUse("?List");
    if (userDefined) window_.spin(fieldNumber_, "@n2", 1, 15).setUse("?Field");
    value_ = &window_.entry(valueText_, "@s30").setUse("?Value");
    add_ = &window_.button("&Add").setUse("?Add");
    remove_ = &window_.button("&Delete").setUse("?Delete");
    close_ = &window_.button("Close").setUse("?Close");
    // Comes last because load() uses list_, which is set above.
    load();
  }

  void run() {
    while (auto event = window_.accept()) {
      if (event->accepted(*add_)) {
        add();
      } else if (event->accepted(*remove_)) {
        removeHighlighted();
      } else if (event->accepted(*close_)) {
        window_.close();
      }
    }
  }

 private:
  // Starts at the first row with this owner, ID and type and reads until one of the three changes
  // or no further row comes. If the start cannot be set, the list is left empty.
  void load() {
    rows_.clear();
    // Clearing first keeps values of an earlier row out of the fields that are not set below.
    LIMLIST.clear();
    LL.TableName = owner_;
    LL.LimitID = limitId_;
    LL.LimitType = type_;
    if (LIMLIST.setFrom(LIMLISTFile::KEYLIMIT) == 0)
      while (LIMLIST.next() == 0 && LL.TableName == owner_ && LL.LimitID == limitId_ && LL.LimitType == type_)
        rows_.push_back({LIMLIST.position(), vlt::clip(LL.StringValue.str()), LL.NumericValue});
    list_->setRows(&source_);
  }

  void add() {
    const std::string text = vlt::clip(valueText_.str());
    std::int32_t number = 0;
    if (numbered_) {
      // The whole text must be a positive number that fits 32 bits: "12a" stops before its end,
      // "0" fails the last test and "99999999999" gives a range error.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
      if (text.empty() || error != std::errc() || end != text.data() + text.size() || number <= 0)
        return refuse("Enter a customer number.");
    } else if (text.empty()) {
      return refuse("Enter a value.");
    }
    if (userDefined_) {
      if (fieldNumber_ < 1 || fieldNumber_ > 15) return refuse("The field number runs from 1 to 15.");
      // In a user-defined list NumericValue holds the field number, and the value itself stays in
      // the text.
      number = fieldNumber_;
    }
    // Customers match by number alone. Other rows must match in text and number, so "A" under
    // field 2 and "A" under field 3 can both be listed.
    const bool listed = std::any_of(rows_.begin(), rows_.end(), [&](const LimitRow& row) {
      return numbered_ ? row.number == number : vlt::compareText(row.text, text) == 0 && row.number == number;
    });
    if (listed) return refuse("That value is already in the list.");
    LIMLIST.clear();
    LL.TableName = owner_;
    LL.LimitID = limitId_;
    LL.LimitType = type_;
    LL.StringValue = numbered_ ? std::string() : text;
    LL.NumericValue = number;
    // A failed insert returns before the entry is cleared, so the typed value is still there for
    // another try.
    if (LIMLIST.insert() != 0) {
      ui::Message(vlt::errorText() + " Inserting LIMLIST", window_.title(), ui::Icon::Exclamation);
      return;
    }
    valueText_ = "";
    load();
    list_->select(rows_.size());
  }

  // A selection of 0, or one past the rows, means there is nothing to delete and only beeps.
  void removeHighlighted() {
    const std::size_t row = list_->selection();
    if (row == 0 || row > rows_.size()) return ui::beep();
    // The row is fetched again first because remove() works on the current record; if the fetch
    // fails, nothing is removed.
    if (LIMLIST.reget(rows_[row - 1].position) != 0 || LIMLIST.remove() != 0)
      ui::Message(vlt::errorText() + " Deleting LIMLIST", window_.title(), ui::Icon::Exclamation);
    load();
    // The rows below move up, so deleting row 2 of 5 leaves the highlight on the former row 3.
    list_->select(row);
  }

  void refuse(const std::string& why) {
    ui::Message(why, window_.title(), ui::Icon::Information);
    window_.select(*value_);
  }

  const std::string owner_;
  const std::int32_t limitId_;
  const std::string type_;
  const bool numbered_;
  const bool userDefined_;
  std::vector<LimitRow> rows_;
  LimitRows source_;
  vlt::Text<30> valueText_;
  std::int32_t fieldNumber_ = 1;
  // Declared after the rows, the source and the entry values, so it is destroyed before the data
  // its controls are bound to.
  ui::Window window_;
  ui::List* list_ = nullptr;
  ui::Entry* value_ = nullptr;
  ui::Button* add_ = nullptr;
  ui::Button* remove_ = nullptr;
  ui::Button* close_ = nullptr;
};

void editLimitList(std::string_view owner, std::uint32_t limitId, std::string_view type, bool userDefined) {
  (void)ui::takeRequest();
  if (LIMLIST.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening LIMLIST", userDefined ? "BROWSELIMLISTUD" : "UPDATELIMLIST",
                ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  {
    // The inner block destroys the editor and its window before the response is set, so the
    // completed response is the last thing written.
    LimitListEditor editor(owner, limitId, type, userDefined);
    editor.run();
  }
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace

void UPDATELIMLIST(std::uint32_t limitId, std::string_view listType) {
  editLimitList(kLimitsOwner, limitId, listType, false);
}

void BROWSELIMLISTUD(std::uint32_t limitId, std::string_view listType) {
  editLimitList(kLimitsOwner, limitId, listType, true);
}

void UPDATELIMLIST(std::string_view owner, std::uint32_t limitId, std::string_view listType) {
  editLimitList(owner, limitId, listType, false);
}

void BROWSELIMLISTUD(std::string_view owner, std::uint32_t limitId, std::string_view listType) {
  editLimitList(owner, limitId, listType, true);
}

}  // namespace vltjc
