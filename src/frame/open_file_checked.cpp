// Opening a table with recovery: locked, damaged keys; and the end of the
// program where a table is missing, of the wrong layout or unreadable.
#include <algorithm>
#include <chrono>
#include <optional>

#include "frame/frame.h"
#include "platform/data/company.h"
#include "platform/data/file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/halt.h"

namespace vltjc {

namespace {

constexpr int kSharedMode = vlt::data::kReadWrite;  // 66

thread_local int helperReads = 0;  // HelperReads scopes open on the thread
// How long a locked table is given to come free before the second try.
constexpr int kRecoverSeconds = 10;

// A file manager as OpenFileChecked sees it. "Recovering" a locked table is
// letting the next open wait longer for the writer that holds the store.
class FileTable final : public CheckedTable {
 public:
  explicit FileTable(vlt::data::FileBase& file) : file_(file) {}

  std::string fileName() const override { return file_.def().label; }

  int open(int mode) override {
    const int code = file_.open(mode);
    if (restore_) {
      vlt::data::setWriteTimeout(*restore_);
      restore_.reset();
    }
    return code;
  }

  void recover(int seconds) override {
    const std::chrono::milliseconds wait = vlt::data::writeTimeout();
    if (!restore_) restore_ = wait;
    vlt::data::setWriteTimeout(std::max<std::chrono::milliseconds>(wait, std::chrono::seconds(seconds)));
  }

  int buildKeys() override { return file_.buildKeys(); }

 private:
  vlt::data::FileBase& file_;
  std::optional<std::chrono::milliseconds> restore_;
};

}  // namespace

bool OpenFileChecked(CheckedTable& table, int mode, int shared) {
  const int openMode = shared ? kSharedMode : mode;
  int code = table.open(openMode);
  if (helperReads > 0 && code != vlt::err::NoError && code != vlt::err::FileAlreadyOpen)
    throw UnreadableOnHelper(table.fileName() + " could not be opened on a helper thread");
  if (code == vlt::err::FileLocked) {
    table.recover(kRecoverSeconds);
    code = table.open(openMode);
  }
  switch (code) {
    case vlt::err::NoError:
    case vlt::err::FileAlreadyOpen: return true;
    case vlt::err::RebuildKeys:
      ShowWarningText(2, table.fileName());  // ends the program unless the answer is Yes
      if (table.buildKeys() != 0) ShowWarningText(3, table.fileName());
      code = table.open(openMode);
      break;
    case vlt::err::InvalidRecordDeclaration: ShowWarningText(1, table.fileName()); break;
    default: break;
  }
  if (code != vlt::err::NoError && code != vlt::err::FileAlreadyOpen) {
    ShowWarningText(30, table.fileName());
    vlt::halt("Disk Error");
  }
  return true;
}

bool OpenFileRequired(vlt::data::FileBase& file) { return OpenFileChecked(file); }

HelperReads::HelperReads() { ++helperReads; }
HelperReads::~HelperReads() { --helperReads; }

int StopIfUnreadable(int code) {
  switch (code) {
    case vlt::err::FileNotFound:
    case vlt::err::AccessDenied:
    case vlt::err::RebuildKeys:
    case vlt::err::InvalidRecordDeclaration:
    case vlt::err::FileSystem: {
      const std::string table = vlt::errorFile();
      if (helperReads > 0) throw UnreadableOnHelper(table + " could not be read on a helper thread");
      ShowWarningText(30, table);
      vlt::halt("Disk Error");
    }
    default: return code;
  }
}

bool OpenFileChecked(vlt::data::FileBase& file, int mode, int shared) {
  FileTable table(file);
  return OpenFileChecked(table, mode, shared);
}

}  // namespace vltjc
