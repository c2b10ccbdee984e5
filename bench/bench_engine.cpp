// Cost of one engine frame (no drawing) on a scene shaped like the town: a camera, 10 plots
// with a building each (21 box colliders with the trash zone; each building met its plot
// while awake and sleeps now, so ten pairs are remembered),
// model parts three levels deep, a HUD tree of about 200 objects, and 50 components with an
// Update (a few move or turn their object every frame, the rest read world positions and the
// main camera as the HUD's followers do). Each iteration is one 1/30 s frame: fixed steps,
// physics, Update, LateUpdate. Further runs: one building dragged across the plots with an
// awake body (overlaps begin and end), a window shown and hidden every frame (the component
// lists change), and the physics step alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// A HUD follower: places nothing, but asks what the game's labels ask every frame.
struct Follower : eng::Component {
    GameObject* target = nullptr;
    float seen = 0;
    void Update() override {
        eng::Camera* cam = eng::Camera::main();
        if (!cam || !target) return;
        Vec3 p = cam->WorldToScreenPoint(target->WorldPosition());
        seen += p.x * 1e-6f;
    }
};

// Bobs its object up and down and turns it (the balloon, the coin, the pointer arrow).
struct Bobber : eng::Component {
    float phase = 0;
    void Update() override {
        phase += 0.05f;
        transform().localPosition.y = 2 + std::sin(phase);
        transform().localEulerAngles.y += 1.5f;
    }
};

// Counts overlaps, as a plot does when a carried building comes over it.
struct Counter : eng::Component {
    int hits = 0;
    void OnTriggerEnter(GameObject*) override { ++hits; }
};

// Drags its object across the row of plots and back.
struct Dragger : eng::Component {
    float t = 0;
    void Update() override {
        t += 0.03f;
        transform().localPosition.x = 40 * std::sin(t);
    }
};

// Shows and hides a window every frame.
struct Toggler : eng::Component {
    GameObject* window = nullptr;
    void LateUpdate() override { window->SetActive(!window->activeSelf()); }
};

struct Town {
    std::unique_ptr<eng::Engine> engine;
    GameObject* carried = nullptr;
    GameObject* window = nullptr;
    int objects = 0;
};

void Parts(eng::Scene& s, GameObject* parent, int depth, int fan, int& count) {
    if (depth == 0) return;
    for (int i = 0; i < fan; ++i) {
        GameObject* o = s.CreateObject("part" + std::to_string(i), parent);
        o->transform.localPosition = {0.5f * static_cast<float>(i), 0.3f, 0};
        o->transform.localEulerAngles = {0, 15.0f * static_cast<float>(i), 0};
        o->transform.localScale = {0.9f, 0.9f, 0.9f};
        ++count;
        Parts(s, o, depth - 1, fan, count);
    }
}

Town BuildTown() {
    Town t;
    eng::Log::SetStderrLevel(eng::LogLevel::Error);
    t.engine = std::make_unique<eng::Engine>();
    eng::Scene& s = t.engine->scene();
    int& n = t.objects;

    GameObject* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {11, 72.5f, -90.8f};
    cam->transform.localEulerAngles = {40, 0, 0};
    cam->AddComponent<eng::Camera>()->orthographicSize = 43;
    ++n;

    GameObject* city = s.CreateObject("City");
    ++n;
    std::vector<GameObject*> buildings;
    for (int i = 0; i < 10; ++i) {
        GameObject* plot = s.CreateObject("Block", city);
        plot->transform.localPosition = {static_cast<float>(i % 2) * 20, 1.8f, static_cast<float>(i / 2) * -18};
        plot->transform.localScale = {8, 8, 8};
        auto* box = plot->AddComponent<eng::BoxCollider>();
        box->size = {1.2f, 0.2f, 1.2f};
        plot->AddComponent<Counter>();
        ++n;
        GameObject* model = s.CreateObject("model", plot);
        GameObject* flash = s.CreateObject("flash", plot);
        flash->SetActive(false);
        s.CreateObject("lightFrame", plot);
        n += 3;
        Parts(s, model, 2, 2, n);

        GameObject* b = s.CreateObject("Build", plot);
        b->transform.localPosition = {0, 0.1f, 0};
        b->transform.localScale = {0.125f, 0.125f, 0.125f};
        b->AddComponent<eng::BoxCollider>()->size = {6, 8, 6};
        b->AddComponent<eng::Rigidbody>();  // lands awake on its plot, then sleeps (Settle)
        b->AddComponent<Counter>();
        ++n;
        Parts(s, b, 2, 2, n);
        buildings.push_back(b);
    }
    GameObject* trash = s.CreateObject("Trash", city);
    trash->transform.localPosition = {28.8f, 0, -62};
    trash->AddComponent<eng::BoxCollider>()->size = {14, 40, 14};
    ++n;

    // The HUD: bars, buttons with icons and labels, three hidden windows with lists.
    GameObject* canvas = s.CreateObject("Canvas");
    ++n;
    int updaters = 0;
    for (int bar = 0; bar < 2; ++bar) {
        GameObject* b = s.CreateObject(bar ? "bottomBar" : "topBar", canvas);
        ++n;
        for (int i = 0; i < 12; ++i) {
            GameObject* btn = s.CreateObject("btn" + std::to_string(i), b);
            s.CreateObject("icon", btn);
            s.CreateObject("label", btn);
            n += 3;
        }
    }
    for (int w = 0; w < 3; ++w) {
        GameObject* win = s.CreateObject("window" + std::to_string(w), canvas);
        ++n;
        for (int i = 0; i < 16; ++i) {
            GameObject* row = s.CreateObject("row" + std::to_string(i), win);
            s.CreateObject("icon", row);
            s.CreateObject("text", row);
            n += 3;
            if (i < 4) {
                row->AddComponent<Follower>()->target = buildings[static_cast<size_t>(i)];
                ++updaters;
            }
        }
        if (w > 0) win->SetActive(false);
        if (w == 0) t.window = win;
    }
    // Labels over the buildings follow them on screen.
    for (int i = 0; updaters < 45; ++i, ++updaters) {
        GameObject* label = s.CreateObject("follow" + std::to_string(i), canvas);
        label->AddComponent<Follower>()->target = buildings[static_cast<size_t>(i) % buildings.size()];
        ++n;
    }
    for (int i = 0; i < 5; ++i, ++updaters) {
        GameObject* o = s.CreateObject("bobber" + std::to_string(i), city);
        o->AddComponent<Bobber>()->phase = static_cast<float>(i);
        Parts(s, o, 1, 3, n);
        ++n;
    }
    t.carried = buildings.back();
    return t;
}

void Frame(eng::Engine& e) { e.Step(1.0 / 30.0); }

// A few frames for every building to meet its plot, then the bodies sleep: the pairs stay
// remembered, as in the game at rest.
void Settle(Town& t) {
    for (int i = 0; i < 10; ++i) Frame(*t.engine);
    for (auto* body : t.engine->scene().FindObjectsOfType<eng::Rigidbody>()) body->Sleep();
    for (int i = 0; i < 10; ++i) Frame(*t.engine);
}

void ReportShape(benchmark::State& state, const Town& t) {
    state.counters["objects"] = t.objects;
}

void BM_EngineFrameAtRest(benchmark::State& state) {
    Town t = BuildTown();
    Settle(t);
    for (auto _ : state) Frame(*t.engine);
    ReportShape(state, t);
}
BENCHMARK(BM_EngineFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameDragging(benchmark::State& state) {
    Town t = BuildTown();
    Settle(t);
    t.carried->SetParent(nullptr, true);
    t.carried->GetComponent<eng::Rigidbody>()->WakeUp();
    t.carried->AddComponent<Dragger>();
    for (int i = 0; i < 10; ++i) Frame(*t.engine);
    for (auto _ : state) Frame(*t.engine);
    ReportShape(state, t);
    int hits = 0;
    for (auto* c : t.engine->scene().FindObjectsOfType<Counter>()) hits += c->hits;
    state.counters["overlaps"] = hits;
}
BENCHMARK(BM_EngineFrameDragging)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWindowToggled(benchmark::State& state) {
    Town t = BuildTown();
    t.engine->scene().CreateObject("toggler")->AddComponent<Toggler>()->window = t.window;
    Settle(t);
    for (auto _ : state) Frame(*t.engine);
    ReportShape(state, t);
}
BENCHMARK(BM_EngineFrameWindowToggled)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    Town t = BuildTown();
    Settle(t);
    for (auto _ : state) t.engine->physics().Step(t.engine->scene());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
