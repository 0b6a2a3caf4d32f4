#pragma once
// The game's content as the page downloaded it (edgefall.data, fetched by index.html while the
// game's code compiles), handed to the game's file reads (engine/content_pack.h).

#include <string>

namespace Web {

// Takes the page's content and installs it; false, with why in `error`, when the page has none
// or it is not a content pack.
bool InstallPageContent(std::string& error);

}  // namespace Web
