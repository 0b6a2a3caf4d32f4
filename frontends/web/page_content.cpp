#include "frontends/web/page_content.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <utility>

#include "engine/content_pack.h"

namespace Web {
namespace {

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, PageContentSize, (), {
    return Module.content ? Module.content.byteLength : -1;
});
// Copies the page's content into the game's memory at `into` and lets the page's copy go.
EM_JS(void, TakePageContent, (char* into), {
    HEAPU8.set(new Uint8Array(Module.content), into);
    Module.content = null;
});
// clang-format on

}  // namespace

bool InstallPageContent(std::string& error) {
    const int size = PageContentSize();
    if (size < 0) {
        error = "the page did not download edgefall.data";
        return false;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    TakePageContent(bytes.data());
    std::optional<Engine::ContentPack> pack = Engine::ContentPack::Parse(bytes, error);
    if (!pack) {
        error = "edgefall.data " + error;
        return false;
    }
    Engine::ContentPack::Install(std::make_unique<const Engine::ContentPack>(std::move(*pack)));
    return true;
}

}  // namespace Web
