/*
 * Writes the world's state as JSON from the live objects. Plots, balloon and road are reached
 * through the grid from blocksManager(), so without one the plot array is empty, balloon is null
 * and road is left out. The trash zone is found by tag in the engine's scene and needs no grid.
 * DumpPlots emits one complete value, while DumpWorldFields emits bare keys, so its caller must
 * already have an object open.
 */
#include "world/WorldDump.h"

#include "core/JsonWriter.h"
#include "core/OrvaneHelper.h"
#include "engine/Engine.h"
#include "world/Balloon.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/Box.h"
#include "world/Build.h"
#include "world/Landmark.h"
#include "world/Promenade.h"

void DumpPlots(JsonWriter& j) {
    j.BeginArray();
    if (auto* grid = blocksManager()) {
        for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i) {
            Block* b = grid->BlockAt(i);
            // A null plot is skipped without a placeholder, so later array positions can shift;
            // match entries by BlockId.
            if (!b) continue;
            // A plot without a record still gets an entry: plot 3 reports BlockId 3, BuildId "0",
            // level 0, state 0.
            const BlockRecord rec = b->info ? *b->info : BlockRecord{i, "0", 0, 0};
            eng::GameObject* occ = b->Occupant();
            const Build* build = occ ? occ->GetComponent<Build>() : nullptr;
            // Build is tested first, and an occupant with neither component reports "none", just
            // like an empty plot.
            const char* kind = build ? "building" : (occ && occ->GetComponent<Box>()) ? "box" : "none";
            const eng::Vec3 p = b->gameObject()->transform.localPosition;
            j.BeginObject();
            j.Key("BlockId").Number(rec.BlockId);
            j.Key("BuildId").String(rec.BuildId);
            j.Key("BuildLv").Number(rec.BuildLv);
            j.Key("BuildState").Number(rec.BuildState);
            j.Key("occupant").String(kind);
            // Read from the standing building, not the record, so a mismatch with BuildLv shows up
            // in the dump.
            j.Key("level").Number(build ? build->level : 0);
            j.Key("x").Number(p.x);
            j.Key("y").Number(p.y);
            j.Key("z").Number(p.z);
            j.EndObject();
        }
    }
    j.EndArray();
}

void DumpWorldFields(JsonWriter& j) {
    BlocksManager* grid = blocksManager();
    if (auto* balloon = grid ? grid->balloon : nullptr) {
        j.Key("balloon").BeginObject();
        j.Key("state").String(Balloon::StateName(balloon->state));
        j.Key("shown").Bool(balloon->IsShown());
        j.Key("timer").Number(balloon->stateTimer);
        j.EndObject();
    } else {
        j.Key("balloon").Null();
    }
    if (auto* road = grid ? grid->promenade : nullptr) {
        j.Key("road").BeginObject();
        j.Key("onRoad").Number(road->OnRoad());
        j.Key("capacity").Number(Promenade::Capacity());
        j.Key("arrived").Number(road->arrived);
        // What the landmarks make of the road: owned (saved), standing (models), the pay factor.
        j.Key("payFactor").Number(Landmarks::PayFactor());
        j.Key("landmarks").BeginArray();
        for (int id : Landmarks::Owned()) j.Number(id);
        j.EndArray();
        j.Key("landmarksShown").BeginArray();
        for (int id : road->LandmarksShown()) j.Number(id);
        j.EndArray();
        j.EndObject();
    }
    // The trash zone on the ground.
    if (eng::GameObject* trash = eng::Engine::Get().scene().FindWithTag("Trash")) {
        const eng::Vec3 t = trash->WorldPosition();
        j.Key("trash").BeginObject();
        j.Key("x").Number(t.x);
        j.Key("z").Number(t.z);
        j.EndObject();
    }
}
