// Reading a table record by record, as every scan of the engine does.
//
// walkFrom positions on the buffer's values of the key (the caller fills the
// key's fields first) and hands each following record to `each` while
// `belongs` says it is still one of those asked for; walkFileOrder does the
// same over the whole table in record order. A walk ends at the end of its
// records, and finds nothing in a table that was not opened (its opening
// reported that); a table that cannot be read ends the program
// (StopIfUnreadable), for a figure made from part of it would pass for the
// whole. Another file
// may be read inside `each`; the same file only by fetch, which does not
// move the walk.
#pragma once

#include "frame/frame.h"

namespace vltjc {

template <class File, class Key, class Belongs, class Each>
void walkFrom(File& file, Key key, Belongs belongs, Each each) {
  if (StopIfUnreadable(file.setFrom(key)) != 0) return;
  while (StopIfUnreadable(file.next()) == 0 && belongs()) each();
}

// The same over a view (vlt::data::View): walkViewFrom from the buffers'
// values of the view's order, walkView through the whole of its ranges.
template <class View, class Belongs, class Each>
void walkViewFrom(View& view, Belongs belongs, Each each) {
  if (StopIfUnreadable(view.setFrom()) != 0) return;
  while (StopIfUnreadable(view.next()) == 0 && belongs()) each();
}

template <class View, class Each>
void walkView(View& view, Each each) {
  if (StopIfUnreadable(view.set()) != 0) return;
  while (StopIfUnreadable(view.next()) == 0) each();
}

template <class File, class Each>
void walkFileOrder(File& file, Each each) {
  if (file.setFileOrder() != 0) return;
  while (StopIfUnreadable(file.next()) == 0) each();
}

}  // namespace vltjc
