// The headless game: the real game scene without a window, at a fixed frame delta, for tools,
// bots and whole-game tests. See headless_options.h for the command line.

#include <iostream>
#include <string_view>
#include <vector>

#include "frontends/headless/headless_game.h"
#include "frontends/headless/headless_options.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const Headless::ParsedHeadlessOptions parsed = Headless::ParseHeadlessOptions(args);
    if (parsed.help) {
        std::cout << Headless::HeadlessUsage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "edgefall-headless: " << parsed.error << '\n' << Headless::HeadlessUsage();
        return Headless::HeadlessGame::kCannotRun;
    }
    return Headless::HeadlessGame::Run(*parsed.options, EDGEFALL_CONTENT_DIR, std::cout, std::cerr);
}
