/*
 * Keeps the properties common to all controls and answers the questions about them that depend on
 * where a control sits. Being visible or enabled is worked out through the chain of parents at
 * each call rather than stored, so a change to a container reaches the controls inside it at once.
 * The setters store a value and hand back the control, and describe() copies the state into a
 * snapshot that concrete kinds then add to.
 */
#include "platform/ui/control.h"

#include <stdexcept>

#include "platform/ui/window.h"

namespace vlt::ui {

Control::Control(Placement where, ControlKind kind, std::string text)
    : window_(where.window()), parent_(where.parent()), kind_(kind), text_(std::move(text)) {}

bool Control::alerted(const Key& key) const {
  for (const Key& k : alerts_)
    if (k == key) return true;
  return false;
}

bool Control::acceptsDrop(std::string_view dragId) const {
  for (const std::string& id : dropIds_)
    if (id == dragId) return true;
  return false;
}

// The parent is asked showsChildren(), not visible(), so a container that is itself on the screen
// can still keep its children off it.
bool Control::visible() const { return !hidden_ && (!parent_ || parent_->showsChildren()); }

bool Control::enabled() const { return !disabled_ && (!parent_ || parent_->enabled()); }

Control& Control::hide(bool on) {
  hidden_ = on;
  return *this;
}

Control& Control::disable(bool on) {
  disabled_ = on;
  return *this;
}

Control& Control::setReadOnly(bool on) {
  readOnly_ = on;
  return *this;
}

Control& Control::setRequired(bool on) {
  required_ = on;
  return *this;
}

Control& Control::setTip(std::string tip) {
  tip_ = std::move(tip);
  return *this;
}

Control& Control::setFont(std::optional<Font> font) {
  font_ = std::move(font);
  return *this;
}

Control& Control::setColors(Colors colors) {
  colors_ = colors;
  return *this;
}

Control& Control::setHelp(std::string topic) {
  help_ = std::move(topic);
  return *this;
}

Control& Control::alert(Key key) {
  if (!alerted(key)) alerts_.push_back(std::move(key));
  return *this;
}

Control& Control::acceptDrop(std::string dragId) {
  if (!acceptsDrop(dragId)) dropIds_.push_back(std::move(dragId));
  return *this;
}

Control& Control::refuseDrop(std::string_view dragId) {
  std::erase(dropIds_, dragId);
  return *this;
}

Control& Control::setUse(std::string use) {
  if (use.empty() || use[0] != '?') use.insert(use.begin(), '?');
  // Claimed before use_ changes, so when claimUse throws because the name is taken, the control
  // keeps the name it had. "OK" is claimed as "?OK".
  window_.claimUse(use, *this);
  use_ = std::move(use);
  useGiven_ = true;
  return *this;
}

Control& Control::setText(std::string text) {
  text_ = std::move(text);
  return *this;
}

Result<void> Control::type(std::string_view) {
  return fail(use_ + " is a " + std::string(kindName(kind_)) + ": nothing can be typed into it");
}

void Control::describe(ControlSnapshot& out) const {
  out.id = id_;
  out.kind = kind_;
  out.use = use_;
  out.text = text_;
  // Ids start at 1, so 0 can stand for no parent.
  out.parent = parent_ ? parent_->id() : 0;
  out.visible = visible();
  out.enabled = enabled();
  out.readOnly = readOnly_;
  out.required = required_;
  out.focused = window_.focused() == this;
  out.tip = tip_;
  out.help = help_;
  out.font = font_;
  out.colors = colors_;
  for (const Key& key : alerts_) out.alerts.push_back(key.name());
  out.drops = dropIds_;
}

}  // namespace vlt::ui
