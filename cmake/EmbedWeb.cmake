# Writes OUTPUT, a C++ source holding every file of SOURCE_DIR as a raw
# string literal, for findWebAsset (src/app/serve/web_assets.h).
# Run as: cmake -DSOURCE_DIR=... -DOUTPUT=... -P EmbedWeb.cmake
file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.html ${SOURCE_DIR}/*.css ${SOURCE_DIR}/*.js ${SOURCE_DIR}/*.svg)
list(SORT files)
set(table "")
foreach(name ${files})
  file(READ ${SOURCE_DIR}/${name} content)
  string(FIND "${content}" ")VLTWEB\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${name} holds the literal's closing mark )VLTWEB\"")
  endif()
  if(name MATCHES "\\.html$")
    set(type "text/html; charset=utf-8")
  elseif(name MATCHES "\\.css$")
    set(type "text/css; charset=utf-8")
  elseif(name MATCHES "\\.svg$")
    set(type "image/svg+xml")
  else()
    set(type "text/javascript; charset=utf-8")
  endif()
  string(APPEND table "    {\"/${name}\", \"${type}\", R\"VLTWEB(${content})VLTWEB\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from ${SOURCE_DIR} by cmake/EmbedWeb.cmake: edit the files there.
#include \"app/serve/web_assets.h\"

namespace vltjc::serve {

namespace {
const WebAsset kAssets[] = {
${table}};
}  // namespace

const WebAsset* findWebAsset(std::string_view path) {
  if (path == \"/\") path = \"/index.html\";
  if (path == \"/favicon.ico\") path = \"/favicon.svg\";  // asked for by browsers that skip the page's link
  for (const WebAsset& asset : kAssets)
    if (asset.path == path) return &asset;
  return nullptr;
}

}  // namespace vltjc::serve
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
