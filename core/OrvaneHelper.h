#pragma once
// OrvaneHelper: the base of every scene script of the game. It hands out the scene's
// managers, each found on first use by searching the scene for the single object of that
// type and cached (weakly: a destroyed manager is looked up again). The canvas manager is
// cached in one shared static slot for all scripts.
//
// The accessors are templates whose type defaults to the manager's class, so this header
// needs only forward declarations: a caller includes the manager's own header and calls
// `blocksManager()` as usual.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/ComponentRef.h"

class PlaneGameManager;
class BlocksManager;
class CanvasManager;
class UserInfoView;
class ShopManager;
class SoundManager;
class GuideLayer;
class NewAnimalView;
class MergeRewardView;
struct ModelData;

class OrvaneHelper : public eng::Component {
public:
    /// Shows one record in a list-row view; empty here, overridden by row views.
    virtual void InitModelData(const ModelData& /*data*/) {}

    // [SECTION] Manager accessors (nullptr when the scene has no such manager)
    template <class T = PlaneGameManager> T* planeGameManager() { return Cached<T>(planeGameManager_); }
    template <class T = BlocksManager> T* blocksManager() { return Cached<T>(blocksManager_); }
    template <class T = UserInfoView> T* userInfoView() { return Cached<T>(userInfoView_); }
    template <class T = ShopManager> T* shopManager() { return Cached<T>(shopManager_); }
    template <class T = SoundManager> T* soundManager() { return Cached<T>(soundManager_); }
    template <class T = GuideLayer> T* guideLayer() { return Cached<T>(guideLayer_); }
    template <class T = NewAnimalView> T* newAnimalView() { return Cached<T>(newAnimalView_); }
    template <class T = MergeRewardView> T* mergeRewardView() { return Cached<T>(mergeRewardView_); }
    /// The one CanvasManager of the scene, shared by all scripts (also usable without an
    /// instance). Each read hands it on to the random-prize event service.
    static CanvasManager* canvasManager();

    /// Shows or hides `obj` (nullptr is ignored; an object already in that state is left alone,
    /// so its enable and disable callbacks do not run again).
    static void SetShown(eng::GameObject* obj, bool on) {
        if (obj && obj->activeSelf() != on) obj->SetActive(on);
    }

    /// Finds the single live component of type T in the scene (inactive objects included).
    template <class T>
    static T* FindManager() {
        if (!eng::Engine::Exists()) return nullptr;
        return eng::Engine::Get().scene().FindObjectOfType<T>(true);
    }

private:
    template <class T, class Slot>
    T* Cached(Slot& slot) {
        static_assert(std::is_same_v<Slot, eng::ComponentRef<T>>, "accessor type must match its slot");
        if (T* t = slot.get()) return t;
        T* found = FindManager<T>();
        slot = found;
        return found;
    }

    eng::ComponentRef<PlaneGameManager> planeGameManager_;
    eng::ComponentRef<BlocksManager> blocksManager_;
    eng::ComponentRef<UserInfoView> userInfoView_;
    eng::ComponentRef<ShopManager> shopManager_;
    eng::ComponentRef<SoundManager> soundManager_;
    eng::ComponentRef<GuideLayer> guideLayer_;
    eng::ComponentRef<NewAnimalView> newAnimalView_;
    eng::ComponentRef<MergeRewardView> mergeRewardView_;
};
