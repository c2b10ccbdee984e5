#pragma once
// The desktop backend: an SDL2 window (portrait, resizable, high-DPI aware, letterboxed to
// the game's view shape), an OpenGL ES 3.0 context drawing the 3D scene and the interface,
// mouse and touch as the engine's pointer events, SDL2 sound, and screenshots. The frame
// loop: events -> perFrame hook -> one engine step -> render -> present, capped at the
// game's target frame rate. A frame whose picture would be the one on screen already (no
// mesh, transform, particle, widget, text, camera, sprite or view change since the last
// drawn frame) runs the game's step but draws and presents nothing. In the background
// (unfocused, hidden) the loop turns ten times a second and runs no step; options.poll runs on
// every turn.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/art/Pictures.h"
#include "platform/desktop/SpriteRegistry.h"
#include "platform/desktop/ViewFit.h"

namespace desk {

class FontAtlas;
class IconBaker;
class SceneRenderer;
class SdlSound;
class SpriteRegistry;
class UiRenderer;

struct DesktopOptions {
    /// Logical size of the window at start (SDL points); its shape is the view's shape.
    int width = 540, height = 960;
    std::string title = "Merge Borough";
    /// Runs once the window and GL context exist, before the first frame: create the engine,
    /// register scenes and resources, load the first scene. Optional.
    std::function<void()> setup;
    /// Hears each step of opening as it finishes ("context", "font", "renderers", "sprites",
    /// "sound"), for start-up timings. Optional.
    std::function<void(const char* stage)> onOpenStage;
    /// Runs each frame before the step with the backend's clock (seconds of frame time it
    /// has handed out); returning false ends the loop (scenario scripts).
    std::function<bool(double now)> perFrame;
    /// Advances the game by `dt` seconds; default: Engine::Get().Step(dt).
    std::function<void(double dt)> step;
    /// Runs on every turn of the loop, whatever the window's state (hidden, unfocused,
    /// paused: turns that run no step): what must be answered at once, such as a termination
    /// signal. Optional.
    std::function<void()> poll;
    /// Saved once game time (Time::time()) reaches `screenshotAt` (seconds).
    std::string screenshotPath;
    double screenshotAt = 0;
    bool quitAfterScreenshot = true;
    /// > 0: every step covers exactly this many seconds (scripts, tests); else real time.
    double fixedFrameTime = 0;
    /// Frame cap: the game's Time::targetFrameRate() (30) when > 0, else this; 0 = none.
    int fpsCap = 30;
    bool vsync = true;
    /// Focus lost or minimised pauses the game (Engine::SetPaused) and holds its clock.
    bool pauseOnFocusLoss = true;
    /// Closing the window (or Application::Quit) runs Engine::Shutdown before the loop ends.
    bool shutdownOnClose = true;
    bool audio = true;
    /// Opens the sound device after the first frame rather than before it (a browser page:
    /// its sound may start only after a touch anyway, and opening it costs start-up time).
    bool audioAfterFirstFrame = false;
    /// The tunes are made by a worker thread; false: one a frame on the game's thread, from
    /// the second frame on (a browser page has no threads).
    bool soundWorker = true;
    bool hidden = false;
    /// Renders "Sprites/BuildIcon/<level>" from the building models, a few a frame from the
    /// second frame on (a name drawn earlier is baked before the next frame).
    bool bakeIcons = true;
    /// The pictures the interface shows by name, painted by the game's art (app/ hands in the
    /// game's book): the start-up ones before the window opens, the others when first asked for.
    eng::PictureBook pictures;
    /// Where the painted start-up pictures are kept between starts ("" = painted at every start).
    std::string cacheDir;
    /// Ends the loop after this many frames (0: no limit).
    int maxFrames = 0;
    /// Frames showing what is on screen already are not drawn (off: every frame is drawn).
    bool skipUnchanged = true;
    /// Clears the whole window, the view included, before each frame (else only the bars
    /// around the view). A browser page needs it: WebGL clears its fresh drawing buffer
    /// lazily, and a copy into it before any clear (the still layer's) is lost.
    bool clearView = false;
};

class DesktopBackend {
public:
    DesktopBackend();
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    /// Opens the window, GL context, renderers and sound, then runs options.setup. False
    /// (with a log line saying what failed) when no window or context can be made.
    bool Open(const DesktopOptions& options);
    /// One frame; false once the loop should end (window closed, hook said stop, ...).
    bool Frame();
    /// Frames until the loop ends; returns the process exit code (0).
    int Run();
    /// Brings the window to the front (restored if minimised, shown unless opened hidden).
    void Raise();
    /// The system clipboard's text (nothing when empty), and putting text there.
    static std::optional<std::string> ClipboardText();
    static bool SetClipboardText(const std::string& text);
    /// Draws the current state into the back buffer (no step, no present).
    void Render();
    /// Renders the current state and writes the view as a PNG; false with `error` set.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

    /// The backend that is open now (nullptr when none).
    static DesktopBackend* Current();

    SDL_Window* window() const { return window_; }
    const ViewFit& viewFit() const { return fit_; }
    SpriteRegistry& sprites() { return *sprites_; }
    SdlSound& sound() { return *sound_; }
    IconBaker& icons() { return *icons_; }
    FontAtlas& font() { return *font_; }
    UiRenderer& ui() { return *ui_; }
    SceneRenderer& scene3d() { return *scene_; }
    int64_t frames() const { return frames_; }
    /// Draw calls of the last rendered frame (3D + interface).
    int drawCalls() const { return drawCalls_; }
    /// Frames drawn and presented, and frames left undrawn because nothing changed.
    int64_t drawnFrames() const { return drawnFrames_; }
    int64_t skippedFrames() const { return frames_ - drawnFrames_; }
    /// Wall-clock times (ns since the epoch) when the first and the latest frame were
    /// presented; 0 before.
    int64_t firstFrameShownNs() const { return firstShownNs_; }
    int64_t lastFrameShownNs() const { return lastShownNs_; }
    bool paused() const { return background_; }

private:
    void HandleEvent(const SDL_Event& e);
    void PaintPending();
    /// Collects and queues the frame's interface and returns a digest of the whole picture.
    uint64_t PrepareFrame();
    /// Draws the prepared frame into the back buffer.
    void DrawFrame();
    void UpdateFit();
    void SetBackground(bool on);
    void ScrollAt(eng::Vec2 viewPoint, float notches);
    void RequestQuit(bool shutdown);
    void EnsureAudioDevice(eng::Engine& engine);
    void Close();

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool videoInit_ = false;
    ViewFit fit_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<SpriteRegistry> sprites_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<IconBaker> icons_;
    std::unique_ptr<SdlSound> sound_;
    bool quit_ = false;
    bool background_ = false;
    bool minimised_ = false, unfocused_ = false;
    bool fullscreen_ = false;
    bool screenshotTaken_ = false;
    bool iconsLeft_ = false;  // building icons still to bake
    bool tunesLeft_ = false;  // tunes still to make on this thread (no sound worker)
    bool soundToOpen_ = false;  // the sound device opens after the first frame
    bool glyphsLeft_ = false;   // common glyphs still to rasterise in idle frame time
    // Pictures drawn on first use: their painters, and the names asked for since the last frame.
    std::unordered_map<std::string, eng::PicturePainter> painters_;
    std::vector<std::string> paintNext_;
    bool mouseDown_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    double clock_ = 0;
    uint64_t lastTick_ = 0;
    int64_t frames_ = 0;
    int drawCalls_ = 0;
    int64_t drawnFrames_ = 0;
    int64_t firstShownNs_ = 0, lastShownNs_ = 0;
    uint64_t shownSignature_ = 0;
    bool redraw_ = true;  // the window's contents were lost or never drawn
    const eng::Engine* lastEngine_ = nullptr;
    std::string lastScene_;
};

/// Opens the window and runs the game until it ends; the exit code (1 when no window).
int RunDesktop(const DesktopOptions& options);
/// Screenshot of the open backend's view (false with `error` when none is open).
bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

}  // namespace desk
