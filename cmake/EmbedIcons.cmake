# Writes OUTPUT, a C++ source holding every PNG of SOURCE_DIR as bytes, for
# iconResource (src/platform/ui/icon_resources.h).
# Run as: cmake -DSOURCE_DIR=... -DOUTPUT=... -P EmbedIcons.cmake
file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.png)
list(SORT files)
set(arrays "")
set(table "")
set(index 0)
foreach(name ${files})
  file(READ ${SOURCE_DIR}/${name} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "\\.png$" "" stem "${name}")
  string(APPEND arrays "const char kIcon${index}[] = {${bytes}};\n")
  string(APPEND table "    {\"${stem}\", std::string_view(kIcon${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from ${SOURCE_DIR} by cmake/EmbedIcons.cmake: edit the pictures there.
#include \"platform/ui/icon_resources.h\"

namespace vlt::ui {

namespace {
${arrays}}  // namespace

const std::vector<IconResource>& iconResources() {
  static const std::vector<IconResource> table{
${table}  };
  return table;
}

}  // namespace vlt::ui
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
