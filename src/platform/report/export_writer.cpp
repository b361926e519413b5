/*
 * Turns report rows into tab-separated text and back, and writes the finished rows out. Collected
 * lines carry no sign of which cells are formulas, so appendExportRow records that in a
 * FormulaCells and exportRows applies it again by row and column. The apostrophe that keeps user
 * text from being read as a formula is added late, in exportLine, so collected lines hold the text
 * without it.
 */
#include "platform/report/export_writer.h"

#include <cctype>
#include <stdexcept>

#include "platform/runtime/file.h"

namespace vlt::report {

namespace {

// "-1,234.50", "+7", "12.5%", "(1,234.00)", "$1,000": what a spreadsheet
// reads as a number, never as a formula.
bool plainNumber(std::string_view text) {
  std::size_t i = 0;
  bool parenthesis = i < text.size() && text[i] == '(';
  if (parenthesis) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i < text.size() && text[i] == '$') ++i;
  // Commas count only after a digit and before the decimal point. How many digits stand between
  // them is not checked.
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c)))
      digits = true;
    else if (c == ',' && digits && !point)
      continue;
    else if (c == '.' && !point)
      point = true;
    else
      break;
  }
  if (i < text.size() && text[i] == '%') ++i;
  if (parenthesis) {
    if (i >= text.size() || text[i] != ')') return false;
    ++i;
  }
  // Anything left over refuses the text: in "-5+3" the loop stops at the plus sign, so this is no
  // plain number.
  return digits && i == text.size();
}

std::string oneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

std::string written(const ExportCell& cell) {
  std::string text = oneLine(cell.text);
  // "-1,234.50" is written unchanged, while "-5+3" becomes "'-5+3". Blanks have already replaced
  // tabs and line ends at this point, so the first character tested is the one written.
  if (!cell.formula && !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos &&
      !plainNumber(text))
    text.insert(text.begin(), '\'');
  return text;
}

}  // namespace

ExportCell ExportCell::formulaCell(std::string formula) {
  if (formula.empty() || formula.front() != '=')
    throw std::invalid_argument("a formula cell starts with \"=\": " + formula);
  return {std::move(formula), true};
}

ExportRow ExportRow::fromLine(std::string_view line) {
  ExportRow row;
  // Each tab ends a cell, so empty cells keep their place: "a", two tabs and "b" give three cells,
  // and an empty line gives one empty cell. For the last cell the length runs past the end, and
  // substr cuts it there.
  for (std::size_t start = 0;;) {
    std::size_t tab = line.find('\t', start);
    row.cells.push_back({std::string(line.substr(start, tab - start)), false});
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return row;
}

void appendExportRow(std::vector<std::string>& lines, FormulaCells& formulas, const ExportRow& row) {
  std::string line;
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    if (i) line += '\t';
    line += oneLine(row.cells[i].text);
    // The line is not yet appended, so lines.size() is the index it will get: after three
    // collected lines the mark goes to row 3.
    if (row.cells[i].formula) formulas.mark(lines.size(), i);
  }
  lines.push_back(std::move(line));
}

// Marks count from the first collected line, so `lines` must start there too. A span that begins
// later would turn the wrong cells into formulas.
std::vector<ExportRow> exportRows(std::span<const std::string> lines, const FormulaCells& formulas) {
  std::vector<ExportRow> rows;
  rows.reserve(lines.size());
  for (std::size_t r = 0; r < lines.size(); ++r) {
    ExportRow row = ExportRow::fromLine(lines[r]);
    if (!formulas.empty())
      for (std::size_t c = 0; c < row.cells.size(); ++c)
        if (formulas.has(r, c)) row.cells[c] = ExportCell::formulaCell(std::move(row.cells[c].text));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string exportLine(const ExportRow& row) {
  std::string line;
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    if (i) line += '\t';
    line += written(row.cells[i]);
  }
  return line;
}

// The whole text is built in memory before the target is touched. No rows give an empty file.
Result<void> writeExport(const std::filesystem::path& file, std::span<const ExportRow> rows) {
  std::string content;
  for (const ExportRow& row : rows) {
    content += exportLine(row);
    content += "\r\n";
  }
  return vlt::replaceFile(file, content, vlt::personsFileMode());
}

}  // namespace vlt::report
