// A table's record buffer and current record kept while a routine reads
// other records through it, and put back when the keeper ends.
//
// A routine that prints or looks up may need the very buffer a form is
// editing. Putting back only the values would leave another record current,
// so the form's next update would write over that record; the keeper makes
// the kept record current again (read by its position) before the values go
// back into the buffer. A buffer that had no current record gets its values
// back and nothing more.
#pragma once

#include <cstdint>

#include "platform/data/file.h"

namespace vlt::data {

template <class Table>
class KeptBuffer {
 public:
  explicit KeptBuffer(File<Table>& file) : file_(file), kept_(file.record), position_(file.position()) {}
  ~KeptBuffer() {
    // A kept record that is gone leaves no current record; its values still go back.
    if (position_ != 0) (void)file_.reget(position_);
    file_.record = kept_;
  }
  KeptBuffer(const KeptBuffer&) = delete;
  KeptBuffer& operator=(const KeptBuffer&) = delete;

 private:
  File<Table>& file_;
  typename Table::Record kept_;
  std::int64_t position_;
};

}  // namespace vlt::data
