#pragma once
// The engagement features' scene content: the quests, leaderboard, random prize and rating
// windows' widgets, the opening story's pages, the guide layer's bubbles, hand and mask, the
// head character's bubble, and the row resources ("Prefabs/UI/QuestItem", "Prefabs/UI/Title",
// "Prefabs/UI/RankItem"). Each piece is one table here; the binding functions attach the
// scripts.
#include <map>
#include <string>

namespace eng {
class Engine;
class GameObject;
class Scene;
}  // namespace eng

class PlaneGameManager;
class Guide;
class BlackGuideView;

namespace borough {

/// Registers the row resources.
void RegisterFeaturePrefabs(eng::Engine& engine);

/// The feature scripts the session is connected to once it exists (nullptr: not built).
struct FeatureParts {
    Guide* guide = nullptr;
    BlackGuideView* story = nullptr;
};

/// Builds the features' widgets under the interface's objects (by name in `objs`) and attaches
/// their scripts; binds the head bubble, the background tap and the prize window.
FeatureParts BuildFeatures(eng::GameObject* canvasRoot, std::map<std::string, eng::GameObject*>& objs);

/// Connects the story and the guide to the session and decides whether the opening story
/// shows: on the first start of a profile, until the story has been seen to its end.
void StartFeatures(const FeatureParts& parts, PlaneGameManager& session);

}  // namespace borough
