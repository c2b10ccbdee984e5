/*
 * Runs a small scene in a real engine and backend on an X display and turns the result into pixels
 * that tests can compare. A test calls Start, which registers the scene, applies the options and
 * opens the backend; Frames then advances it, and Shot saves a PNG and reads it back as a Picture.
 * SetUp prepares a directory for the test's files, and TearDown takes everything down in the
 * opposite order to Start.
 */
#include "DesktopFixture.h"

#include <unistd.h>

#include <cmath>

#include "scenes/art/GameArt.h"

namespace desktest {

desk::XvfbSession& Display() {
    static desk::XvfbSession session;
    return session;
}

std::shared_ptr<eng::Mesh> MakeCube(float size, eng::Color color) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "cube";
    const float h = size * 0.5f;
    const eng::Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& n : normals) {
        // Two axes spanning the face, ordered so the face winds counter-clockwise from outside.
        eng::Vec3 u = std::abs(n.y) > 0.5f ? eng::Vec3{1, 0, 0} : eng::Vec3{0, 1, 0};
        // With v = n x u, u x v points back along n, which gives the outward winding. The y axis
        // cannot serve as u on the top and bottom faces: it is parallel to n there and the cross
        // product would be zero.
        eng::Vec3 v = eng::Cross(n, u);
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        for (auto [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
            m->vertices.push_back({n * h + u * (a * h) + v * (b * h), n, color});
        // Faces share no vertices, so each keeps its own flat normal. `base` was taken before the
        // four corners were added: the second face starts at 4 and gets 4 5 6, 4 6 7.
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + k);
    }
    return m;
}

// Points outside are clamped to the nearest edge pixel, so the picture must have at least one
// pixel.
eng::Color Picture::At(float x, float y) const {
    int ix = std::clamp(static_cast<int>(x), 0, w - 1), iy = std::clamp(static_cast<int>(y), 0, h - 1);
    const uint8_t* p = &rgb[static_cast<size_t>((iy * w + ix) * 3)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

double Picture::Variance() const {
    double sum = 0, sq = 0;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < n; ++i) {
        double g = (rgb[i * 3] + rgb[i * 3 + 1] + rgb[i * 3 + 2]) / 3.0;
        sum += g;
        sq += g * g;
    }
    double mean = sum / static_cast<double>(n);
    return sq / static_cast<double>(n) - mean * mean;
}

bool LoadPng(const std::string& path, Picture& out) {
    int w = 0, h = 0, comp = 0;
    // Asking for 3 channels makes the buffer w * h * 3 bytes whatever the file holds; `comp` only
    // reports the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &comp, 3);
    if (!data) return false;
    out.w = w;
    out.h = h;
    out.rgb.assign(data, data + w * h * 3);
    stbi_image_free(data);
    return true;
}

bool Near(eng::Color a, eng::Color b, float tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

void DesktopTest::SetUp() {
    // A skip here also skips the test body, but TearDown still runs, with `dir` empty; hence its
    // check before deleting.
    if (!Display().ok()) GTEST_SKIP() << Display().error();
    dir = std::filesystem::temp_directory_path() / ("desktop_test_" + std::to_string(getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    eng::Application::SetPersistentDataPath(dir.string());
}

void DesktopTest::TearDown() {
    backend.reset();
    engine.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

void DesktopTest::Start(std::function<void(eng::Scene&)> build, std::function<void(desk::DesktopOptions&)> tweak) {
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("small", [build](eng::Scene& s) {
        auto* cam = s.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 8, -8};  // looks along +z, down 45 degrees
        cam->transform.localEulerAngles = {45, 0, 0};
        auto* c = cam->AddComponent<eng::Camera>();
        // Half the view's height in world units: 960 pixels over 10 units is 96 pixels per unit.
        c->orthographicSize = 5;
        c->background = kSky;
        build(s);
    });
    if (beforeOpen) beforeOpen(*engine);
    desk::DesktopOptions o;
    o.fixedFrameTime = 1.0 / 30;
    o.fpsCap = 0;
    o.vsync = false;
    o.audio = false;
    o.pictures = borough::GameArt();  // the game's own pictures, as the game's window gets them
    o.setup = [this] { engine->LoadScene("small"); };
    // Runs last, so a test can override any option set above.
    if (tweak) tweak(o);
    backend = std::make_unique<desk::DesktopBackend>();
    ASSERT_TRUE(backend->Open(o));
}

void DesktopTest::Frames(int n) {
    for (int i = 0; i < n; ++i) backend->Frame();
}

// A failure is reported without stopping the test and leaves the picture empty. Each call
// overwrites the file, but earlier Pictures keep their own pixels.
Picture DesktopTest::Shot() {
    Picture p;
    std::string path = (dir / "shot.png").string(), err;
    EXPECT_TRUE(backend->SaveScreenshot(path, &err)) << err;
    EXPECT_TRUE(LoadPng(path, p)) << path;
    return p;
}

eng::GameObject* DesktopTest::MakeCanvas(eng::Scene& s) { return eng::Canvas::Create(s, "Canvas")->gameObject(); }

eng::Image* DesktopTest::MakeImage(eng::GameObject* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                                   eng::Color color) {
    auto* rt = eng::RectTransform::Create(parent, name, eng::AnchorPreset::MiddleCenter, pos, size);
    auto* img = rt->gameObject()->AddComponent<eng::Image>();
    img->color = color;
    return img;
}

eng::Vec2 DesktopTest::CenterOf(eng::GameObject* obj) {
    return obj->GetComponent<eng::RectTransform>()->ScreenRect().center();
}

}  // namespace desktest
