#pragma once
// Glue between the scenario commands and the game's own objects: what `dump` prints and how
// show, press, tap, drag and ads reach the scene.
#include <string>

namespace eng {
class Engine;
}

namespace borough {

class ScenarioTarget;

void BridgeBoot(eng::Engine& engine, const std::string& language, bool seeded, unsigned seed);
void BridgeStop();
std::string BridgeDump(eng::Engine& engine);
bool BridgeShow(const std::string& root, bool show, std::string& error);
bool BridgePress(const std::string& path, std::string& error);
bool BridgePressDirect(const std::string& path, std::string& error);
/// `target` steps one frame between the pointer's moves.
bool BridgeTap(ScenarioTarget& target, int plot, std::string& error);
/// `to` < 0 drags onto the trash zone.
bool BridgeDrag(ScenarioTarget& target, int from, int to, std::string& error);
bool BridgeAds(const std::string& mode, std::string& error);
void BridgeSeed(unsigned seed);

}  // namespace borough
