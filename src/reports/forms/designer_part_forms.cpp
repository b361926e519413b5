/*
 * Builds each form control by control to suit the kind of part it is given, then hands it to one
 * shared event loop. The controls are bound straight to fields of a local copy, so what the user
 * types lands in that copy, and the loop reads the same object through a reference when OK is
 * accepted. Items wrap the caller's check first, because alignment and total are chosen as plain
 * numbers and must be moved into the copy before it is checked.
 */
#include "reports/forms/designer_part_forms.h"

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace vlt::forms {

namespace ui = vlt::ui;
using report_builder::Align;
using report_builder::Band;
using report_builder::Item;
using report_builder::ItemKind;
using report_builder::Total;

namespace {

// OK runs the check and, when it passes, ends the form with the edited part.
template <class Part>
std::optional<Part> runPartForm(ui::Window& window, ui::Button& ok, ui::Button& cancel, const Part& edited,
                                const std::function<Result<void>(const Part&)>& check) {
  // Stays empty unless OK passes the check, so Cancel or any other way of closing the window
  // returns nothing and the caller leaves its part as it was.
  std::optional<Part> result;
  while (auto event = window.accept()) {
    if (event->accepted(ok)) {
      // The reference names the variable the controls write to, so each OK checks the values as
      // they stand at that moment.
      if (Result<void> checked = check(edited); !checked) {
        ui::Message(checked.error().message, window.title(), ui::Icon::Exclamation);
        continue;
      }
      result = edited;
      window.close();
    }
    if (event->accepted(cancel)) window.close();
  }
  return result;
}

}  // namespace

std::optional<Item> editReportItem(const Item& item, const std::function<Result<void>(const Item&)>& check) {
  Item edited = item;
  // The drop lists work on int variables. Both start from the item's own values, so a kind that
  // shows no drop list gets the same alignment and total written back.
  int align = static_cast<int>(item.align);
  int total = static_cast<int>(item.total);
  ui::Window window("Report Item");
  window.prompt("Kind:");
  window.string(std::string(report_builder::itemKindName(item.kind))).setUse("?Kind");
  if (item.kind == ItemKind::Text) {
    window.prompt("&Text:");
    window.entry(edited.text, "@s1024").setUse("?Text");
  }
  if (item.kind == ItemKind::Field) {
    window.prompt("&Name:");
    window.entry(edited.name, "@s64").setUse("?Name");
  }
  if (item.kind == ItemKind::Expression) {
    window.prompt("E&xpression:");
    window.entry(edited.expression, "@s1024").setUse("?Expression");
  }
  // Picture, total and "once per" are offered just for the two kinds that print a value; for the
  // others those fields keep what the item came with.
  const bool showsValue = item.kind == ItemKind::Field || item.kind == ItemKind::Expression;
  if (showsValue) {
    window.prompt("&Picture:");
    window.entry(edited.picture, "@s64").setUse("?Picture");
  }
  window.prompt("&X:");
  window.entry(edited.x, "@n6").setUse("?X");
  window.prompt("&Y:");
  window.entry(edited.y, "@n6").setUse("?Y");
  window.prompt("&Width:");
  window.entry(edited.width, "@n6").setUse("?Width");
  window.prompt("&Height:");
  window.entry(edited.height, "@n6").setUse("?Height");
  if (item.kind != ItemKind::Line && item.kind != ItemKind::Box) {
    window.prompt("&Font:");
    window.entry(edited.font.name, "@s64").setUse("?FontName");
    window.prompt("&Size:");
    window.entry(edited.font.size, "@n3").setUse("?FontSize");
    window.check("&Bold", edited.font.bold).setUse("?Bold");
    window.check("&Italic", edited.font.italic).setUse("?Italic");
    window.prompt("&Align:");
    window.dropList(align, {{"Left", "0"}, {"Center", "1"}, {"Right", "2"}}).setUse("?Align");
  }
  if (showsValue) {
    window.prompt("T&otal:");
    window.dropList(total, {{"None", "0"}, {"Sum", "1"}, {"Count", "2"}}).setUse("?Total");
    window.prompt("O&nce per:");
    window.entry(edited.once, "@s1024").setUse("?Once");
  }
  auto& ok = window.button("OK").setDefault();
  auto& cancel = window.button("Cancel");
  // The drop lists store positions; the item keeps them as its own kinds.
  const std::function<Result<void>(const Item&)> withChoices = [&](const Item&) {
    // Written to the copy itself and not to the parameter, before the check runs: the check then
    // sees the choices, and the loop's later copy into the result includes them. The numbers in
    // the lists must match the enumerators, so "Right" stores 2 and becomes the Align of value 2.
    edited.align = static_cast<Align>(align);
    edited.total = static_cast<Total>(total);
    return check(edited);
  };
  return runPartForm(window, ok, cancel, edited, withChoices);
}

std::optional<Band> editReportBand(const Band& band, const std::function<Result<void>(const Band&)>& check) {
  Band edited = band;
  ui::Window window("Report Band");
  window.prompt("Kind:");
  window.string(std::string(report_builder::bandKindName(band.kind))).setUse("?Kind");
  // A band that is no group band gets no key entry, and its key goes back unchanged.
  if (report_builder::isGroupBand(band.kind)) {
    window.prompt("&Group Key:");
    window.entry(edited.key, "@s1024").setUse("?Key");
  }
  window.prompt("&Height:");
  window.entry(edited.height, "@n6").setUse("?Height");
  auto& ok = window.button("OK").setDefault();
  auto& cancel = window.button("Cancel");
  return runPartForm(window, ok, cancel, edited, check);
}

}  // namespace vlt::forms
