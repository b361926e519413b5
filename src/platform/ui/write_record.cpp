/*
 * Carries out one insert, update or delete, raises the warning that fits a failing code and hands
 * that code back, so the caller can tell success (0) from failure.
 */
#include "platform/ui/write_record.h"

#include "platform/runtime/error.h"
#include "platform/ui/warnings.h"

namespace vlt::ui {

int writeRecord(data::FileBase& file, bool insert, const std::function<std::string()>& duplicated) {
  const int code = insert ? file.insert() : file.update();
  switch (code) {
    case err::NoError:
      break;
    case err::DuplicateKey: {
      // An empty `duplicated` gives a warning with a blank key name; calling it unchecked would
      // throw std::bad_function_call.
      const std::string key = duplicated ? duplicated() : std::string();
      vlt::setError(code, file.name());  // the look-up read the table again
      raiseWarning(warning::DuplicateKey, key);
      break;
    }
    case err::RecordChanged:
      raiseWarning(warning::ChangedByAnotherStation);
      break;
    default:
      raiseWarning(insert ? warning::InsertError : warning::UpdateOperationError, file.name());
      break;
  }
  return code;
}

int deleteRecord(data::FileBase& file) {
  const int code = file.remove();
  if (code) raiseWarning(warning::DeleteOperationError, file.name());
  return code;
}

}  // namespace vlt::ui
