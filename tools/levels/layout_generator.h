#pragma once
// Random layouts that the solver has shown to be solvable and to need at least a given number of
// swipes. The same request with the same seed always gives the same layouts.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "rules/board_layout.h"

namespace Tools {

struct GenerateRequest {
    Engine::Int2 size{2, 2};
    int32_t cubes = 1;
    int32_t holes = 0;
    int32_t minSwipes = 1;
    uint64_t seed = 1;
    int32_t count = 1;
    bool cubesPush = true;
};

struct GenerateResult {
    std::vector<Rules::BoardLayout> layouts;
    // Empty on success; otherwise why fewer than `count` layouts came out.
    std::string error;
};

class LayoutGenerator {
public:
    // Random layouts tried for each layout asked for before the generator gives up.
    static constexpr int32_t kTriesPerLayout = 20'000;
    // The most layouts one request may ask for: far more than a level list holds, and with the
    // tries above still a bound on how long a request can run.
    static constexpr int32_t kMaxCount = 1'000;
    // Positions searched for one candidate; one that needs more is passed over, which keeps a
    // request for a large board from taking hours. Played levels need far fewer.
    static constexpr size_t kCandidateStateLimit = 100'000;

    // Nothing when the request can be met; otherwise what is wrong with it.
    static std::string CheckRequest(const GenerateRequest& request);
    // found(layout) runs for each layout as soon as it is found, in the order of the result.
    static GenerateResult Generate(const GenerateRequest& request,
                                   const std::function<void(const Rules::BoardLayout&)>& found = {});
};

}  // namespace Tools
