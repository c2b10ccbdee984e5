#include "world/WorldDump.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/OrvaneHelper.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/CanvasManager.h"
#include "ui/LevelUpView.h"
#include "ui/MergeRewardView.h"
#include "ui/NewAnimalView.h"
#include "world/Balloon.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/Box.h"
#include "world/Build.h"

namespace {

std::string Num(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

std::string Str(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Big(const BigValue& v) {
    return "{\"m\":" + Num(v.Mantissa()) + ",\"e\":" + std::to_string(v.Exponent()) + ",\"text\":" + Str(v.ToString()) + "}";
}

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string DumpPlotsJson() {
    auto* grid = OrvaneHelper::FindManager<BlocksManager>();
    if (!grid) return "[]";
    std::ostringstream os;
    os << "[";
    for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i) {
        Block* b = grid->BlockAt(i);
        if (!b) continue;
        if (i > 0) os << ",";
        const BlockRecord rec = b->info ? *b->info : BlockRecord{i, "0", 0, 0};
        eng::GameObject* occ = b->Occupant();
        const Build* build = occ ? occ->GetComponent<Build>() : nullptr;
        const char* kind = build ? "building" : (occ && occ->GetComponent<Box>()) ? "box" : "none";
        const eng::Vec3 p = b->gameObject()->transform.localPosition;
        os << "{\"BlockId\":" << rec.BlockId << ",\"BuildId\":" << Str(rec.BuildId) << ",\"BuildLv\":" << rec.BuildLv
           << ",\"BuildState\":" << rec.BuildState << ",\"occupant\":\"" << kind << "\",\"level\":" << (build ? build->level : 0)
           << ",\"x\":" << Num(p.x) << ",\"y\":" << Num(p.y) << ",\"z\":" << Num(p.z) << "}";
    }
    os << "]";
    return os.str();
}

std::string DumpWorldJsonFields() {
    std::ostringstream os;
    // Balloon
    if (auto* balloon = OrvaneHelper::FindManager<Balloon>())
        os << "\"balloon\":{\"state\":" << Str(Balloon::StateName(balloon->state)) << ",\"shown\":" << Bool(balloon->IsShown())
           << ",\"timer\":" << Num(balloon->stateTimer) << "}";
    else
        os << "\"balloon\":null";
    // Merge box
    if (auto* box = OrvaneHelper::FindManager<MergeRewardView>(); box && (box->EnsureLoaded(), true))
        os << ",\"mergeBox\":{\"count\":" << box->mergeCount << ",\"rewardReady\":" << Bool(box->rewardReady)
           << ",\"reward\":" << Big(box->reward) << ",\"panel\":" << Bool(box->IsPanelOpen()) << "}";
    else
        os << ",\"mergeBox\":{\"count\":" << SaveStore::GetInt("MergeCount") << ",\"rewardReady\":"
           << Bool(SaveStore::GetInt("MergeCount") >= MergeRewardView::kMergesPerBox) << "}";
    // Next-animal bar
    const double g = NewAnimalView::Progress();
    os << ",\"nextAnimal\":{\"percent\":" << Num(std::round(g / 10.0) / 100.0) << ",\"text\":" << Str(NewAnimalView::PercentText(g))
       << ",\"effect\":" << Bool(g >= NewAnimalView::kFull) << "}";
    // Windows of the world
    int unlock = 0, levelUp = 0;
    bool video = false, confirm = false;
    if (CanvasManager* canvas = OrvaneHelper::canvasManager()) {
        if (canvas->buildingUnlock && canvas->buildingUnlock->activeSelf()) {
            unlock = PlayerState::maxBuildLv;
            if (auto* v = canvas->buildingUnlock->GetComponent<BuildingUnlockVIew>()) {
                video = v->m_adRewardBtn && v->m_adRewardBtn->activeSelf();
                confirm = v->m_confirmBtn && v->m_confirmBtn->activeSelf();
            }
        }
        if (canvas->lvUpView && canvas->lvUpView->activeSelf())
            if (auto* v = canvas->lvUpView->GetComponent<LevelUpView>()) levelUp = v->level;
    }
    os << ",\"unlockLevel\":" << unlock << ",\"unlockButtons\":{\"video\":" << Bool(video) << ",\"confirm\":" << Bool(confirm)
       << "},\"levelUpLevel\":" << levelUp;
    // The trash zone on the ground.
    if (eng::GameObject* trash = eng::Engine::Get().scene().FindWithTag("Trash")) {
        const eng::Vec3 t = trash->WorldPosition();
        os << ",\"trash\":{\"x\":" << Num(t.x) << ",\"z\":" << Num(t.z) << "}";
    }
    // The level-up window's milestones and prize as it shows them.
    if (CanvasManager* canvas = OrvaneHelper::canvasManager(); canvas && canvas->lvUpView)
        if (auto* v = canvas->lvUpView->GetComponent<LevelUpView>()) {
            os << ",\"levelUp\":{\"milestones\":[";
            for (int k = 0; k < 4; ++k) os << (k ? "," : "") << Str(v->MilestoneText(k));
            os << "],\"reward\":" << Big(v->reward) << "}";
        }
    return os.str();
}
