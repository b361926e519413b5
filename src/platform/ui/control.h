// Controls: the parts of a window a person sees and works.
//
// Every control has a kind, an id (its place in the window, from 1), a use
// name (`?JobLocator`, `?OK`; by default made from its caption, "&Insert"
// giving "?Insert", a second "?Insert" becoming "?Insert:2", a prompt
// "&Amount:" giving "?Amount:Prompt"; a name the procedure sets wins over a
// made one, which then moves aside to the next free number), a caption text
// and the properties the module sets at run time: hidden, disabled, read-only,
// required mark, tip, font, colours, help topic, alerted keys and the drag ids
// it takes drops from (taken once however often it is asked; refuseDrop
// stops taking one). A control sits in the window or in a group, tab, sheet
// or option; it is visible only when it and everything it sits in are shown
// and, on a tab, when that tab is the sheet's current one; it is enabled only
// when nothing it sits in is disabled.
//
// Controls are made by the window's factories (controls.h) and live as long as
// their window. Setters return the control itself, so set-up reads as a chain:
//   window.button("&Select").hide().setTip("Pick this job");
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"
#include "platform/ui/key.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/style.h"

namespace vlt::ui {

class Window;
class ControlHost;

// Where a new control goes; only the factories make one.
class Placement {
 public:
  Window& window() const { return window_; }
  class Control* parent() const { return parent_; }

 private:
  Placement(Window& window, class Control* parent) : window_(window), parent_(parent) {}
  Window& window_;
  class Control* parent_;
  friend class ControlHost;
  friend class OptionGroup;
  friend class Sheet;
};

class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  int id() const { return id_; }
  Window& window() const { return window_; }
  Control* parent() const { return parent_; }
  const std::string& use() const { return use_; }
  const std::string& text() const { return text_; }

  bool hidden() const { return hidden_; }
  bool disabled() const { return disabled_; }
  bool readOnly() const { return readOnly_; }
  bool required() const { return required_; }
  const std::string& tip() const { return tip_; }
  const std::string& helpTopic() const { return help_; }
  const std::optional<Font>& font() const { return font_; }
  const Colors& colors() const { return colors_; }
  bool alerted(const Key& key) const;
  bool acceptsDrop(std::string_view dragId) const;

  // Shown on the screen: itself and all it sits in shown, its tab current.
  bool visible() const;
  // Can be worked: nothing it sits in is disabled.
  bool enabled() const;
  // Whether the focus can rest on this kind of control.
  virtual bool focusable() const { return false; }

  Control& hide(bool on = true);
  Control& unhide() { return hide(false); }
  Control& disable(bool on = true);
  Control& enable() { return disable(false); }
  Control& setReadOnly(bool on = true);
  Control& setRequired(bool on = true);
  Control& setTip(std::string tip);
  Control& setFont(std::optional<Font> font);
  Control& setColors(Colors colors);
  Control& setHelp(std::string topic);
  Control& alert(Key key);
  Control& acceptDrop(std::string dragId);
  Control& refuseDrop(std::string_view dragId);
  // Throws std::invalid_argument when the procedure already gave the name to
  // another control.
  Control& setUse(std::string use);
  Control& setText(std::string text);

  // Typing into the control: stores the text in its variable, or leaves the
  // variable as it was and says why. Kinds without text refuse.
  virtual Result<void> type(std::string_view text);
  // The plain text a person could edit here (spell check, text case).
  virtual std::optional<std::string> editableText() const { return std::nullopt; }

  // The control as a person sees it.
  virtual void describe(ControlSnapshot& out) const;

 protected:
  Control(Placement where, ControlKind kind, std::string text);
  // Controls placed inside this one show only when it shows them.
  virtual bool showsChildren() const { return visible(); }

 private:
  friend class Window;

  Window& window_;
  Control* parent_;
  ControlKind kind_;
  int id_ = 0;
  std::string use_;
  bool useGiven_ = false;  // set by the procedure, not made from the caption
  std::string text_;
  bool hidden_ = false;
  bool disabled_ = false;
  bool readOnly_ = false;
  bool required_ = false;
  std::string tip_;
  std::string help_;
  std::optional<Font> font_;
  Colors colors_;
  std::vector<Key> alerts_;
  std::vector<std::string> dropIds_;
};

// The setters again, returning the concrete control for chains.
template <class Self>
class ControlOf : public Control {
 public:
  Self& hide(bool on = true) { return self(Control::hide(on)); }
  Self& unhide() { return self(Control::unhide()); }
  Self& disable(bool on = true) { return self(Control::disable(on)); }
  Self& enable() { return self(Control::enable()); }
  Self& setReadOnly(bool on = true) { return self(Control::setReadOnly(on)); }
  Self& setRequired(bool on = true) { return self(Control::setRequired(on)); }
  Self& setTip(std::string tip) { return self(Control::setTip(std::move(tip))); }
  Self& setFont(std::optional<Font> font) { return self(Control::setFont(std::move(font))); }
  Self& setColors(Colors colors) { return self(Control::setColors(colors)); }
  Self& setHelp(std::string topic) { return self(Control::setHelp(std::move(topic))); }
  Self& alert(Key key) { return self(Control::alert(std::move(key))); }
  Self& acceptDrop(std::string dragId) { return self(Control::acceptDrop(std::move(dragId))); }
  Self& refuseDrop(std::string_view dragId) { return self(Control::refuseDrop(dragId)); }
  Self& setUse(std::string use) { return self(Control::setUse(std::move(use))); }
  Self& setText(std::string text) { return self(Control::setText(std::move(text))); }

 protected:
  using Control::Control;

 private:
  static Self& self(Control& c) { return static_cast<Self&>(c); }
};

}  // namespace vlt::ui
