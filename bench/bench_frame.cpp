// Frame time of the desktop renderer on a full scene at 540 x 960: 15 plots with buildings
// (the game's models when registered, else cubes), a HUD of about 60 widgets with text, an
// open window with a scroll list, and a looping particle effect. Each iteration is one whole
// frame (events, step, 3D pass, interface pass, present, glFinish). Reports the median and
// the 95th percentile in milliseconds as counters. Two runs: the town at rest, where the
// buildings come from the still layer, and the same with one building dragged around, which
// is drawn every frame over it. BENCH_FRAME_NO_LAYER=1 draws every mesh every frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Mesh.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/XvfbSession.h"
#include "scenes/Prefabs.h"
#include "scenes/art/GameArt.h"
#include "scenes/models/CityModel.h"
#include "world/BlocksManager.h"

namespace {

using eng::AnchorPreset;
using eng::Color;
using eng::Vec2;

// Each face gets four vertices of its own, because a corner shared by three faces could carry only
// one normal. That makes 24 vertices and 36 indices in a box centred on its origin.
std::shared_ptr<eng::Mesh> Box(eng::Vec3 size, Color color) {
    auto m = std::make_shared<eng::Mesh>();
    const eng::Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const eng::Vec3 h = size * 0.5f;
    for (const auto& n : normals) {
        // u has to be perpendicular to n. The y axis serves the four side normals, but for the top
        // and bottom it would be parallel to n and the cross product would be zero, so those take
        // x.
        eng::Vec3 u = std::abs(n.y) > 0.5f ? eng::Vec3{1, 0, 0} : eng::Vec3{0, 1, 0};
        eng::Vec3 v = eng::Cross(n, u);
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        // n + u * a + v * b is a corner of a cube reaching from -1 to 1, which the half size then
        // scales. For a size of {12, 0.6, 12} the top face lies at y = 0.3 with its corners at x
        // and z of 6 or -6.
        for (auto [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
            m->vertices.push_back({eng::Mul(n + u * a + v * b, h), n, color});
        // Two triangles share the diagonal from corner 0 to corner 2; the second face, with base
        // 4, adds 4, 5, 6 and 4, 6, 7. As v is Cross(n, u), the corners turn the same way round
        // the normal on every face, so all six have the same winding.
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + k);
    }
    return m;
}

// The text starts in a light cream meant for dark panels. Callers that put it on a pale
// background, such as the shop rows, replace the colour through the returned pointer.
eng::Text* Label(eng::GameObject* parent, const char* name, AnchorPreset a, Vec2 pos, Vec2 size, const std::string& text,
                 int fontSize, bool outline = false) {
    auto* rt = eng::RectTransform::Create(parent, name, a, pos, size);
    auto* t = rt->gameObject()->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::Rgb(0xfff8e7);
    if (outline) t->outline = Color::Rgb(0x3b2a4a);
    return t;
}

// The colour is a plain RGB number without alpha, so callers that need a translucent panel set
// color again afterwards. A radius of half the side makes a square panel round, as with the 84 x
// 84 head and its radius of 42.
eng::Image* Panel(eng::GameObject* parent, const char* name, AnchorPreset a, Vec2 pos, Vec2 size, unsigned rgb,
                  float radius = 12, const char* sprite = "") {
    auto* rt = eng::RectTransform::Create(parent, name, a, pos, size);
    auto* img = rt->gameObject()->AddComponent<eng::Image>();
    img->color = Color::Rgb(rgb);
    img->cornerRadius = radius;
    img->sprite = sprite;
    return img;
}

// Set while the scene is built and read by BM_FullFrame. It stays null when the interface is left
// out, so the measuring loop tests it before changing the text.
eng::Text* g_coins = nullptr;
// The building on plot 7, whether model or box. Without the 3D part it stays null, and the
// dragging run then moves nothing.
eng::GameObject* g_carried = nullptr;
eng::GameObject* g_rain = nullptr;     // the looping particle effect, stopped in the idle run  // the building a player drags in the second run

// Builds the scene in order: camera, city or ground, plots, particles, HUD, window. The
// BENCH_FRAME_NO_ variables leave parts out so that their share of the time can be found by
// comparing runs. Only their presence counts, so even a value of 0 switches them on.
void BuildFullScene(eng::Scene& s) {
    auto& engine = eng::Engine::Get();
    const bool no3d = std::getenv("BENCH_FRAME_NO_3D") != nullptr;  // to see the interface pass alone
    auto* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {11, 72.5f, -90.8f};  // as the game's camera: along +z, looking down
    cam->transform.localEulerAngles = {40, 0, 0};
    auto* c = cam->AddComponent<eng::Camera>();
    c->orthographicSize = 43;
    c->background = Color::Rgb(borough::models::kLawnRgb);
    // This empty branch leaves out both the city model and the substitute ground. With only the
    // city switched off, the plots and buildings below are still made.
    if (no3d || std::getenv("BENCH_FRAME_NO_CITY")) {  // the latter to see the city's share
    } else if (engine.HasResource("Prefabs/City")) {
        engine.Instantiate("Prefabs/City");
    } else {
        auto* ground = s.CreateObject("Ground");
        ground->AddComponent<eng::MeshRenderer>()->mesh = Box({160, 1, 160}, Color::Rgb(0x7cc26a));
        ground->GetComponent<eng::MeshRenderer>()->castShadow = false;
        // The ground box is 1 thick, so lowering its centre by half puts its top at y = 0.
        ground->transform.localPosition = {0, -0.5f, 0};
    }
    // 15 plots where the game puts them (three columns, five rows), each with a building of
    // a different level, and the trash zone.
    const std::vector<eng::Vec3> spots = BlocksManager::LayoutPositions(15);
    // Without 3D the count is 0, so the loop makes no plots and g_carried is not set.
    for (int i = 0; i < (no3d ? 0 : 15); ++i) {
        eng::Vec3 at = spots[static_cast<size_t>(i)];
        eng::GameObject* plot = engine.Instantiate("Prefabs/Block");
        if (!plot) {
            plot = s.CreateObject("Block");
            plot->AddComponent<eng::MeshRenderer>()->mesh = Box({12, 0.6f, 12}, Color::Rgb(0xd8c9a8));
            plot->GetComponent<eng::MeshRenderer>()->castShadow = false;
        } else {
            // Only the plot model is scaled by 8. The substitute box already has its full width of
            // 12, and a scale here would also enlarge the building that is made its child.
            plot->transform.localScale = {8, 8, 8};
        }
        plot->transform.localPosition = at;
        // Levels go up in threes, from 1 on the first plot to 43 on the last, so the fifteen plots
        // ask for fifteen different prefabs.
        const int level = 1 + i * 3;
        eng::GameObject* b = engine.Instantiate("Prefabs/Cat/Cat" + std::to_string(level), plot);
        // May store null when the prefab is not registered; the branch below then stores the
        // substitute box instead.
        if (i == 7) g_carried = b;
        if (!b) {
            b = s.CreateObject("Build", plot);
            // Higher levels make taller boxes: 2.2 at level 1, 6.4 at level 22 and 10.6 at level
            // 43.
            float h = 2.0f + static_cast<float>(level) * 0.2f;
            b->AddComponent<eng::MeshRenderer>()->mesh = Box({6, h, 6}, Color(0.9f, 0.5f + 0.01f * level, 0.3f));
            // Half the height lifts the box onto its base, and 0.3 more is the top of the 0.6
            // thick substitute plot. At level 22 the centre is at 3.5.
            b->transform.localPosition = {0, h * 0.5f + 0.3f, 0};
            if (i == 7) g_carried = b;
        }
    }
    if (!no3d)
        if (eng::GameObject* trash = engine.Instantiate("Prefabs/Trash")) trash->transform.localPosition = {28.8f, 1, -62};
    auto* fx = s.CreateObject("GoldRain")->AddComponent<eng::ParticleEffect>();
    g_rain = fx->gameObject();
    fx->gameObject()->transform.localPosition = {0, 20, 0};
    fx->loop = true;
    // 40 particles a second living 2 seconds each level off at about 80 alive, which stays under
    // the limit of 100 set below.
    fx->rate = 40;
    fx->lifetime = 2;
    fx->speed = 3;
    fx->gravity = 6;
    fx->startSize = 1.2f;
    fx->shapeRadius = 20;
    fx->maxParticles = 100;
    fx->startColor = Color::Rgb(0xffd23f);

    // Returning here leaves out the window as well as the HUD.
    if (std::getenv("BENCH_FRAME_NO_UI")) return;  // to see the 3D pass alone
    // HUD: top bar with player and money, side buttons, bottom bar: about 60 widgets.
    auto* hud = eng::Canvas::Create(s, "HUD")->gameObject();
    auto* top = Panel(hud, "TopBar", AnchorPreset::StretchTop, {0, 0}, {0, 196}, 0x5b3f7a, 0)->gameObject();
    auto* row = Panel(top, "RowBg", AnchorPreset::TopLeft, {8, -8}, {250, 104}, 0x4d3a63)->gameObject();
    Panel(row, "Head", AnchorPreset::MiddleLeft, {8, 0}, {84, 84}, 0xffd7a8, 42, "Sprites/UI/PlayerHead");
    Label(row, "Name", AnchorPreset::TopLeft, {100, -8}, {146, 30}, "Mayor", 22);
    auto* exp = Panel(row, "ExpBg", AnchorPreset::TopLeft, {100, -42}, {126, 28}, 0x1c1326, 14)->gameObject();
    auto* bar = Panel(exp, "Exp", AnchorPreset::MiddleLeft, {2, 0}, {122, 24}, 0x7be0b5, 12);
    bar->type = eng::Image::Type::Filled;
    bar->SetFillAmount(0.6f);
    Label(row, "Rank", AnchorPreset::TopLeft, {128, -74}, {118, 26}, "#128", 20);
    const char* chips[] = {"Coins", "Diamonds", "PathCoins", "Income"};
    const char* icons[] = {"Sprites/UI/Coin", "Sprites/UI/Diamond", "Sprites/UI/PathCoin", "Sprites/UI/CoinStack"};
    for (int i = 0; i < 4; ++i) {
        // The chips are 46 apart and 42 high: their tops are at -8, -54, -100 and -146, and the
        // last ends at -188, inside the bar's 196.
        auto* chip = Panel(top, chips[i], AnchorPreset::TopRight, {-8, -8 - 46.0f * static_cast<float>(i)}, {262, 42}, 0x2f2340, 21)->gameObject();
        Panel(chip, "Icon", AnchorPreset::MiddleLeft, {4, 0}, {38, 38}, 0xffc531, 0, icons[i]);
        auto* t = Label(chip, "Value", AnchorPreset::MiddleLeft, {48, 0}, {200, 36}, "1,234.56 K", 24, true);
        if (i == 0) g_coins = t;
        Panel(chip, "Plus", AnchorPreset::MiddleRight, {-4, 0}, {34, 34}, 0x6fd36f, 17);
    }
    const char* side[] = {"Quests", "Wheel", "Speed", "Gift", "Rank", "Player", "Rate", "Skills"};
    for (int i = 0; i < 8; ++i) {
        // The first four buttons go down the left edge and the other four down the right. i % 4
        // starts the rows again, giving heights of 140, 50, -40 and -130 on both sides.
        auto* b = Panel(hud, side[i], i < 4 ? AnchorPreset::MiddleLeft : AnchorPreset::MiddleRight,
                        {i < 4 ? 44.0f : -44.0f, 140.0f - 90.0f * static_cast<float>(i % 4)}, {76, 76}, 0xff8a5c, 20);
        b->gameObject()->AddComponent<eng::Button>();
        Label(b->gameObject(), "Label", AnchorPreset::BottomCenter, {0, -10}, {90, 24}, side[i], 18, true);
        Panel(b->gameObject(), "Badge", AnchorPreset::TopRight, {-4, -4}, {22, 22}, 0xff3b3b, 11);
    }
    auto* bottom = Panel(hud, "BottomBar", AnchorPreset::StretchBottom, {0, 0}, {0, 150}, 0x5b3f7a, 0)->gameObject();
    auto* buy = Panel(bottom, "Buy", AnchorPreset::MiddleCenter, {0, 10}, {170, 120}, 0x59c76b, 30)->gameObject();
    buy->AddComponent<eng::Button>();
    Panel(buy, "Icon", AnchorPreset::MiddleCenter, {0, 14}, {70, 70}, 0xffffff, 0, "Sprites/BuildIcon/4");
    Label(buy, "Price", AnchorPreset::BottomCenter, {0, 14}, {160, 30}, "12.5 K", 24, true);
    auto* ring = Panel(buy, "Ring", AnchorPreset::MiddleCenter, {0, 0}, {120, 120}, 0xffffff, 0, "Sprites/UI/Circle");
    ring->type = eng::Image::Type::Filled;
    ring->fillMethod = eng::Image::FillMethod::Radial360;
    ring->SetFillAmount(0.4f);
    // Replaces the opaque white given to Panel, so that the price and icon under the ring can
    // still be seen.
    ring->color = Color(1, 1, 1, 0.35f);
    for (int i = 0; i < 2; ++i) {
        auto* b = Panel(bottom, i ? "Shop" : "Trash", AnchorPreset::MiddleCenter, {i ? 170.0f : -170.0f, 0}, {110, 100}, 0x4fa3e0, 24)->gameObject();
        b->AddComponent<eng::Button>();
        Label(b, "Label", AnchorPreset::BottomCenter, {0, 8}, {110, 26}, i ? "Shop" : "Recycle", 20, true);
    }
    Label(hud, "Income", AnchorPreset::TopCenter, {0, -210}, {300, 40}, "+ 3.21 K / s", 26, true);

    // An open window: dimmer, panel, title, a clipped list of eight rows.
    if (std::getenv("BENCH_FRAME_NO_WINDOW")) return;  // to see the window's share
    auto* win = eng::Canvas::Create(s, "Window", 10)->gameObject();
    auto* dim = Panel(win, "Dim", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 0x000000, 0);
    // The switch only makes the dimmer transparent. The object stays in the tree, so the rest of
    // the window is built the same way in both cases.
    dim->color = Color(0, 0, 0, std::getenv("BENCH_FRAME_NO_DIM") ? 0.0f : 0.45f);
    dim->gameObject()->GetComponent<eng::RectTransform>()->SetOffsets({0, 0}, {0, 0});
    auto* panel = Panel(win, "Panel", AnchorPreset::MiddleCenter, {0, -20}, {480, 620}, 0xfff3dc, 28)->gameObject();
    panel->AddComponent<eng::CanvasGroup>()->alpha = 0.98f;
    auto* band = Panel(panel, "TitleBand", AnchorPreset::TopCenter, {0, 20}, {360, 70}, 0xff8a5c, 24)->gameObject();
    Label(band, "Title", AnchorPreset::MiddleCenter, {0, 0}, {340, 60}, "Building Shop", 34, true);
    auto* view = Panel(panel, "View", AnchorPreset::MiddleCenter, {0, -30}, {440, 500}, 0xf2e2c4, 16)->gameObject();
    view->AddComponent<eng::RectMask>();
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    // Eight rows of 110 make the content 880 high in a view of 500, so the mask has something to
    // cut. With the list at its top, four rows show whole, the fifth (from 450 to 550) is cut in
    // half and the last three lie outside.
    auto* content = eng::RectTransform::Create(view, "Content", AnchorPreset::TopCenter, {0, 0}, {440, 8 * 110.0f});
    // With the pivot on the top edge, the content hangs down from the top of the view, and each
    // row below is likewise placed by its own top edge.
    content->pivot = {0.5f, 1};
    scroll->SetContent(content);
    for (int i = 0; i < 8; ++i) {
        auto* r = Panel(content->gameObject(), "Row", AnchorPreset::TopCenter, {0, -10 - 110.0f * static_cast<float>(i)}, {420, 100}, 0xffffff, 18)->gameObject();
        r->GetComponent<eng::RectTransform>()->pivot = {0.5f, 1};
        Panel(r, "Icon", AnchorPreset::MiddleLeft, {10, 0}, {80, 80}, 0xffffff, 0, ("Sprites/BuildIcon/" + std::to_string(i + 1)).c_str());
        auto* n = Label(r, "Name", AnchorPreset::TopLeft, {100, -10}, {200, 34}, "Level " + std::to_string(i + 1) + " house", 24);
        n->color = Color::Rgb(0x3b2a4a);
        n->alignment = eng::TextAnchor::MiddleLeft;
        auto* d = Label(r, "Earn", AnchorPreset::BottomLeft, {100, 10}, {200, 30}, "+" + std::to_string(12 * (i + 1)) + " / s", 20);
        d->color = Color::Rgb(0x7a6a5a);
        d->alignment = eng::TextAnchor::MiddleLeft;
        auto* b = Panel(r, "Buy", AnchorPreset::MiddleRight, {-10, 0}, {110, 56}, 0x59c76b, 28)->gameObject();
        b->AddComponent<eng::Button>();
        Label(b, "Price", AnchorPreset::MiddleCenter, {0, 0}, {100, 50}, std::to_string(150 * (i + 1)) + " K", 22, true);
    }
}

// The session starts at the first call, is shared by the three runs and ends with the process. A
// failed start is kept too, so every run reports the same error.
desk::XvfbSession& Display() {
    static desk::XvfbSession d;
    return d;
}

// One run opens the window on the scene, warms it up, then times each frame itself, because the
// library's own result gives no percentiles. The argument picks the run; the same scene is built
// for all three, and they differ only in what changes between frames.
void BM_FullFrame(benchmark::State& state) {
    if (!Display().ok()) {
        state.SkipWithError(Display().error().c_str());
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("borough-bench-frame-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    eng::Application::SetPersistentDataPath(dir.string());
    {
        // The engine and the backend live in this inner block, so after a completed run both are
        // gone before the data folder is deleted. The backend is declared later and is therefore
        // destroyed first, while the engine still exists.
        eng::Engine engine;
        borough::RegisterPrefabs(engine);
        engine.RegisterScene("bench", BuildFullScene);
        desk::DesktopOptions o;
        // Every frame advances the game by the same 1/30 s however long it really took, so runs on
        // slow and fast machines animate the same content. The next two settings keep waiting for
        // a frame cap or the display out of the measured time.
        o.fixedFrameTime = 1.0 / 30;
        o.fpsCap = 0;
        o.vsync = false;
        o.audio = false;
        o.pictures = borough::GameArt();
        // The lines after Open use g_rain and g_carried, so the scene has to be built by the time
        // Open returns.
        o.setup = [&] { engine.LoadScene("bench"); };
        const bool noLayer = std::getenv("BENCH_FRAME_NO_LAYER") != nullptr;  // every mesh drawn every frame
        desk::DesktopBackend backend;
        if (!backend.Open(o)) {
            state.SkipWithError("no window or GL context");
            return;
        }
        // Chosen before the warm-up, so that the first building of the layer falls outside the
        // timed frames.
        backend.scene3d().SetStillLayer(!noLayer);
        if (std::getenv("BENCH_FRAME_UI_WHOLE"))  // the interface drawn whole over the 3D pass every frame
            backend.ui().SetLayer(desk::UiRenderer::Layer::Off);
        const bool idle = state.range(0) == 2;
        // Moving particles would force a redraw every frame, and this run is meant to show the
        // cost of frames in which nothing changes.
        if (idle && g_rain) g_rain->SetActive(false);
        for (int i = 0; i < 15; ++i) backend.Frame();  // warm up: uploads, glyphs, icons, the still layer
        // Taken after the warm-up, so the difference at the end covers the timed frames only.
        const int64_t drawnBefore = backend.drawnFrames();
        std::vector<double> ms;
        int64_t n = 0, redrawn = 0;  // frames; interface pixels drawn again into its layer
        const bool dragging = state.range(0) == 1 && g_carried;
        // The drag is always computed from this position rather than from the previous frame's, so
        // the building circles its place without drifting.
        const eng::Vec3 rest = g_carried ? g_carried->transform.localPosition : eng::Vec3{};
        for (auto _ : state) {
            if (g_coins && !idle) g_coins->text = std::to_string(1000 + n) + ".5 K";  // one label changes per frame
            if (dragging) {  // a building carried around under the finger, lifted a little
                // At 0.05 radians a frame one circle takes about 126 frames, so 300 iterations
                // make nearly two and a half turns. The offset is local to the plot: a radius of
                // 1.2 becomes 9.6 world units under a plot model scaled by 8.
                const float t = static_cast<float>(n) * 0.05f;
                g_carried->transform.localPosition = rest + eng::Vec3{std::cos(t) * 1.2f, 0.3f, std::sin(t) * 1.2f};
            }
            ++n;
            auto t0 = std::chrono::steady_clock::now();
            backend.Frame();
            // GL calls may return before the drawing is done. Waiting here puts the finished work
            // into this frame's time instead of letting it spill into the next one.
            glFinish();
            redrawn += backend.ui().layerPixelsDrawn();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        // Expects sorted times and takes the nearest one by index, without interpolation. With 300
        // frames the median is at index 150 and the 95th percentile at 285. The min keeps a p of 1
        // inside the vector, and an empty list gives 0.
        auto pct = [&](double p) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))]; };
        state.counters["median_ms"] = pct(0.5);
        state.counters["p95_ms"] = pct(0.95);
        state.counters["draw_calls"] = backend.drawCalls();
        state.SetLabel(dragging ? "game models, one dragged" : idle ? "game models, nothing changes" : "game models");
        const int64_t drawn = backend.drawnFrames() - drawnBefore;
        state.counters["drawn_frames"] = static_cast<double>(drawn);
        // All three runs use the same file name, so run a single one with a benchmark filter to be
        // sure which picture you have.
        if (const char* shot = std::getenv("BENCH_FRAME_SCREENSHOT")) backend.SaveScreenshot(shot);
        // Includes the triangles held in the still layer, which are not drawn anew each frame; the
        // printed line gives the two numbers apart.
        state.counters["triangles"] = backend.scene3d().triangles() + backend.scene3d().stillLayerTriangles();
        const desk::SceneRenderer& r3 = backend.scene3d();
        const auto& tiles = backend.ui().layerTiles();
        // The cover value of a tile is used directly as an index, so its enumerators have to stay
        // in this order and number no more than three.
        int covers[3] = {0, 0, 0};  // empty, drawn, opaque
        for (const auto& t : tiles) ++covers[static_cast<int>(t.cover)];
        std::printf("%s frame: median %.2f ms, p95 %.2f ms over %zu frames (%lld drawn), %d draw calls, %d scene triangles drawn, "
                    "%d meshes with %d triangles in the still layer (drawn %d times)",
                    dragging ? "dragging" : idle ? "idle" : "still", pct(0.5), pct(0.95), ms.size(), static_cast<long long>(drawn),
                    backend.drawCalls(), r3.triangles(), r3.stillLayerSize(), r3.stillLayerTriangles(), r3.stillLayerBakes());
        // The first factor is converted before multiplying, so the pixel count is worked out in
        // floating point.
        const double view = static_cast<double>(backend.viewFit().w) * backend.viewFit().h;
        std::printf(", %.1f %% of the interface redrawn a drawn frame, its layer's %d tiles %d opaque and %d empty, "
                    "laid over %.1f %% of the view\n",
                    drawn > 0 ? 100.0 * static_cast<double>(redrawn) / (static_cast<double>(drawn) * view) : 0.0,
                    static_cast<int>(tiles.size()), covers[2], covers[0],
                    100.0 * static_cast<double>(backend.ui().layerPixelsComposed()) / view);
        if (idle && g_rain) g_rain->SetActive(true);
    }
    std::filesystem::remove_all(dir);
}
// 0: the town at rest (what the player mostly sees: a label and the gold rain change every
// frame); 1: a building dragged every frame; 2: nothing on screen changes (frames not drawn).
BENCHMARK(BM_FullFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
