#pragma once
// The scenario driver's world commands. They go through the real input path: the pointer is
// pressed on the occupant's screen position, moved in small steps with frames between them (so
// the physics sees every plot passed over) and released, exactly as a player's finger would.
#include <functional>
#include <string>

/// Runs one frame; the bridge passes its host's frame (so the wall clock moves too). Empty:
/// eng::Engine::Get().Step(1/30).
using WorldStep = std::function<void()>;

/// Presses and releases on the occupant of plot `plot`. False with `error` set when there is no
/// such plot, nothing stands on it, it is off screen, or the press did not reach it.
bool TapPlot(int plot, std::string& error, const WorldStep& step = {});

/// Presses the building on plot `from`, moves the pointer over the straight path to plot `to`
/// (-1: the trash zone) and releases there. False with `error` set on a bad plot, an empty or
/// gift-box plot, or when the press did not reach the building.
bool DragPlot(int from, int to, std::string& error, const WorldStep& step = {});
