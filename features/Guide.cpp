#include "features/Guide.h"

#include <map>

#include "core/BlockSaveFile.h"
#include "core/Localization.h"
#include "core/SaveStore.h"
#include "core/SessionState.h"
#include "engine/Engine.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "features/UIGuideNpc.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

namespace {
/// Weak: a destroyed layer is no longer active.
eng::ComponentRef<Guide>& SceneGuideLayer() {
    static eng::ComponentRef<Guide> layer;
    return layer;
}
}  // namespace

void Guide::HandIn(Guide* guide) { SceneGuideLayer() = guide; }

void Guide::OnDestroy() {
    if (SceneGuideLayer().Is(this)) SceneGuideLayer().Reset();
}

Guide* Guide::Active() {
    Guide* g = SceneGuideLayer().get();
    return g && g->gameObject()->activeInHierarchy() ? g : nullptr;
}

void Guide::Awake() {
    Services::analytics().LogEvent("tutorial_begin");
    for (const char* key : {"NewPlayerStep1", "NewPlayerStep2", "NewPlayerStep3", "NewPlayerStep4"})
        SaveStore::Set(key, 0);
    for (size_t i = 0; i < npc.size(); ++i)
        if (auto* b = npc[i] ? npc[i]->GetComponent<UIGuideNpc>() : nullptr) {
            b->owner = this;
            b->index = static_cast<int>(i);
        }
    HideAllNpc();
    SetShown(guide, false);
    RaisePanel(false);
    ShowMask(true);
    ShowNpc(0, true);
}

void Guide::ShowNpc(int index, bool on) {
    if (index >= 0 && index < static_cast<int>(npc.size())) SetShown(npc[static_cast<size_t>(index)], on);
}

void Guide::HideAllNpc() {
    for (eng::GameObject* b : npc) SetShown(b, false);
}

void Guide::ShowMask(bool on) { SetShown(maskUI, on); }

void Guide::RaisePanel(bool on) {
    showBuildOrder = on ? 2 : 0;
    PlaceMask();
}

bool Guide::PairAfterBuying(int level) {
    std::map<int, int> byLevel;
    if (level > 0) byLevel[level] = 1;
    for (const BlockRecord& r : BlockSaveFile::ReadAll())
        if (r.BuildLv > 0 && ++byLevel[r.BuildLv] >= 2) return true;
    return false;
}

void Guide::GuideStep_1() {
    if (SaveStore::GetInt("NewPlayerStep1") == 1) {
        SetShown(guide, false);
        RaisePanel(false);
        // A merge needs two of a kind: with one hut the bubble says to buy the second first.
        // (The step runs as the purchase begins: the building bought is not on its plot yet.)
        CanvasManager* cm = canvasManager();
        const bool pair = PairAfterBuying(cm ? cm->showBuildLevel : 0);
        if (eng::GameObject* bubble = npc.size() > 2 ? npc[2] : nullptr)
            if (eng::GameObject* m = bubble->FindDeep("Message"))
                if (auto* t = m->GetComponent<eng::Text>()) t->text = LocalText(pair ? "GuideNpc2" : "GuideNpc2Buy");
        ShowNpc(2, true);
    } else {
        RaisePanel(true);
        SetShown(guide, true);
    }
}

void Guide::GuideStep_2() {
    if (SaveStore::GetInt("NewPlayerStep2") == 1) {
        SessionState::isGuideStep = false;
        ShowMask(true);
        ShowNpc(3, true);
    } else {
        ShowMask(false);
        mergeHintWanted.Invoke();
    }
}

void Guide::GuideStep_3() {
    if (SaveStore::GetInt("NewPlayerStep3") == 1) {
        ShowMask(true);
        ShowNpc(5, true);
    } else {
        ShowMask(false);
        mergeHintWanted.Invoke();
    }
}

void Guide::LateUpdate() {
    if (showBuildOrder != 0) PlaceMask();
}

eng::GameObject* Guide::Part(int i) const { return maskUI ? maskUI->GetChild(i) : nullptr; }

void Guide::PlaceMask() {
    // Four parts: above, below, left and right of the hole. Without a hole the first part
    // covers the whole layer.
    auto* layer = gameObject()->GetComponent<eng::RectTransform>();
    if (!maskUI || !layer) return;
    // The mask's outer edges reach past the layer's: on a tall screen the pop-up layer keeps
    // clear of the top of the screen, and the mask must still cover (and take the presses on)
    // the whole interface.
    const eng::Vec2 overscan{kMaskOverscan, kMaskOverscan};
    const eng::Rect all = eng::Rect::MinMax(layer->rect().min() - overscan, layer->rect().max() + overscan);
    eng::Rect hole{all.center().x, all.center().y, 0, 0};
    bool cut = false;
    CanvasManager* cm = canvasManager();
    eng::UiNode panelNode, layerNode;
    if (showBuildOrder != 0 && cm && cm->showBuild && eng::UiSystem::ComputeNode(cm->showBuild, panelNode) &&
        eng::UiSystem::ComputeNode(gameObject(), layerNode)) {
        // The panel's rectangle in the layer's own space.
        hole = eng::BoundsOf(panelNode.local, layerNode.toCanvas.Inverse() * panelNode.toCanvas);
        cut = true;
    }
    auto place = [&](int i, eng::Rect r) {
        eng::GameObject* part = Part(i);
        auto* rt = part ? part->GetComponent<eng::RectTransform>() : nullptr;
        if (!rt) return;
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = {std::max(0.0f, r.width), std::max(0.0f, r.height)};
        rt->anchoredPosition = r.center();
        SetShown(part, r.width > 0 && r.height > 0);
    };
    if (!cut) {
        place(0, all);
        for (int i = 1; i < 4; ++i) place(i, {});
        return;
    }
    place(0, eng::Rect::MinMax({all.xMin(), hole.yMax()}, all.max()));
    place(1, eng::Rect::MinMax(all.min(), {all.xMax(), hole.yMin()}));
    place(2, eng::Rect::MinMax({all.xMin(), hole.yMin()}, {hole.xMin(), hole.yMax()}));
    place(3, eng::Rect::MinMax({hole.xMax(), hole.yMin()}, {all.xMax(), hole.yMax()}));
}
