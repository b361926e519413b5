// Snapshots: what a window shows, as plain values.
//
// The user session's thread describes its open windows after each round of
// events, when it waits for the next one; the driver (and through it a test or
// a browser) reads only these copies, never the live controls, so nothing on
// the driver's side touches the procedure's variables or record buffers.
//
// A control snapshot carries the states a person can see: its text as shown
// (a bound value formatted through its picture, blanks around it removed), the
// variable's plain value, whether it is visible (itself and everything it sits
// in shown, and on the current tab) and enabled, the entry error of a refused
// typing, and what its kind adds: list columns and rows, the selected row, tab
// or choice, drop-list choices, a check's state, a range.
//
// toJson gives the same as JSON, for the browser front end and for dumps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/result.h"
#include "platform/ui/style.h"

namespace vlt::ui {

enum class ControlKind {
  Prompt, String, Entry, Text, Check, Option, Radio, DropList, DropCombo, List,
  Sheet, Tab, Group, Button, Image, Progress, Spin, Region
};
std::string_view kindName(ControlKind kind);

struct CellSnapshot {
  std::string text;
  std::string icon;
  Colors colors;
  std::optional<Font> font;
};

struct ColumnSnapshot {
  std::string header;
  int width = 0;
  char align = 'L';  // 'L', 'R' or 'C'
  std::string picture;
  bool iconOnly = false;
  int sorted = 0;  // 1: the rows are sorted by this column, ascending; -1 descending
  std::string group;  // the heading over a run of columns; empty for none
};

// A place and size in dialog units.
struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// A group drawn as a grid: the heading over each column, and rows of a
// heading and one control per column, each named by its id (0: nothing there).
struct GridSnapshot {
  struct Row {
    int heading = 0;
    std::vector<int> cells;
  };
  std::vector<int> columns;
  std::vector<Row> rows;
};

// Where a list's shown rows stand among all its rows: how many come before
// the first one shown, and how many there are.
struct ListPlace {
  std::int64_t before = 0;
  std::int64_t total = 0;
  friend bool operator==(const ListPlace&, const ListPlace&) = default;
};

struct ControlSnapshot {
  int id = 0;
  ControlKind kind = ControlKind::Prompt;
  std::string use;
  std::string text;
  std::string value;
  int parent = 0;  // id of the group, tab, sheet or option it sits in; 0 for the window
  bool visible = true;
  bool enabled = true;
  bool readOnly = false;
  bool required = false;
  bool focused = false;
  bool isDefault = false;  // the button Enter presses
  bool masked = false;     // a password entry: text and value are only "*"s
  std::string tip;
  std::string icon;
  std::string help;
  std::string picture;
  std::string error;
  std::optional<Font> font;
  Colors colors;
  std::vector<std::string> alerts;
  std::vector<std::string> keys;   // keys that press this button
  std::vector<std::string> drops;  // drag ids it takes drops from
  bool checked = false;
  bool wizard = false;  // a sheet without tab headers
  int selection = 0;  // list row, tab, drop-list choice, radio: 1-based, 0 for none
  std::vector<std::string> choices;
  std::vector<ColumnSnapshot> columns;
  std::vector<std::vector<CellSnapshot>> rows;
  std::optional<ListPlace> place;  // a list's; none when its rows cannot say
  int low = 0;
  int high = 0;
  Box box;  // an image's place and size
  std::optional<GridSnapshot> grid;  // a group's layout as a grid
};

struct WindowSnapshot {
  std::string kind;  // "window", "message", "menu", "file"
  std::string title;
  std::string procedure;
  std::string icon;
  bool modal = true;
  std::optional<Font> font;
  std::string help;
  int timer = 0;
  int width = 0;  // dialog units
  int height = 0;
  int focus = 0;
  // How often the procedure has moved the focus itself (SELECT): a front end
  // whose person moves the focus follows `focus` only when this changes.
  int selections = 0;
  // The field that held the last OK press back (a form refused to save and
  // stopped there); 0 once the person does anything else.
  int heldBy = 0;
  // Each window of the program has its own: a window that takes the place
  // of another of the same procedure is still another window.
  std::uint64_t serial = 0;
  std::vector<ControlSnapshot> controls;

  // A control by use name ("?OK", or "OK" for "?OK") or, failing that, by its
  // text without access-key marks ("Insert" or "&Insert"); case does not
  // matter. An error when no control or several fit the name.
  Result<const ControlSnapshot*> find(std::string_view name) const;
  // The control with that id; nullptr for none (0: the window itself).
  const ControlSnapshot* byId(int id) const;
};

// Without the blanks around it: how snapshots show a formatted value.
std::string trimmed(std::string_view text);
// Caption text without access-key marks: "&Insert" → "Insert", "Time && Materials" → "Time & Materials".
std::string withoutAccessMarks(std::string_view caption);

nlohmann::json toJson(const WindowSnapshot& window);
nlohmann::json toJson(const std::vector<WindowSnapshot>& windows);

}  // namespace vlt::ui
