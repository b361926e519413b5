// A report form's layout: what a user designs and keeps in a ".form" file.
// LAYOUT.md beside this header describes the file; this is its model, with
// the reader that checks a file and the writer that makes one.
//
// Positions and sizes are in thousandths of an inch from the band's top-left
// corner inside the margins. The reader refuses anything malformed, naming
// the place ("bands[2].items[0].x: ..."), so a damaged or hand-edited file
// never opens half-read. Expressions are kept as text here; they are checked
// against a form's bound names by whoever runs or designs the layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"

namespace vlt::report_builder {

inline constexpr std::size_t kMaxReportTypeLength = 32;
inline constexpr std::size_t kMaxReportNameLength = 64;
inline constexpr std::size_t kMaxFilterLength = 1024;  // filter, order, group key, item expression
inline constexpr int kMaxMeasure = 100000;             // 100 inches
inline constexpr int kMaxCopies = 999;
inline constexpr int kLayoutFormat = 1;

enum class Paper { Letter, Legal, A4 };
enum class Orientation { Portrait, Landscape };
enum class BandKind { PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
enum class ItemKind { Text, Field, Expression, Line, Box };
enum class Align { Left, Center, Right };
enum class Total { None, Sum, Count };

struct Font {
  std::string name = "Arial";
  int size = 10;  // points
  bool bold = false;
  bool italic = false;
  friend bool operator==(const Font&, const Font&) = default;
};

struct Item {
  ItemKind kind = ItemKind::Text;
  int x = 0, y = 0, width = 1000, height = 200;
  // Each kind fills only its own members; the others stay empty.
  std::string text{};        // Text: the words printed
  std::string name{};        // Field: the bound name
  std::string expression{};  // Expression: what is worked out
  std::string picture{};     // Field and Expression: how the value shows
  Font font{};
  Align align = Align::Left;
  // Field and Expression in a group footer or the summary: the sum or count
  // of the values of the group's (or the report's) detail rows.
  Total total = Total::None;
  // With a total: a group key. The total then takes the value once for each
  // group that key makes (on the group's first row) instead of on every row,
  // so a job's contract repeated on each of its notes counts once.
  std::string once{};
  friend bool operator==(const Item&, const Item&) = default;
};

struct Band {
  BandKind kind = BandKind::Detail;
  std::string key{};  // group bands: the expression whose change starts a new group
  int height = 250;
  std::vector<Item> items{};
  friend bool operator==(const Band&, const Band&) = default;
};

struct Margins {
  int left = 500, top = 500, right = 500, bottom = 500;
  friend bool operator==(const Margins&, const Margins&) = default;
};

struct Layout {
  std::string type{};  // the form's report type
  std::string name{};
  std::string filter{};
  std::string order{};
  int copies = 1;
  Paper paper = Paper::Letter;
  Orientation orientation = Orientation::Portrait;
  Margins margins{};
  std::vector<Band> bands{};
  friend bool operator==(const Layout&, const Layout&) = default;
};

Result<Layout> readLayout(std::string_view text);
std::string writeLayout(const Layout& layout);

// The names used in the file and shown by the designer.
std::string_view bandKindName(BandKind kind);
std::string_view itemKindName(ItemKind kind);
bool isGroupBand(BandKind kind);

}  // namespace vlt::report_builder
