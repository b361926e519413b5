// Reading a table record by record, as every scan of the engine does.
//
// walkFrom positions on the buffer's values of the key (the caller fills the
// key's fields first) and hands each following record to `each` while
// `belongs` says it is still one of those asked for; walkFileOrder does the
// same over the whole table in record order. A walk stops at its first
// error, the end of the table included: a table that cannot be read
// contributes nothing, and what was gathered before stands. Another file
// may be read inside `each`; the same file only by fetch, which does not
// move the walk.
#pragma once

namespace vltjc {

template <class File, class Key, class Belongs, class Each>
void walkFrom(File& file, Key key, Belongs belongs, Each each) {
  if (file.setFrom(key) != 0) return;
  while (file.next() == 0 && belongs()) each();
}

template <class File, class Each>
void walkFileOrder(File& file, Each each) {
  if (file.setFileOrder() != 0) return;
  while (file.next() == 0) each();
}

}  // namespace vltjc
