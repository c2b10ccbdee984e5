#pragma once
// Registers the game's scenes ("Launcher" first, then "mainScene") and its resources.
namespace eng {
class Engine;
}

namespace borough {

/// Registers the scenes and every named resource with `engine`.
void RegisterGameScenes(eng::Engine& engine);
/// The first scene the game loads.
inline constexpr const char* kFirstScene = "Launcher";

}  // namespace borough
