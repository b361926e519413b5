# Writes OUTPUT, a C++ source holding every .form file of SOURCE_DIR as a raw
# string literal, for starterForms() (src/app/demo/starter_forms.h).
# Run as: cmake -DSOURCE_DIR=... -DOUTPUT=... -P EmbedForms.cmake
file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.form)
list(SORT files)
set(table "")
foreach(name ${files})
  file(READ ${SOURCE_DIR}/${name} content)
  string(FIND "${content}" ")VLTFORM\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${name} holds the literal's closing mark )VLTFORM\"")
  endif()
  string(APPEND table "    {\"${name}\", R\"VLTFORM(${content})VLTFORM\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from ${SOURCE_DIR} by cmake/EmbedForms.cmake: edit the files there.
#include \"app/demo/starter_forms.h\"

namespace vltjc::demo {

const std::vector<StarterForm>& starterForms() {
  static const std::vector<StarterForm> forms{
${table}  };
  return forms;
}

}  // namespace vltjc::demo
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
