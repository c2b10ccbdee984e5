#pragma once
// Shared set-up for the desktop tests: a private X display, an engine with a small scene,
// the backend on it, and screenshots read back as pixels.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/XvfbSession.h"

namespace desktest {

/// One X display for the whole test program (started when DISPLAY is unset).
desk::XvfbSession& Display();

/// A cube of side `size` centred at the origin, one colour.
std::shared_ptr<eng::Mesh> MakeCube(float size, eng::Color color);

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    eng::Color At(float x, float y) const;
    /// Variance of the grey level over the whole picture.
    double Variance() const;
};

/// Reads a PNG written by the screenshot command.
bool LoadPng(const std::string& path, Picture& out);

/// Colours within `tol` (0..1) per channel.
bool Near(eng::Color a, eng::Color b, float tol = 0.08f);

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Starts the backend on a scene built by `build` (plus a camera looking at the origin).
    void Start(std::function<void(eng::Scene&)> build, std::function<void(desk::DesktopOptions&)> tweak = {});
    /// Runs `n` frames.
    void Frames(int n);
    /// Screenshot of the view, read back.
    Picture Shot();
    /// A canvas root for the scene's widgets.
    static eng::GameObject* MakeCanvas(eng::Scene& s);
    /// A coloured image at `pos` (canvas units from the centre, y up) of `size`.
    static eng::Image* MakeImage(eng::GameObject* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                                 eng::Color color);
    /// Centre of an object's rectangle in view pixels.
    static eng::Vec2 CenterOf(eng::GameObject* obj);

    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<desk::DesktopBackend> backend;
    std::filesystem::path dir;
    std::function<void(eng::Engine&)> beforeOpen;  // e.g. register resources
};

constexpr eng::Color kSky = eng::Color::Rgb(0x8fd3ff);

}  // namespace desktest
