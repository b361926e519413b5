// The chooser of one designed form's layouts, as the suite's menu opens it.
//
// The window, titled with the form's caption, lists the layouts of the
// company's "Forms" folder whose type is the form's (name and file, by file
// name); a file that cannot be read is listed with what is wrong with it.
// "&Print" prints the highlighted layout through the form's procedure (a
// form that prints one record asks for it there), "&Design" opens it in the
// report designer and "&New" starts a new layout of the form's type there;
// the list is read again after each. "Close" closes the window.
#pragma once

#include "app/serve/main_menu.h"

namespace vltjc::serve {

void DesignedForms(const MenuEntry& form);

}  // namespace vltjc::serve
