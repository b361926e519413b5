/*
 * Fetches the keys record kept in the calling user's session state.
 */
#include "reports/forms/form_keys.h"

#include "platform/ui/session.h"

namespace vlt::forms {

FormKeys& formKeys() { return ui::thisSession().state<FormKeys>(); }

}  // namespace vlt::forms
