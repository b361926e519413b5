// The page's files (HTML, CSS, JavaScript modules), built into the program
// from the folder web/ beside this header: nothing is fetched at run time.
#pragma once

#include <string_view>

namespace vltjc::serve {

struct WebAsset {
  std::string_view path;  // "/app.js"
  std::string_view type;  // its Content-Type
  std::string_view body;
};

// The file served at `path`; nullptr for none. "/" is "/index.html",
// "/favicon.ico" the page's icon.
const WebAsset* findWebAsset(std::string_view path);

}  // namespace vltjc::serve
