#pragma once
// The process-wide platform services fresh for a test and fresh again after it. Made a fixture's
// first base, it runs before the fixture's members install their own services (recording
// analytics, a recording sound backend), so it never wipes what a test set up.

#include "engine/platform.h"

namespace Testing {

struct FreshPlatform {
    FreshPlatform() { Engine::Platform::Reset(); }
    ~FreshPlatform() { Engine::Platform::Reset(); }
    FreshPlatform(const FreshPlatform&) = delete;
    FreshPlatform& operator=(const FreshPlatform&) = delete;
};

}  // namespace Testing
