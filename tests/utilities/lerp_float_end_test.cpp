/*
 * Checks that a float ramp finishes on exactly its target, both when it reports through a callback
 * and when it writes into a shared reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/common/toolkit_test.h"
#include "utilities/coroutine_utils.h"
#include "utilities/reference.h"

using Utilities::CoroutineUtils;

namespace {

class LerpFloatEndTest : public Testing::ToolkitTest {};

// a + (b - a) * 1 can miss b by a rounding step (1 to 0.07 gives 0.0699999); a ramp must not.
TEST_F(LerpFloatEndTest, BothFormsEndExactlyOnTheirTarget) {
    const std::vector<std::pair<float, float>> ramps{{1, 0.07f}, {0.1f, 1}, {0.3f, 0.61f}, {-2.5f, 0.01f}};
    for (const auto& [from, to] : ramps) {
        float last = from;
        CoroutineUtils::Start(CoroutineUtils::LerpFloat(from, to, 0.5f, [&last](float v) { last = v; }, {}));
        const auto reference = std::make_shared<Utilities::Reference<float>>(from);
        CoroutineUtils::Start(CoroutineUtils::LerpFloat(reference, to, 0.5f));
        // The frames must outlast the 0.5 s ramp: the callback writes to a local variable that
        // ends with this pass of the loop.
        Frames(5);
        // Exact equality is intended; a tolerant comparison would hide the rounding step.
        EXPECT_EQ(last, to) << from << " to " << to;
        EXPECT_EQ(reference->Value(), to) << from << " to " << to;
    }
}

}  // namespace
