/*
 * Runs the game in an SDL window with an OpenGL ES 3.0 context. Open builds the window, font,
 * sprites, renderers and sound, and has to succeed before Frame can run the game. Frame then takes
 * one turn: events go to the engine's input, the engine steps, requested pictures are made, and
 * PrepareFrame hashes what would be shown so that DrawFrame and the swap can be skipped when
 * nothing changed. Close frees the GL objects while their context is still alive. The open backend
 * is also kept in a global pointer, through which the free SaveScreenshot reaches it.
 */
#include "platform/desktop/DesktopBackend.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/IconBaker.h"
#include "platform/desktop/PictureCache.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SpriteRegistry.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/WindowIcon.h"

namespace desk {

namespace {

// Not owned: Open sets it once the parts are built, and Close clears it if it still points to that
// backend.
DesktopBackend* g_current = nullptr;
constexpr eng::Color kBarColour = eng::Color::Rgb(0xdde8f0);  // soft sky grey around the view
constexpr double kMaxFrameTime = 0.25;
// Digits and signs first (every amount), then the Latin letters.
constexpr std::u32string_view kCommonGlyphs =
    U"0123456789.,:/%+-x()!?abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kIconsPerFrame = 4;  // about 2 ms each: the icons are all there within half a second  // a long stall (dragging the window) is not game time

}  // namespace

DesktopBackend::DesktopBackend() = default;

DesktopBackend::~DesktopBackend() { Close(); }

DesktopBackend* DesktopBackend::Current() { return g_current; }

bool DesktopBackend::Open(const DesktopOptions& options) {
    options_ = options;
    const auto Stage = [this](const char* stage) {
        if (options_.onOpenStage) options_.onOpenStage(stage);
    };
    // The pictures our code draws need no GL, so they are drawn first: where making the GL
    // context waits on the system (a browser's first WebGL context), the drawing is done by
    // then rather than after it.
    const std::vector<eng::Picture> pictures = DrawStartPictures(options_.pictures, options_.cacheDir);
    for (const eng::PicturePainter& p : options_.pictures.onFirstUse())
        for (const std::string& name : p.names) painters_[name] = p;
    Stage("pictures");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::Log::Error(std::string("cannot start the window system: ") + SDL_GetError());
        return false;
    }
    // From here on Close has a subsystem to shut down, even when a later step fails.
    videoInit_ = true;
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the common 24 + 8 layout, which offscreen targets can match
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Keep the portrait window on small screens: shrink it to fit the desktop.
    int w = std::max(64, options_.width), h = std::max(64, options_.height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h) {
        // Height alone decides. With 720 usable rows, 540 x 960 gets k = 0.69 and becomes 372 x
        // 662, which leaves 8% of the height free. Width uses the same factor to keep the shape.
        double k = usable.h * 0.92 / h;
        w = static_cast<int>(w * k);
        h = static_cast<int>(h * k);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        eng::Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    Stage("window");
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        eng::Log::Error(std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
    eng::Log::Info(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    Stage("context");

    // The surface only points into `icon`, so the vector has to live until the surface is freed. A
    // failure here just leaves the window without this icon.
    std::vector<uint8_t> icon = DrawWindowIcon(64);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }

    font_ = std::make_unique<FontAtlas>();
    glyphsLeft_ = font_->Load();
    Stage("font");
    sprites_ = std::make_unique<SpriteRegistry>();
    scene_ = std::make_unique<SceneRenderer>();
    // The interface renderer and the icon baker are handed objects built just before them, so
    // Close destroys these two first.
    ui_ = std::make_unique<UiRenderer>(*font_, *sprites_);
    icons_ = std::make_unique<IconBaker>(*scene_, *sprites_);
    if (!scene_->Init() || !ui_->Init()) {
        eng::Log::Error("the renderer's shaders do not build on this GL; no window");
        Close();
        return false;
    }
    Stage("renderers");
    RegisterPictures(*sprites_, pictures);
    Stage("sprites");
    // A name not drawn yet: a picture drawn on first use, else a building's icon; either is
    // ready by the next frame.
    sprites_->SetMissingHandler([this](const std::string& name) {
        // Only noted here; PaintPending draws it later, outside the lookup that missed it. A name
        // may be noted more than once.
        if (painters_.count(name)) paintNext_.push_back(name);
        else icons_->Request(name);
    });
    sound_ = std::make_unique<SdlSound>();
    // Opening the audio device can be put off until the first frame is over; Frame does it then.
    soundToOpen_ = options_.audioAfterFirstFrame;
    if (!soundToOpen_) sound_->Open(options_.audio, options_.soundWorker);
    Stage("sound");

    // Set before the setup callback runs, so that it can already reach the backend through
    // Current().
    g_current = this;
    UpdateFit();
    if (options_.setup) options_.setup();
    // There may be no engine even after setup; for one made later, Frame attaches the device and
    // passes on the screen size.
    if (eng::Engine::Exists()) {
        EnsureAudioDevice(eng::Engine::Get());
    }
    iconsLeft_ = options_.bakeIcons;
    tunesLeft_ = !options_.soundWorker;  // baked a few a frame from the second frame on
    // Started last, so that the time spent opening does not count towards the first frame.
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

// Also serves a half-finished Open and a repeated call: each handle is tested before use and
// cleared after.
void DesktopBackend::Close() {
    if (g_current == this) g_current = nullptr;
    if (gl_) {
        // GL objects are freed through their current context, so this comes before the resets and
        // the context's deletion.
        SDL_GL_MakeCurrent(window_, gl_);
        if (icons_) icons_->Release();
        if (sprites_) sprites_->Release();
        if (font_) font_->ReleaseTextures();
        if (scene_) scene_->Release();
    }
    // The engine may outlive the backend: give it back a silent device before the sound goes.
    if (sound_ && eng::Engine::Exists() && dynamic_cast<SdlAudioDevice*>(&eng::Engine::Get().audio()))
        eng::Engine::Get().SetAudioDevice(nullptr);
    ui_.reset();
    icons_.reset();
    scene_.reset();
    sprites_.reset();
    font_.reset();
    sound_.reset();
    // Context, window and video subsystem go in this order, since each depends on the next.
    if (gl_) SDL_GL_DeleteContext(gl_);
    gl_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoInit_ = false;
}

// Mouse events come in window units and GL draws in pixels, which differ on high-density screens;
// the fit takes both sizes so that it can map input and drawing to the same view. It has to run
// again after a size change.
void DesktopBackend::UpdateFit() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    fit_ = ViewFit::Compute(ww, wh, dw, dh, options_.width, options_.height);
    if (eng::Engine::Exists()) eng::Engine::Get().SetScreenSize(fit_.w, fit_.h);
}

void DesktopBackend::PaintPending() {
    std::vector<eng::Picture> drawn;
    for (const std::string& name : paintNext_) {
        auto it = painters_.find(name);
        // Already drawn: the name was queued twice, or came in with a picture queued under another
        // of its names.
        if (it == painters_.end()) continue;
        drawn.push_back(it->second.Draw());
        // Drops the painter under all names of the picture, since it is drawn once. This can
        // invalidate `it`, so the names are read from `drawn`.
        for (const std::string& other : drawn.back().names) painters_.erase(other);
    }
    paintNext_.clear();
    if (!drawn.empty()) RegisterPictures(*sprites_, drawn);
}

void DesktopBackend::EnsureAudioDevice(eng::Engine& engine) {
    if (!dynamic_cast<SdlAudioDevice*>(&engine.audio())) engine.SetAudioDevice(std::make_unique<SdlAudioDevice>(*sound_));
}

void DesktopBackend::SetBackground(bool on) {
    // Acts on changes only. With pauseOnFocusLoss off, background_ keeps its value and the game
    // runs on without focus.
    if (!options_.pauseOnFocusLoss || on == background_) return;
    background_ = on;
    if (eng::Engine::Exists()) eng::Engine::Get().SetPaused(on);
    if (!on) lastTick_ = SDL_GetPerformanceCounter();  // time away is not frame time
}

void DesktopBackend::RequestQuit(bool shutdown) {
    // The first call wins, so the engine is shut down at most once by this path. The loop ends
    // when Frame next looks at quit_.
    if (quit_) return;
    quit_ = true;
    if (shutdown && options_.shutdownOnClose && eng::Engine::Exists()) eng::Engine::Get().Shutdown();
}

void DesktopBackend::ScrollAt(eng::Vec2 p, float notches) {
    if (!eng::Engine::Exists() || notches == 0) return;
    eng::Scene& scene = eng::Engine::Get().scene();
    eng::GameObject* hit = eng::UiSystem::Raycast(scene, p);
    if (!hit) return;
    if (eng::PointerHandler* h = eng::PointerHandler::Find(hit, eng::PointerEvents::Scroll)) {
        eng::PointerEventData data;
        data.position = p;
        data.pressPosition = p;
        data.scrollDelta = notches;
        data.hit = hit;
        h->OnScroll(data);
    }
}

void DesktopBackend::HandleEvent(const SDL_Event& e) {
    auto push = [](eng::PointerPhase phase, eng::Vec2 p) {
        if (eng::Engine::Exists()) eng::Engine::Get().input().Push(phase, p);
    };
    switch (e.type) {
        case SDL_QUIT:
            RequestQuit(true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateFit();
                    redraw_ = true;
                    break;
                // The signature may be unchanged while the window's old contents are gone, so the
                // next frame has to be drawn regardless.
                case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    redraw_ = true;
                    break;
                default: break;
            }
            // Focus and minimising are tracked apart: a window that is restored but not yet
            // focused still counts as in the background.
            SetBackground(unfocused_ || minimised_);
            break;
        case SDL_KEYDOWN:
            // Key repeat is ignored, or holding F11 would flip the mode again and again.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                UpdateFit();
                redraw_ = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events marked SDL_TOUCH_MOUSEID; skipping those
            // keeps a tap from counting twice. A press is refused while a finger is down, so one
            // pointer is pressed at a time.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                mouseDown_ = true;
                push(eng::PointerPhase::Down, fit_.WindowToView(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_)
                push(eng::PointerPhase::Move, fit_.WindowToView(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a press that was accepted gets its release, so a stray button-up does not reach
            // the engine.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                push(eng::PointerPhase::Up, fit_.WindowToView(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float notches = static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            ScrollAt(fit_.WindowToView(static_cast<float>(mx), static_cast<float>(my)), notches);
            break;
        }
        // One finger drives the pointer; further fingers are ignored until it lifts.
        case SDL_FINGERDOWN:
            if (!fingerDown_ && !mouseDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                push(eng::PointerPhase::Down, fit_.NormalizedToView(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_)
                push(eng::PointerPhase::Move, fit_.NormalizedToView(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                fingerDown_ = false;
                push(eng::PointerPhase::Up, fit_.NormalizedToView(e.tfinger.x, e.tfinger.y));
            }
            break;
        default:
            break;
    }
}

// Returns false once the loop should end. Quit is tested after the events and poll, so the game is
// not stepped or drawn again after the user has closed the window.
bool DesktopBackend::Frame() {
    if (!window_ || quit_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (options_.poll) options_.poll();
    if (eng::Application::QuitRequested()) RequestQuit(true);
    if (quit_) return false;

    if (eng::Engine::Exists()) {
        eng::Engine& engine = eng::Engine::Get();
        EnsureAudioDevice(engine);
        if (&engine != lastEngine_ || engine.sceneName() != lastScene_) {
            // A new engine or scene may have registered new models: ask for icons again.
            lastEngine_ = &engine;
            lastScene_ = engine.sceneName();
            sprites_->ResetMissing();
            engine.SetScreenSize(fit_.w, fit_.h);
        }
    }

    const uint64_t now = SDL_GetPerformanceCounter();
    double real = static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTick_ = now;
    // Capped at kMaxFrameTime: a stall of 3 s moves the game on by 0.25 s. A fixed frame time
    // overrides the real clock.
    double dt = options_.fixedFrameTime > 0 ? options_.fixedFrameTime : std::clamp(real, 0.0, kMaxFrameTime);

    // The callback sees the clock before this frame's time is added. Returning false ends the loop
    // without the engine shutdown that RequestQuit can do.
    if (options_.perFrame && !options_.perFrame(clock_)) {
        quit_ = true;
        return false;
    }
    if (!background_) {
        clock_ += dt;
        if (options_.step) options_.step(dt);
        else if (eng::Engine::Exists()) eng::Engine::Get().Step(dt);
    }
    if (eng::Engine::Exists()) {
        // Done after the step and before PrepareFrame, so that pictures asked for up to now can
        // show in this frame.
        icons_->BakePending(eng::Engine::Get());
        PaintPending();
        // The frames_ > 0 tests here and below hold slow work back until the first frame is over.
        if (iconsLeft_ && frames_ > 0) iconsLeft_ = icons_->BakeSome(eng::Engine::Get(), kIconsPerFrame);
    }
    if (soundToOpen_ && frames_ > 0) {
        soundToOpen_ = false;
        sound_->Open(options_.audio, options_.soundWorker);
    }
    if (tunesLeft_ && frames_ > 0) tunesLeft_ = sound_->MakeNextTune();

    const uint64_t signature = PrepareFrame();
    bool draw = redraw_ || !options_.skipUnchanged || signature != shownSignature_;
    if (draw) DrawFrame();
    // Times added up in steps can fall short: ten steps of 0.1 give just under 1.0. The 1e-9 lets
    // a screenshot asked for at 1.0 still be taken then.
    if (!options_.screenshotPath.empty() && !screenshotTaken_ && eng::Time::time() + 1e-9 >= options_.screenshotAt) {
        // Set before trying, so that a failed save is reported once and not repeated every frame.
        screenshotTaken_ = true;
        std::string err;
        if (!SaveScreenshot(options_.screenshotPath, &err)) eng::Log::Error(err);
        else eng::Log::Info("screenshot saved to " + options_.screenshotPath);
        if (options_.quitAfterScreenshot) RequestQuit(true);
        draw = true;  // the back buffer holds this frame now
    }
    if (draw) {
        SDL_GL_SwapWindow(window_);
        lastShownNs_ =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        if (drawnFrames_ == 0) firstShownNs_ = lastShownNs_;
        shownSignature_ = signature;
        redraw_ = false;
        ++drawnFrames_;
    }
    ++frames_;
    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) quit_ = true;

    // Frame cap: sleep away what is left of the frame's share of a second.
    int fps = options_.fpsCap > 0 ? (eng::Time::targetFrameRate() > 0 ? eng::Time::targetFrameRate() : options_.fpsCap) : 0;
    // A budget of 100 ms a frame. With fpsCap at 0, fps stays 0 and nothing here sleeps, in the
    // background either.
    if (background_ && fps > 0) fps = 10;  // nothing moves: idle gently
    if (fps > 0) {
        // Measured from lastTick_, so stepping, drawing and the swap all count. At 60 fps the
        // budget is about 16.7 ms; 5 ms of work leaves about 9.7 ms for glyphs after the 2 ms
        // margin.
        const double budget = 1.0 / fps;
        auto Spent = [this] {
            return static_cast<double>(SDL_GetPerformanceCounter() - lastTick_) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
        };
        double spent = Spent();
        // Idle time first rasterises the glyphs the interface is sure to show (about half a
        // millisecond each), so that the town's first frame, after the launcher's idle ones,
        // does not wait for them.
        constexpr double kMargin = 0.002;
        if (glyphsLeft_ && spent + kMargin < budget) {
            // Stays set while Prepare returns more than 0. The time is then read again, since that
            // work shortens the sleep.
            glyphsLeft_ = font_->Prepare(kCommonGlyphs, budget - spent - kMargin) > 0;
            spent = Spent();
        }
        if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
    }
    return !quit_;
}

void DesktopBackend::Raise() {
    if (!window_) return;
    if (!options_.hidden) SDL_ShowWindow(window_);
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

int DesktopBackend::Run() {
    while (Frame()) {
    }
    return 0;
}

void DesktopBackend::Render() {
    PrepareFrame();
    DrawFrame();
}

uint64_t DesktopBackend::PrepareFrame() {
    if (!gl_) return 0;
    SDL_GL_MakeCurrent(window_, gl_);
    uint64_t h = 0x9e3779b97f4a7c15ull;
    // Each value is mixed into the running hash, so order counts too: swapping width and height
    // changes the signature.
    auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (int v : {fit_.x, fit_.glY(), fit_.w, fit_.h, fit_.drawableW, fit_.drawableH}) mix(static_cast<uint32_t>(v));
    mix(sprites_->changes());
    if (!eng::Engine::Exists()) return h;
    eng::Engine& engine = eng::Engine::Get();
    // Both calls have to come before signature() is read, and before DrawFrame, which draws what
    // they prepared.
    ui_->Collect(engine.scene());
    ui_->PrepareCollected(fit_.x, fit_.glY(), fit_.w, fit_.h);
    mix(1);
    mix(ui_->signature());
    // Camera and colour are the ones DrawFrame passes to Render; keep both places in step, so that
    // the signature describes the picture that is drawn.
    mix(scene_->Signature(engine.scene(), eng::Camera::main(), eng::Color::Rgb(0x8fd3ff)));
    return h;
}

void DesktopBackend::DrawFrame() {
    if (!gl_) return;
    SDL_GL_MakeCurrent(window_, gl_);
    // The interface's layer is brought up to date first, so the window's frame is drawn in
    // one go (a target changed midway makes the rasteriser finish what it has so far).
    const bool layered = eng::Engine::Exists() && ui_->UpdateLayer(0);
    // Updating the layer may leave another target bound, and an active scissor would limit the
    // clear, so both are reset first.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, fit_.drawableW, fit_.drawableH);
    glClearColor(kBarColour.r, kBarColour.g, kBarColour.b, 1);
    drawCalls_ = 0;
    if (!eng::Engine::Exists() || options_.clearView) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!eng::Engine::Exists()) return;
    }
    // Otherwise only the bars around the view are cleared: the 3D pass clears the view (or
    // copies the still layer's colour and depth over it) and opaque interface bars paint the
    // rows it skips. Clearing the whole window first cost software GL a pass over every pixel
    // (about 0.3 ms a frame at 540 x 960).
    const int viewTop = fit_.glY() + fit_.h;
    // Left, right, below and above, in GL rows counted from the bottom. A view 540 wide at x = 230
    // in a drawable of 1000 leaves 230 on either side.
    const int bars[4][4] = {{0, 0, fit_.x, fit_.drawableH},
                            {fit_.x + fit_.w, 0, fit_.drawableW - fit_.x - fit_.w, fit_.drawableH},
                            {fit_.x, 0, fit_.w, fit_.glY()},
                            {fit_.x, viewTop, fit_.w, fit_.drawableH - viewTop}};
    glEnable(GL_SCISSOR_TEST);
    for (const auto& b : bars) {
        if (b[2] <= 0 || b[3] <= 0) continue;
        glScissor(b[0], b[1], b[2], b[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(fit_.x, fit_.glY(), fit_.w, fit_.h);
    eng::Engine& engine = eng::Engine::Get();
    // The 3D pass skips the rows that opaque interface bars paint over anyway.
    int top = 0, bottom = 0;
    ui_->CoveredRows(fit_.w, fit_.h, top, bottom);
    glEnable(GL_SCISSOR_TEST);
    // With 960 rows, 100 covered at the top and 120 at the bottom, drawing is limited to 740 rows
    // starting 120 above the view's lower edge.
    glScissor(fit_.x, fit_.glY() + bottom, fit_.w, fit_.h - top - bottom);
    scene_->Render(engine.scene(), eng::Camera::main(), eng::Color::Rgb(0x8fd3ff));
    glDisable(GL_SCISSOR_TEST);
    if (layered)
        ui_->ComposeLayer();
    else
        ui_->DrawPrepared();
    glViewport(fit_.x, fit_.glY(), fit_.w, fit_.h);
    scene_->RenderOverlay(engine.scene(), eng::Camera::main());  // a dragged building, over the interface
    drawCalls_ = scene_->drawCalls() + ui_->drawCalls();
}

bool DesktopBackend::SaveScreenshot(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return false;
    };
    if (!gl_) return fail("screenshot " + path + ": no window is open");
    // Drawn afresh, because the back buffer's contents are undefined after a swap. Only the view
    // is read below, without the bars around it.
    Render();
    const int w = fit_.w, h = fit_.h;
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(fit_.x, fit_.glY(), w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows come bottom-up; the PNG wants the top row first. Alpha is dropped.
    std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3));
    for (int y = 0; y < h; ++y) {
        // With h = 4, output row 0 takes GL row 3 and output row 3 takes GL row 0.
        const uint8_t* src = &rgba[static_cast<size_t>((h - 1 - y) * w * 4)];
        uint8_t* dst = &rgb[static_cast<size_t>(y * w * 3)];
        for (int x = 0; x < w; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3))
        return fail("screenshot " + path + ": the file cannot be written");
    return true;
}

int RunDesktop(const DesktopOptions& options) {
    DesktopBackend backend;
    if (!backend.Open(options)) return 1;
    return backend.Run();
}

bool SaveScreenshot(const std::string& path, std::string* error) {
    // Works only while a backend is open; otherwise the message says so, if the caller gave a
    // place for it.
    if (DesktopBackend* b = DesktopBackend::Current()) return b->SaveScreenshot(path, error);
    if (error) *error = "screenshot " + path + ": no window is open";
    return false;
}

}  // namespace desk

namespace desk {

// No text, a failed read and an empty text all come back as nullopt, so a caller has one case to
// handle.
std::optional<std::string> DesktopBackend::ClipboardText() {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // Copied first, because SDL's buffer has to be given back with SDL_free.
    std::string out = text;
    SDL_free(text);
    if (out.empty()) return std::nullopt;
    return out;
}

bool DesktopBackend::SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

}  // namespace desk
