#pragma once
// A level that cannot be built from its layout, settings or templates. Thrown by the generators
// before they take anything from the pool, and turned into a reason by LevelController::Create.

#include <stdexcept>
#include <string>

namespace Game {

class LevelBuildError final : public std::runtime_error {
public:
    explicit LevelBuildError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace Game
