/*
 * Plays taps and drags on plots by pushing pointer events at screen points and running frames
 * between them, so the game handles them as it would a real pointer. Both commands check the plot,
 * its occupant, the camera and the screen point first, and return false with a reason in `error`
 * before any input is pushed. Once a Down is pushed, each way out also pushes an Up, so no press
 * stays held.
 */
#include "world/WorldCommands.h"

#include <algorithm>
#include <cmath>

#include "core/OrvaneHelper.h"
#include "engine/Physics.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/Box.h"
#include "world/Build.h"

namespace {

constexpr double kFrame = 1.0 / 30;
/// Longest pointer move between two frames, in world units on the ground.
constexpr float kPathStep = 2.0f;

void RunFrame(const WorldStep& step) {
    if (step)
        step();
    else
        eng::Engine::Get().Step(kFrame);
}

/// Where a press lands on `obj`: the middle of its overlap box (its position without one).
eng::Vec3 PressPoint(eng::GameObject* obj) {
    if (auto* box = obj->GetComponent<eng::BoxCollider>(); box && box->IsActiveAndEnabled()) {
        // The bounds are two opposite corners, so half their sum is the middle.
        const auto b = box->WorldBounds();
        return (b.first + b.second) * 0.5f;
    }
    return obj->WorldPosition();
}

// On success `block` is not null, so callers use it without another check.
bool FindPlot(int plot, Block*& block, std::string& error) {
    auto* grid = blocksManager();
    if (!grid) {
        error = "no plots in this scene";
        return false;
    }
    block = grid->BlockAt(plot);
    if (!block) {
        error = "no plot " + std::to_string(plot) + " (the grid has " + std::to_string(grid->Blocks.size()) + ")";
        return false;
    }
    return true;
}

// A z of zero or less is not in front of the camera, though its x and y could still fall within
// the screen.
bool OnScreen(eng::Vec3 s) {
    const auto& e = eng::Engine::Get();
    return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(e.screenWidth()) &&
           s.y <= static_cast<float>(e.screenHeight());
}

}  // namespace

bool TapPlot(int plot, std::string& error, const WorldStep& step) {
    Block* block = nullptr;
    if (!FindPlot(plot, block, error)) return false;
    eng::GameObject* occ = block->Occupant();
    if (!occ) {
        error = "plot " + std::to_string(plot) + " is empty";
        return false;
    }
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        error = "no camera in this scene";
        return false;
    }
    const eng::Vec3 s = cam->WorldToScreenPoint(PressPoint(occ));
    if (!OnScreen(s)) {
        error = "plot " + std::to_string(plot) + " is off screen";
        return false;
    }
    auto& input = eng::Engine::Get().input();
    // Taken before the press, because the frames that follow may destroy the occupant.
    const eng::ObjectId id = occ->Id();
    Build* build = occ->GetComponent<Build>();
    input.Push(eng::PointerPhase::Down, {s.x, s.y});
    RunFrame(step);
    // Counts as reached when the occupant is no building, has gone, or is being held. The lookup
    // by id comes before IsOnMove so that a destroyed building is not touched, and all this is
    // read while the pointer is still down.
    const bool reached = !build || !eng::Engine::Get().scene().FindById(id) || build->IsOnMove();
    input.Push(eng::PointerPhase::Up, {s.x, s.y});
    RunFrame(step);
    if (!reached) {
        error = "the press on plot " + std::to_string(plot) + " did not reach its building (covered by the interface?)";
        return false;
    }
    return true;
}

bool DragPlot(int from, int to, std::string& error, const WorldStep& step) {
    Block* source = nullptr;
    if (!FindPlot(from, source, error)) return false;
    eng::GameObject* occ0 = source->Occupant();
    if (!occ0 || !occ0->GetComponent<Build>()) {
        error = "plot " + std::to_string(from) + (occ0 ? " holds a gift box, not a building" : " is empty");
        return false;
    }
    eng::GameObject* target = nullptr;
    eng::Vec3 goal{};
    // A negative `to` stands for the trash zone.
    if (to >= 0) {
        Block* dest = nullptr;
        if (!FindPlot(to, dest, error)) return false;
        target = dest->gameObject();
        // The pointer holds the building at its press point, not at its position. Adding the
        // offset between the two aims for where that press point will be once the building stands
        // in the slot.
        goal = target->LocalToWorld().TransformPoint(Build::slotPosition) + (PressPoint(occ0) - occ0->WorldPosition());
    } else {
        target = eng::Engine::Get().scene().FindWithTag("Trash");
        if (!target) {
            error = "no trash zone in this scene";
            return false;
        }
        goal = target->WorldPosition();
    }
    eng::GameObject* occ = occ0;
    Build* build = occ->GetComponent<Build>();
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        error = "no camera in this scene";
        return false;
    }
    const eng::Vec3 start = PressPoint(occ);
    const eng::Vec3 s0 = cam->WorldToScreenPoint(start);
    if (!OnScreen(s0)) {
        error = "plot " + std::to_string(from) + " is off screen";
        return false;
    }
    auto& engine = eng::Engine::Get();
    auto& input = engine.input();
    const eng::ObjectId id = occ->Id();
    input.Push(eng::PointerPhase::Down, {s0.x, s0.y});
    RunFrame(step);
    // Unlike in a tap, a vanished occupant is a failure here, since there is nothing left to drag.
    if (!engine.scene().FindById(id) || !build->IsOnMove()) {
        input.Push(eng::PointerPhase::Up, {s0.x, s0.y});
        RunFrame(step);
        error = "the press on plot " + std::to_string(from) + " did not reach its building (covered by the interface?)";
        return false;
    }
    // Along the ground from the building to the goal, one short step per frame.
    const float dist = std::hypot(goal.x - start.x, goal.z - start.z);
    // A distance of 15 units takes 8 steps, and even the shortest drag takes four.
    const int steps = std::max(4, static_cast<int>(std::ceil(dist / kPathStep)));
    eng::Vec2 last{s0.x, s0.y};
    // Starts at 1 because the Down already stands at the start; the last step has t = 1 and so
    // ends over the goal.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Onto a plot the pointer keeps the press's height; onto the trash it ends on the point
        // of the ground seen under the Sell button.
        const float y = to >= 0 ? start.y : start.y + (goal.y - start.y) * t;
        const eng::Vec3 p{start.x + (goal.x - start.x) * t, y, start.z + (goal.z - start.z) * t};
        // A held building stands over the ground spot under the pointer.
        const eng::Vec3 s = cam->WorldToScreenPoint(p);
        // Remembered so that the Up falls exactly where the last Move did.
        last = {s.x, s.y};
        input.Push(eng::PointerPhase::Move, last);
        RunFrame(step);
    }
    // Let the building catch up with the pointer, then release and let it settle.
    RunFrame(step);
    RunFrame(step);
    input.Push(eng::PointerPhase::Up, last);
    RunFrame(step);
    RunFrame(step);
    // True means the gesture was played to its end, not that the goal accepted the building.
    return true;
}
