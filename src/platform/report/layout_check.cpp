#include "platform/report/layout_check.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/report/page_file.h"
#include "platform/report/text_meter.h"

namespace vlt::report {

namespace {

// Two texts closer than this (a hundredth of an inch, under a point) read as
// one word on paper.
constexpr int kMinimumGap = 10;

// Where a run's text is drawn: the renderer aligns the measured text in the
// run's box, and a line is as tall as its font's line. Blanks at either end
// take room but leave no mark, so they touch nothing (an indent that leaves
// room for a caption beside the text's first line).
struct Drawn {
  const TextRun* run = nullptr;
  int width = 0;  // the whole text's, blanks included
  int left = 0, right = 0, top = 0, bottom = 0;
};

Drawn drawnExtent(const Page& page, const TextRun& run) {
  const Font& font = page.fonts[static_cast<std::size_t>(run.font)];
  int width = textWidth(font, run.text);
  int start = run.x;
  if (run.align == Align::Right)
    start += run.width - width;
  else if (run.align == Align::Center)
    start += (run.width - width) / 2;
  std::string_view text = run.text;
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  int left = start + textWidth(font, text.substr(0, first));
  int right = left + textWidth(font, text.substr(first, last + 1 - first));
  return {&run, width, left, right, run.y, run.y + lineHeight(font)};
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

LayoutFinding findingAt(LayoutFinding::Kind kind, const std::string& report, const Page& page, const TextRun& run) {
  return {kind, report, page.number, run.band, run.control, run.text, {}, {}};
}

}  // namespace

std::vector<LayoutFinding> checkPageLayout(const Page& page, const std::string& report) {
  std::vector<LayoutFinding> findings;
  std::vector<Drawn> drawn;
  for (const Item& item : page.items) {
    const auto* run = std::get_if<TextRun>(&item);
    if (!run || blank(run->text) || run->font < 0 || run->font >= static_cast<int>(page.fonts.size())) continue;
    Drawn extent = drawnExtent(page, *run);
    if (run->cut) findings.push_back(findingAt(LayoutFinding::Kind::Cut, report, page, *run));
    if (extent.width > run->width)
      findings.push_back(findingAt(LayoutFinding::Kind::PastBox, report, page, *run));
    drawn.push_back(extent);
  }
  // Neighbours share a band and a line: runs are compared with those that
  // start above their foot, in order of their tops. Rows set a little closer
  // than a full line (whose height holds the leading) stand on lines of their
  // own; texts share a line when they share more than a quarter of one.
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.top < b.top; });
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& a = drawn[i];
    for (std::size_t j = i + 1; j < drawn.size() && drawn[j].top < a.bottom; ++j) {
      const Drawn& b = drawn[j];
      int shared = std::min(a.bottom, b.bottom) - b.top;
      int line = std::min(a.bottom - a.top, b.bottom - b.top);
      if (a.run->band != b.run->band || shared * 4 <= line) continue;
      const Drawn& first = a.left <= b.left ? a : b;
      const Drawn& second = a.left <= b.left ? b : a;
      if (second.left - first.right >= kMinimumGap) continue;
      LayoutFinding finding = findingAt(LayoutFinding::Kind::Overlap, report, page, *first.run);
      finding.neighbour = second.run->control;
      finding.neighbourText = second.run->text;
      findings.push_back(std::move(finding));
    }
  }
  return findings;
}

Result<std::vector<LayoutFinding>> checkLayout(std::span<const std::filesystem::path> pageFiles,
                                               const std::string& report) {
  std::vector<LayoutFinding> findings;
  for (const std::filesystem::path& file : pageFiles) {
    Result<Page> page = readPageFile(file);
    if (!page) return fail(fmt::format("{}: cannot check {}: {}", report, file.string(), page.error().message));
    for (LayoutFinding& finding : checkPageLayout(*page, report)) findings.push_back(std::move(finding));
  }
  return findings;
}

std::string describe(const LayoutFinding& finding) {
  std::string where = fmt::format("{}, page {}, band \"{}\", control \"{}\"", finding.report, finding.page,
                                  finding.band, finding.control);
  switch (finding.kind) {
    case LayoutFinding::Kind::PastBox:
      return fmt::format("{}: \"{}\" is drawn past its box", where, finding.text);
    case LayoutFinding::Kind::Overlap:
      return fmt::format("{}: \"{}\" runs into control \"{}\" (\"{}\")", where, finding.text, finding.neighbour,
                         finding.neighbourText);
    case LayoutFinding::Kind::Cut:
      break;
  }
  return fmt::format("{}: \"{}\" was cut at its box's edge", where, finding.text);
}

}  // namespace vlt::report
