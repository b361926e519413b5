/*
 * Converts a stored colour to text for an entry field and back, inside a modal accept loop. The
 * field edits a local text, and DecimalVariable changes when OK accepts a valid colour or when No
 * Color is pressed, so leaving the window any other way keeps the old value.
 */
#include "platform/suite/readability_bars.h"

#include "platform/runtime/color.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace vlt::suite {

std::string colorDigits(std::int32_t color) {
  if (color < 1) return {};
  return Rgb::fromWindows(static_cast<std::uint32_t>(color)).hex();
}

std::optional<std::int32_t> colorFromDigits(std::string_view digits) {
  Rgb rgb;
  if (!Rgb::fromHex(digits, rgb)) return std::nullopt;
  // Red goes in the low byte, so "#ff8000" gives 255 + 128 * 256 + 0 = 33023, not the number its
  // digits would read as.
  return static_cast<std::int32_t>(rgb.red | (rgb.green << 8) | (rgb.blue << 16));
}

void READABILITYBARS() {
  std::string digits = colorDigits(static_cast<std::int32_t>(DecimalVariable().value().toInt64()));
  ui::Window window("Readability Bar Color");
  window.setProcedure("READABILITYBARS");
  window.prompt("Color (#rrggbb):");
  ui::Entry& entry = window.entry(digits, "@s7").setUse("?Color");
  ui::Button& ok = window.button("&OK").setUse("?OK");
  ok.setDefault();
  ui::Button& none = window.button("No Color").setUse("?NoColor");
  ui::Button& cancel = window.button("&Cancel").setUse("?Cancel");
  while (auto event = window.accept()) {
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == &ok) {
      const std::optional<std::int32_t> color = colorFromDigits(clip(digits));
      if (!color) {
        ui::Message("Type the color as # and six hexadecimal digits, such as #d7ffd7.", "Readability Bar Color",
                    ui::Icon::Exclamation);
        window.select(entry);
        // The window stays open with the refused text still in the field, and DecimalVariable is
        // untouched.
        continue;
      }
      DecimalVariable() = Decimal(*color);
      window.close();
    } else if (event->control == &none) {
      DecimalVariable() = Decimal(0);
      window.close();
    } else if (event->control == &cancel) {
      window.close();
    }
  }
}

}  // namespace vlt::suite
