/*
 * Asks for a file name, turns the collected lines into export rows, writes them and hands the
 * finished file to the desktop. Each step runs after the one before it succeeded.
 */
#include "platform/suite/report_export.h"

#include <vector>

#include "platform/kits/desktop_opener.h"
#include "platform/kits/file_hand_off.h"
#include "platform/report/export_writer.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message.h"

namespace vlt::suite {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCaption = "Export Report";

}  // namespace

Result<std::optional<fs::path>> REPORTEXPORT(std::span<const std::string> rows,
                                                    const report::FormulaCells& formulas) {
  ui::FileRequest request;
  request.title = kCaption;
  request.filter = "Text Files|*.txt|All Files|*.*";
  request.mode = ui::FileRequest::Mode::Save;
  request.makes = FileKind::Export;
  const fs::path folder = DATAPATH();
  // With no data folder known the request carries no starting path.
  if (!folder.empty()) request.initial = folder / "Report Export.txt";
  std::optional<fs::path> file = ui::askFile(request);
  // Cancelling is a success holding an empty optional, so callers must test the optional as well
  // as the error.
  if (!file) return std::optional<fs::path>();

  const std::vector<report::ExportRow> lines = report::exportRows(rows, formulas);
  if (Result<void> written = report::writeExport(*file, lines); !written) {
    ui::Message("The report could not be exported.|" + written.error().message, kCaption, ui::Icon::Exclamation);
    return written.error();
  }
  // The file is already written here, so a failure to open it is told to the user but the path is
  // still returned.
  if (!kits::documentOpened(kits::giveFileToUser(*file)))
    ui::Message("The report was exported to " + file->string() + "|but no program could open the file.", kCaption,
                ui::Icon::Information);
  return file;
}

}  // namespace vlt::suite
