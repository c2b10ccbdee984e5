#include "features/NextFrame.h"

#include <vector>

#include "engine/Engine.h"

namespace {

/// Holds the functions posted during a frame and runs them in the next one.
class NextFrameMailbox : public eng::Component {
public:
    std::vector<std::function<void()>> pending;
    void Update() override {
        std::vector<std::function<void()>> now;
        now.swap(pending);
        for (auto& fn : now)
            if (fn) fn();
    }
};

}  // namespace

void RunNextFrame(std::function<void()> fn) {
    if (!eng::Engine::Exists()) return;
    eng::Scene& scene = eng::Engine::Get().scene();
    NextFrameMailbox* box = scene.FindObjectOfType<NextFrameMailbox>(true);
    if (!box) box = scene.CreateObject("NextFrameMailbox")->AddComponent<NextFrameMailbox>();
    box->pending.push_back(std::move(fn));
}
