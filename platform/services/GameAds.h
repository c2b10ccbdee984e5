#pragma once
// The ad service the game runs with: the process's AdManager over the simulated network.
#include <memory>

class AdManager;

/// The process's AdManager, connected to SimulatedAdNetwork::Shared() on first use; each call
/// also gives the current scene its "AdManager" object (hand it to every scene's services).
std::shared_ptr<AdManager> GameAds();
