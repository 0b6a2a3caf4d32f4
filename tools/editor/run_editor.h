#pragma once
// The level editor's frame loop, for a frontend that has opened a window with a current GL
// context: opens the level file, then draws the board and the panel and answers keys and clicks
// until the designer quits.

#include "tools/editor/editor_host.h"

namespace Tools {

// 0 when the editor ran and closed (or wrote its screenshot); 1 when the level file cannot be
// read (the loader's message is in the log) or the screenshot cannot be written.
int RunEditor(const EditorOptions& options, EditorHost& host);

}  // namespace Tools
