// Where the takeoff import reads takeoff jobs: storages, the takeoff jobs of
// each, and the item tree of one job (takeoff_export.h).
//
// The takeoff program runs only on another system and cannot be driven from
// here; what it exports can. ExportFolderSource reads an export folder: one
// subfolder per storage (the storage's name is the folder's), one file per
// takeoff job in it (the job's name is the file's name without its
// extension; files whose names start with "." are not jobs). Storages and
// their jobs come in name order. A missing folder, a storage or file that
// cannot be read, and a file that breaks the export's rules are errors that
// name the folder or file.
//
// MemoryTakeoffSource holds takeoff jobs given to it: for tests, and for
// anyone holding a tree already.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/takeoff/takeoff_export.h"
#include "platform/runtime/result.h"

namespace vlt::takeoff {

struct TakeoffJob {
  std::string name;
  std::string location;  // the storage's name
  std::string id;        // the job's identity within its storage

  bool operator==(const TakeoffJob&) const = default;
};

class TakeoffSource {
 public:
  virtual ~TakeoffSource() = default;
  virtual Result<std::vector<std::string>> storages() const = 0;
  virtual Result<std::vector<TakeoffJob>> jobs(std::string_view storage) const = 0;
  virtual Result<TakeoffItem> takeoff(const TakeoffJob& job) const = 0;
};

// Every job of every storage, sorted by name (storage order within a name).
Result<std::vector<TakeoffJob>> allTakeoffJobs(const TakeoffSource& source);

class ExportFolderSource : public TakeoffSource {
 public:
  explicit ExportFolderSource(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& folder() const { return folder_; }

  Result<std::vector<std::string>> storages() const override;
  Result<std::vector<TakeoffJob>> jobs(std::string_view storage) const override;
  Result<TakeoffItem> takeoff(const TakeoffJob& job) const override;

 private:
  std::filesystem::path folder_;
};

class MemoryTakeoffSource : public TakeoffSource {
 public:
  void add(std::string storage, std::string job, TakeoffItem takeoff);

  Result<std::vector<std::string>> storages() const override;
  Result<std::vector<TakeoffJob>> jobs(std::string_view storage) const override;
  Result<TakeoffItem> takeoff(const TakeoffJob& job) const override;

 private:
  struct Stored {
    TakeoffJob job;
    TakeoffItem takeoff;
  };
  std::vector<std::string> storages_;
  std::vector<Stored> jobs_;
};

}  // namespace vlt::takeoff
