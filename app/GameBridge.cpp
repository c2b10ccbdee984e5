#include "app/GameBridge.h"

#include <sstream>

#include "app/GameHost.h"
#include "app/Json.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#if __has_include("engine/ui/Button.h")
#include "engine/ui/Button.h"
#define BRIDGE_HAS_BUTTON 1
#endif

namespace borough {
namespace {

eng::GameObject* FindNamed(const std::string& name) {
    auto& scene = eng::Engine::Get().scene();
    for (auto* r : scene.roots()) {
        if (r->name() == name) return r;
        if (auto* f = r->FindDeep(name)) return f;
    }
    return nullptr;
}

}  // namespace

void BridgeBoot(eng::Engine&, const std::string&, bool, unsigned) {}
void BridgeStop() {}

std::string BridgeDump(eng::Engine& engine) {
    JsonWriter j;
    j.BeginObject();
    j.Key("time").Number(eng::Time::time());
    j.Key("frame").Number(static_cast<double>(eng::Time::frameCount()));
    j.Key("scene").String(engine.sceneName());
    j.EndObject();
    return j.str();
}

bool BridgeShow(const std::string& root, bool show, std::string& error) {
    eng::GameObject* obj = FindNamed(root);
    if (!obj) {
        error = "no window root named '" + root + "'";
        return false;
    }
    obj->SetActive(show);
    return true;
}

bool BridgePress(const std::string& path, std::string& error) {
    size_t slash = path.find('/');
    std::string root = path.substr(0, slash), button = path.substr(slash + 1);
    eng::GameObject* r = FindNamed(root);
    if (!r) {
        error = "no window root or HUD field named '" + root + "'";
        return false;
    }
    eng::GameObject* b = r->name() == button ? r : r->FindDeep(button);
#ifdef BRIDGE_HAS_BUTTON
    eng::Button* btn = b ? b->GetComponent<eng::Button>() : nullptr;
#else
    void* btn = nullptr;
#endif
    if (!btn) {
        error = "no button '" + button + "' under '" + root + "'";
        return false;
    }
    if (!b->activeInHierarchy()) {
        error = "button '" + path + "' is not shown";
        return false;
    }
#ifdef BRIDGE_HAS_BUTTON
    btn->Click();
#endif
    return true;
}

bool BridgeTap(GameHost&, int plot, std::string& error) {
    error = "no plot " + std::to_string(plot) + " in this scene";
    return false;
}

bool BridgeDrag(GameHost&, int from, int, std::string& error) {
    error = "no plot " + std::to_string(from) + " in this scene";
    return false;
}

bool BridgeAds(const std::string&, std::string& error) {
    error = "the ad network is not part of this build yet";
    return false;
}

void BridgeSeed(unsigned) {}

}  // namespace borough
