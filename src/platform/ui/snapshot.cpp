/*
 * Resolves control names within a window snapshot and turns snapshots into JSON. The window
 * conversion calls the control conversion for each control, which adds fonts, colours, grids and
 * list rows through the file-local helpers. Nothing here reaches live controls: the functions work
 * on the values passed in and share no state. Several optional values are written only when set,
 * so a reader of the JSON must take a missing key as empty, false or none.
 */
#include "platform/ui/snapshot.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/text.h"

namespace vlt::ui {

std::string_view kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Prompt: return "prompt";
    case ControlKind::String: return "string";
    case ControlKind::Entry: return "entry";
    case ControlKind::Text: return "text";
    case ControlKind::Check: return "check";
    case ControlKind::Option: return "option";
    case ControlKind::Radio: return "radio";
    case ControlKind::DropList: return "droplist";
    case ControlKind::DropCombo: return "dropcombo";
    case ControlKind::List: return "list";
    case ControlKind::Sheet: return "sheet";
    case ControlKind::Tab: return "tab";
    case ControlKind::Group: return "group";
    case ControlKind::Button: return "button";
    case ControlKind::Image: return "image";
    case ControlKind::Progress: return "progress";
    case ControlKind::Spin: return "spin";
    case ControlKind::Region: return "region";
  }
  // Reached only by a value outside the enum. The switch has no default, so compilers can warn
  // when a new kind lacks a name here.
  return "?";
}

std::string trimmed(std::string_view text) { return clip(left(text)); }

// A doubled mark yields one "&" and a single mark is dropped, also at the very end. "A&&&B" gives
// "A&B": the first two make the "&", the third goes.
std::string withoutAccessMarks(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
      continue;
    }
    out += caption[i];
  }
  return out;
}

// The pointer leads into `controls`, so it is good only while this snapshot lives and that vector
// is unchanged.
const ControlSnapshot* WindowSnapshot::byId(int id) const {
  for (const ControlSnapshot& control : controls)
    if (control.id == id) return &control;
  return nullptr;
}

// Use names are tried over all controls first, so a use name wins over another control's caption.
// Hidden and disabled controls are matched too; callers that care must check the flags of what
// they get. The pointer returned leads into this snapshot.
Result<const ControlSnapshot*> WindowSnapshot::find(std::string_view name) const {
  const std::string use = (!name.empty() && name[0] == '?') ? std::string(name) : "?" + std::string(name);
  for (const ControlSnapshot& control : controls)
    if (compareNoCase(control.use, use) == 0) return &control;
  // The name may be written with its access marks ("&Insert") or as read ("Time & Materials").
  const std::string marked = trimmed(withoutAccessMarks(name));
  // Both forms are needed. "&Insert" matches only with its marks removed, while "Time & Materials"
  // would lose its "&" that way and matches only as read.
  const std::string read = trimmed(name);
  const ControlSnapshot* found = nullptr;
  std::string candidates;
  for (const ControlSnapshot& control : controls) {
    const std::string shown = trimmed(withoutAccessMarks(control.text));
    // Controls without a caption are skipped, or a blank name would match them all.
    if (shown.empty() || (compareNoCase(shown, marked) != 0 && compareNoCase(shown, read) != 0)) continue;
    // Added before the test for an earlier match, so the error names both controls. The search
    // stops at the second match, and further ones are not listed.
    candidates += (candidates.empty() ? "" : ", ") + control.use;
    if (found) return fail("\"" + std::string(name) + "\" names several controls of \"" + title + "\": " + candidates);
    found = &control;
  }
  if (!found) return fail("\"" + title + "\" has no control \"" + std::string(name) + "\"");
  return found;
}

namespace {

// An unset colour writes no key.
void putColor(nlohmann::json& out, const char* name, const Color& color) {
  if (color) out[name] = color->hex();
}

// Stays an empty object when no colour is set; callers test for that and leave out their "colors"
// key.
nlohmann::json toJson(const Colors& colors) {
  nlohmann::json out = nlohmann::json::object();
  putColor(out, "text", colors.text);
  putColor(out, "background", colors.background);
  putColor(out, "selectedText", colors.selectedText);
  putColor(out, "selectedBackground", colors.selectedBackground);
  return out;
}

nlohmann::json toJson(const Font& font) {
  nlohmann::json out = {{"face", font.face}, {"size", font.size}, {"weight", font.weight}, {"italic", font.italic}};
  putColor(out, "color", font.color);
  return out;
}

// A list's columns and rows (a drop list's with columns too).
void putColumnsAndRows(nlohmann::json& out, const ControlSnapshot& c) {
  nlohmann::json columns = nlohmann::json::array();
  for (const ColumnSnapshot& column : c.columns) {
    // The alignment goes in as a one-character string because the JSON library stores a plain char
    // as a number.
    nlohmann::json shown = {{"header", column.header}, {"width", column.width}, {"align", std::string(1, column.align)},
                            {"picture", column.picture}, {"iconOnly", column.iconOnly}};
    // Zero means not sorted by this column and writes no key.
    if (column.sorted) shown["sorted"] = column.sorted > 0 ? "ascending" : "descending";
    if (!column.group.empty()) shown["group"] = column.group;
    columns.push_back(std::move(shown));
  }
  out["columns"] = std::move(columns);
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : c.rows) {
    nlohmann::json cells = nlohmann::json::array();
    for (const CellSnapshot& cell : row) {
      nlohmann::json shown = {{"text", cell.text}};
      if (!cell.icon.empty()) shown["icon"] = cell.icon;
      if (nlohmann::json colors = toJson(cell.colors); !colors.empty()) shown["colors"] = colors;
      if (cell.font) shown["font"] = toJson(*cell.font);
      cells.push_back(std::move(shown));
    }
    rows.push_back(std::move(cells));
  }
  out["rows"] = std::move(rows);
}

nlohmann::json toJson(const GridSnapshot& grid) {
  nlohmann::json rows = nlohmann::json::array();
  // Each braced list of name and value pairs becomes one object in the array.
  for (const GridSnapshot::Row& row : grid.rows) rows.push_back({{"heading", row.heading}, {"cells", row.cells}});
  return {{"columns", grid.columns}, {"rows", std::move(rows)}};
}

// The keys in the first list are present for every control, even when empty or false. The rest
// depend on a value being set or on the kind.
nlohmann::json toJson(const ControlSnapshot& c) {
  nlohmann::json out = {{"id", c.id},           {"kind", kindName(c.kind)}, {"use", c.use},
                        {"text", c.text},       {"value", c.value},          {"parent", c.parent},
                        {"visible", c.visible}, {"enabled", c.enabled},      {"readOnly", c.readOnly},
                        {"required", c.required}, {"focused", c.focused}};
  auto putText = [&out](const char* name, const std::string& value) {
    if (!value.empty()) out[name] = value;
  };
  putText("tip", c.tip);
  putText("icon", c.icon);
  putText("help", c.help);
  putText("picture", c.picture);
  putText("error", c.error);
  if (c.font) out["font"] = toJson(*c.font);
  if (nlohmann::json colors = toJson(c.colors); !colors.empty()) out["colors"] = colors;
  if (!c.alerts.empty()) out["alerts"] = c.alerts;
  if (!c.keys.empty()) out["keys"] = c.keys;
  if (!c.drops.empty()) out["drops"] = c.drops;
  if (c.isDefault) out["default"] = true;
  if (c.masked) out["masked"] = true;
  if (c.grid) out["grid"] = toJson(*c.grid);
  // Kinds without a case here, such as Entry or Button, get just the common keys. Because of the
  // default, a new kind with values of its own needs a case added by hand.
  switch (c.kind) {
    case ControlKind::Check: out["checked"] = c.checked; break;
    case ControlKind::Sheet:
      if (c.wizard) out["wizard"] = true;
      // A sheet also needs the selection and choices written below.
      [[fallthrough]];
    case ControlKind::Option:
    case ControlKind::DropList:
    case ControlKind::DropCombo:
      out["selection"] = c.selection;
      out["choices"] = c.choices;
      // A drop list with columns: their headings, and each choice's cells as a row.
      if (!c.columns.empty()) putColumnsAndRows(out, c);
      break;
    case ControlKind::Image:
      out["box"] = {c.box.x, c.box.y, c.box.width, c.box.height};
      // Plain numbers in braces make an array, so readers depend on the order x, y, width, height.
      break;
    case ControlKind::Progress:
    case ControlKind::Spin:
      out["low"] = c.low;
      out["high"] = c.high;
      break;
    case ControlKind::List:
      out["selection"] = c.selection;
      // Unlike a drop list, a list gets "columns" and "rows" even when both are empty.
      putColumnsAndRows(out, c);
      // If rows 41 to 60 of 500 are shown, "before" is 40 and "total" 500.
      if (c.place) out["place"] = {{"before", c.place->before}, {"total", c.place->total}};
      break;
    default: break;
  }
  return out;
}

}  // namespace

nlohmann::json toJson(const WindowSnapshot& window) {
  nlohmann::json out = {{"kind", window.kind},   {"title", window.title}, {"procedure", window.procedure},
                        {"icon", window.icon},   {"modal", window.modal}, {"help", window.help},
                        {"timer", window.timer}, {"width", window.width}, {"height", window.height}, {"focus", window.focus},
                        {"selections", window.selections}, {"heldBy", window.heldBy}, {"serial", window.serial}};
  if (window.font) out["font"] = toJson(*window.font);
  nlohmann::json controls = nlohmann::json::array();
  // Controls stay one flat array in snapshot order; the nesting is told by each one's "parent" id.
  for (const ControlSnapshot& control : window.controls) controls.push_back(toJson(control));
  out["controls"] = std::move(controls);
  return out;
}

nlohmann::json toJson(const std::vector<WindowSnapshot>& windows) {
  // Starting from an array makes no windows come out as [] and not null.
  nlohmann::json out = nlohmann::json::array();
  for (const WindowSnapshot& window : windows) out.push_back(toJson(window));
  return out;
}

}  // namespace vlt::ui
