#pragma once
// The level editor in the desktop window: `edgefall --edit FILE`.

#include "frontends/desktop/desktop_options.h"
#include "frontends/desktop/desktop_window.h"

namespace Desktop {

// Runs the editor on options.editFile until the designer quits; the exit code of the binary.
int RunDesktopEditor(const DesktopOptions& options, DesktopWindow& window);

}  // namespace Desktop
