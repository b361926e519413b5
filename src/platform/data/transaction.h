// A transaction of the calling thread over its company's tables.
//
// begin() waits at most the given time-out for other writers and then gives
// 32 rather than hanging; a second begin() on the same thread while one is
// active gives 56. Every write of the thread between begin() and commit()
// belongs to the transaction. The guard rolls back when it goes out of scope
// without a commit, so a process that stops half-way leaves the tables as
// they were. The files named at construction only document what the
// transaction writes; the first one names the failure in the last error.
#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

namespace vlt::data {

class FileBase;
struct Status;

class Transaction {
 public:
  explicit Transaction(std::chrono::milliseconds timeout = std::chrono::seconds(5),
                       std::initializer_list<const FileBase*> files = {});
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  [[nodiscard]] int begin();
  [[nodiscard]] int commit();
  [[nodiscard]] int rollback();
  bool active() const { return active_; }

 private:
  int finish(int code, const Status& status);

  std::chrono::milliseconds timeout_;
  std::string name_;
  bool active_ = false;
};

}  // namespace vlt::data
