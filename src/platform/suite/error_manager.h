// The error manager: the class library's object through which each window
// and report names the procedure it runs, and through which a table's
// failure reaches the code that reports it.
//
// Procedure names are kept per thread. A procedure registers its name when it
// starts and clears it when it ends; a nested procedure's name hides its
// caller's until it ends, and one user's thread never sees another's names.
//
// Table failures are not copied into the manager. Every file manager leaves
// its failure as the calling thread's last error (code, text, the driver's
// own code and message, and the table's name); lastTableError() reads it
// from there together with the procedure's name. Every table's errors thus
// reach whichever manager the caller holds, on the thread they happened on,
// without each of the thread's file managers keeping a pointer to it.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vlt::suite {

struct TableError {
  int code = 0;
  std::string text;
  std::string driverCode;     // code 90 only
  std::string driverMessage;  // code 90 only
  std::string file;           // the table (or alias) the failure concerns
  std::string procedure;      // the procedure that ran on the thread
};

class ErrorManager {
 public:
  ErrorManager() = default;
  ErrorManager(const ErrorManager&) = delete;
  ErrorManager& operator=(const ErrorManager&) = delete;

  void setProcedureName(std::string name);
  // Ends the innermost name of the calling thread; its caller's shows again.
  void clearProcedureName();
  // The calling thread's running procedure, "" when none.
  std::string procedureName() const;

  TableError lastTableError() const;

 private:
  mutable std::mutex lock_;
  std::unordered_map<std::thread::id, std::vector<std::string>> names_;
};

}  // namespace vlt::suite
