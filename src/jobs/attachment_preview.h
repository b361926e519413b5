// The job form's preview of an attachment: which picture shows, and where.
//
// A picture file shows itself when it exists and its header gives a size;
// other kinds show their type's icon ("PDF" "~pdf.gif", "DOC"
// "~worddoc.gif", "XL" "~xldoc.gif", "PPT" "~ppdoc.gif", "TXT"
// "~textfile.gif", "WebPage" "~web.gif", "Other" "~OtherFile.gif", each
// 32 by 32 units). When the attached file is gone, the copy the company's
// attachment store keeps shows in its place; a picture that cannot be read
// shows "~nophoto.gif".
//
// fitPreview scales the picture into the preview area: never enlarged, its
// proportions kept, first to the available height (the area's height plus
// what the window has grown since it opened), then to the area's width;
// then centred in the area. Sizes are whole units (rounded).
#pragma once

#include <string>

#include "platform/data/tables/sys.h"
#include "platform/runtime/picture_size.h"
#include "platform/ui/snapshot.h"

namespace vltjc {

struct PreviewPicture {
  std::string file;
  vlt::PictureSize size;
};
PreviewPicture previewPicture(const vlt::tables::ImagesRecord& attachment);

vlt::ui::Box fitPreview(vlt::PictureSize natural, const vlt::ui::Box& area, int windowHeight, int openingWindowHeight);

}  // namespace vltjc
