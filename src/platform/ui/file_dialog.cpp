/*
 * Runs a modal loop that turns typed names into admitted paths. askFiles() splits the entry's text
 * with chosenFiles(), passes each path through admitFile() and, for a save of a stated kind, asks
 * mayReplace() before it closes the dialog. Each failed step empties the list and goes round
 * again, so a filled result has passed them all. askFile() reduces that result to one path.
 */
#include "platform/ui/file_dialog.h"

#include <cctype>
#include <optional>
#include <string>
#include <system_error>

#include "platform/runtime/file_boundary.h"
#include "platform/ui/bar_list.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/window.h"

namespace vlt::ui {

namespace {

// With folder "/data", "a.txt| b.txt" gives /data/a.txt and /data/b.txt, while "sub/c.txt" stays
// as typed because it has a parent path. Blank items are dropped, repeated names kept.
std::vector<std::filesystem::path> chosenFiles(const std::string& names, const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (std::string_view listed : barItems(names)) {
    const std::string name = trimmed(listed);
    if (name.empty()) continue;
    std::filesystem::path path(name);
    out.push_back(path.has_parent_path() || folder.empty() ? path : folder / path);
  }
  return out;
}

// A file that is there already is replaced only when the person says so.
bool mayReplace(const std::filesystem::path& file, const std::string& title) {
  std::error_code error;
  // Only a sure "not there" skips the question; when the lookup itself fails, the person is asked.
  if (!std::filesystem::exists(file, error) && !error) return true;
  return Message("\"" + file.filename().string() + "\" already exists.|Do you want to replace it?", title,
                 Icon::Question, button::Yes | button::No, button::No) == button::Yes;
}

}  // namespace

std::vector<std::filesystem::path> askFiles(const FileRequest& request) {
  if (UserSession* session = currentSession(); session && session->unattended()) return {};
  // An initial "/out/report.pdf" gives folder "/out" and name "report.pdf"; an existing folder
  // "/out" leaves the name empty.
  const bool initialIsFolder = request.initial.empty() || std::filesystem::is_directory(request.initial);
  const std::filesystem::path folder = initialIsFolder ? request.initial : request.initial.parent_path();
  std::string names = initialIsFolder ? std::string() : request.initial.filename().string();

  Window dialog{request.title};
  dialog.setKind("file");
  dialog.string(request.filter).setUse("?Filter");
  dialog.string(folder.string()).setUse("?Folder");
  // Several names to open go in one entry: the prompt says how.
  dialog.prompt(request.mode == FileRequest::Mode::OpenMany ? "File &names (several separated by |):" : "File &name:");
  Entry& name = dialog.entry(names).setUse("?FileName");
  Button& take = dialog.button(request.mode == FileRequest::Mode::Save ? "&Save" : "&Open").setDefault();
  Button& cancel = dialog.button("Cancel");
  dialog.select(name);

  std::vector<std::filesystem::path> chosen;
  while (auto event = dialog.accept()) {
    if (event->accepted(cancel)) dialog.close();
    if (!event->accepted(take)) continue;
    chosen = chosenFiles(names, folder);
    // Several names where one is wanted count as none, so they beep below.
    if (request.mode != FileRequest::Mode::OpenMany && chosen.size() > 1) chosen.clear();
    if (chosen.empty()) {
      beep();
      continue;
    }
    // Every name passes the session's file boundary; a refused one is told
    // and the dialog stays for another.
    const FileAccess access = request.mode == FileRequest::Mode::Save ? FileAccess::Write : FileAccess::Read;
    std::optional<std::string> refusal;
    for (std::filesystem::path& file : chosen) {
      Result<std::filesystem::path> admitted =
          request.mode == FileRequest::Mode::Save && request.makes ? admitFile(file, *request.makes)
                                                                   : admitFile(file, access);
      if (!admitted) {
        refusal = admitted.error().message;
        break;
      }
      // The admitted path replaces the typed one, so mayReplace() and the caller see the same
      // file.
      file = std::move(admitted).value();
    }
    if (refusal) {
      refusal->front() = static_cast<char>(std::toupper(static_cast<unsigned char>(refusal->front())));
      Message(*refusal, request.title, Icon::Exclamation);
      // One refused name drops the whole choice, including names admitted before it.
      chosen.clear();
      continue;
    }
    if (request.mode == FileRequest::Mode::Save && request.makes && !mayReplace(chosen.front(), request.title)) {
      chosen.clear();
      continue;
    }
    dialog.close();
  }
  return chosen;
}

std::optional<std::filesystem::path> askFile(const FileRequest& request) {
  std::vector<std::filesystem::path> chosen = askFiles(request);
  if (chosen.empty()) return std::nullopt;
  return chosen.front();
}

}  // namespace vlt::ui
