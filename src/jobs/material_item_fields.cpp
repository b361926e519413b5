/*
 * Lays out one material row as display fields, two texts without a prompt and then three prompted
 * values.
 */
#include "jobs/material_item_fields.h"

#include <string>
#include <utility>

namespace vltjc {

void addMaterialItemFields(vlt::ui::Group& group, MaterialRow& shown) {
  // The field is taken by reference because the display shows the row's own field, not a copy
  // local to this lambda.
  const auto labelled = [&group](std::string prompt, auto& field, const char* picture, const char* use) {
    group.prompt(std::move(prompt));
    group.display(field, picture).setUse(use);
  };
  group.display(shown.MQITEMSTRING, "@s80").setUse("?MQITEMSTRING");
  group.display(shown.MQVENDORSTRING, "@s80").setUse("?MQVENDORSTRING");
  labelled("Quantity Needed:", shown.MQQUANTITY, "@n-18.2", "?MQQUANTITY");
  labelled("Quantity On Hand:", shown.MQONHAND, "@n-18.2", "?MQONHAND");
  labelled("Unit of Measure:", shown.MQUNIT, "@s8", "?MQUNIT");
}

}  // namespace vltjc
