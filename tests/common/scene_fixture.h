#pragma once
// A fresh scene per test, stepped at a fixed frame delta.

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene.h"
#include "tests/common/fresh_platform.h"

namespace Testing {

class SceneTest : public ::testing::Test, private FreshPlatform {
protected:
    static constexpr float kDelta = 0.125f;

    void SetUp() override { scene = std::make_unique<Engine::Scene>(); }
    void TearDown() override { scene.reset(); }

    void Frame(float dt = kDelta) { scene->Tick(dt); }
    void Frames(int n, float dt = kDelta) {
        for (int i = 0; i < n; ++i) scene->Tick(dt);
    }
    // A component on a fresh object, to serve as a routine host.
    template <class T = Engine::Component>
    T& Host(const char* name = "host") {
        return scene->CreateObject(name).AddComponent<T>();
    }

    std::unique_ptr<Engine::Scene> scene;
};

}  // namespace Testing
