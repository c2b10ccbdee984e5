// Mouse, touch and window events reach the game through SDL's event queue.
#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace desktest {
namespace {

using eng::Vec2;

// SDL window coordinates of a point in the game's view.
Vec2 ToWindow(const desk::ViewFit& f, Vec2 view) {
    // The view's offset is in drawable pixels, so it is added before scaling to window points. In
    // an 800-wide window with an equal drawable and a 540-wide view at x 130, view x 270 becomes
    // 400.
    return {(view.x + static_cast<float>(f.x)) * static_cast<float>(f.windowW) / static_cast<float>(f.drawableW),
            (view.y + static_cast<float>(f.y)) * static_cast<float>(f.windowH) / static_cast<float>(f.drawableH)};
}

// The event is only queued here; the game sees it when a later frame reads the queue. `type` must
// be the button-down or button-up event, since `state` is derived from it.
void PushMouse(SDL_Window* w, Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(w);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    SDL_PushEvent(&e);
}

// Position runs from 0 to 1 across the window. The ids are fixed so that a press and its release
// belong to the same finger.
void PushFinger(Uint32 type, Vec2 normalised) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = normalised.x;
    e.tfinger.y = normalised.y;
    SDL_PushEvent(&e);
}

class InputTest : public DesktopTest {
protected:
    void StartWithButton() {
        Start([this](eng::Scene& s) {
            auto* canvas = MakeCanvas(s);
            auto* img = MakeImage(canvas, "Button", {0, -250}, {200, 80}, eng::Color::Rgb(0xffb300));
            button = img->gameObject()->AddComponent<eng::Button>();
            button->onClick.AddListener([this] { ++clicks; });
        });
        Frames(1);
    }
    // Needs StartWithButton first: `button` is null until the scene has been built.
    Vec2 ButtonInWindow() { return ToWindow(backend->viewFit(), CenterOf(button->gameObject())); }
    eng::Button* button = nullptr;
    int clicks = 0;
};

struct PressCase {
    const char* name;
    // Window y grows downwards, so a negative y is above the centre. The button reaches 100 by 40
    // from its centre: {95, 35} is just inside, {110, 0} is 10 past the side and {0, -60} is 20
    // above the top, at one window point per canvas unit.
    Vec2 offset;  // from the button's centre, window points
    int clicks;
    friend void PrintTo(const PressCase& c, std::ostream* os) {
        *os << c.name << " (" << c.offset.x << ", " << c.offset.y << ") -> " << c.clicks << " click(s)";
    }
};

class MousePressTest : public InputTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MousePressTest, PressAndReleaseRunTheHandlerOnlyOnTheButton) {
    StartWithButton();
    Vec2 at = ButtonInWindow() + GetParam().offset;
    // Press and release go into separate frames, so the button is seen held before it is let go.
    PushMouse(backend->window(), SDL_MOUSEBUTTONDOWN, at);
    Frames(1);
    PushMouse(backend->window(), SDL_MOUSEBUTTONUP, at);
    Frames(1);
    EXPECT_EQ(clicks, GetParam().clicks) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Presses, MousePressTest,
                         ::testing::Values(PressCase{"centre", {0, 0}, 1}, PressCase{"inside the edge", {95, 35}, 1},
                                           PressCase{"beside it", {110, 0}, 0}, PressCase{"above it", {0, -60}, 0}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "inside the edge" becomes "inside_the_edge".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(InputTest, PressShrinksTheButtonUntilRelease) {
    StartWithButton();
    Vec2 at = ButtonInWindow();
    PushMouse(backend->window(), SDL_MOUSEBUTTONDOWN, at);
    Frames(1);
    EXPECT_TRUE(button->pressed());
    // Taken before the release is queued, because the two pictures are compared at the same point:
    // x 172 lies between the resting edge and the held one, and y 730 is the button's centre, 480
    // + 250.
    Picture held = Shot();
    PushMouse(backend->window(), SDL_MOUSEBUTTONUP, at);
    Frames(1);
    Picture up = Shot();
    // The button's left edge: 170..370 wide at rest; 95% of it while held (175..365).
    EXPECT_TRUE(Near(held.At(172, 730), kSky, 0.1f)) << "the edge moved in while held";
    EXPECT_FALSE(Near(up.At(172, 730), kSky, 0.1f)) << "and back after the release";
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TouchPressesTheButtonOnce) {
    StartWithButton();
    const desk::ViewFit& f = backend->viewFit();
    Vec2 c = CenterOf(button->gameObject());
    // Touch positions are fractions of the whole window, bars included, so the view offset is
    // added and the sum divided by the drawable size; window points are not needed.
    Vec2 n{(c.x + static_cast<float>(f.x)) / static_cast<float>(f.drawableW),
           (c.y + static_cast<float>(f.y)) / static_cast<float>(f.drawableH)};
    PushFinger(SDL_FINGERDOWN, n);
    Frames(1);
    PushFinger(SDL_FINGERUP, n);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, WheelScrollsTheViewUnderThePointer) {
    eng::ScrollRect* scroll = nullptr;
    Start([&](eng::Scene& s) {
        auto* canvas = MakeCanvas(s);
        auto* view = MakeImage(canvas, "View", {0, 0}, {300, 300}, eng::Color(1, 1, 1));
        scroll = view->gameObject()->AddComponent<eng::ScrollRect>();
        auto* content = eng::RectTransform::Create(view->gameObject(), "Content", eng::AnchorPreset::TopCenter, {0, 0}, {300, 1200});
        // With the pivot on the top edge, the content hangs down from the top of the view, and a
        // growing y moves it up. It is 1200 tall in a view of 300, which leaves 900 to scroll.
        content->pivot = {0.5f, 1};
        scroll->SetContent(content);
    });
    Frames(1);
    const float before = scroll->content()->anchoredPosition.y;
    // SDL's pointer position is where the wheel turns: move the real pointer over the view.
    Vec2 at = ToWindow(backend->viewFit(), {270, 480});
    SDL_WarpMouseInWindow(backend->window(), static_cast<int>(at.x), static_cast<int>(at.y));
    // Lets SDL take in the pointer's move before the wheel event is queued behind it.
    SDL_PumpEvents();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(backend->window());
    e.wheel.y = -2;  // towards the user: content moves up, showing what is below
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
    Frames(2);
    EXPECT_GT(scroll->content()->anchoredPosition.y, before);
}

class PauseRecorder : public eng::Component {
public:
    // Must be set while the scene is built, since the callback uses it without a check. The vector
    // belongs to the test and has to outlive the component's last call.
    std::vector<bool>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused); }
};

TEST_F(DesktopTest, FocusLossPausesAndHoldsGameTime) {
    std::vector<bool> pauses;
    Start([&](eng::Scene& s) { s.CreateObject("Recorder")->AddComponent<PauseRecorder>()->log = &pauses; });
    Frames(2);
    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(backend->window());
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_TRUE(engine->paused());
    const double held = eng::Time::time();
    Frames(3);
    // Exact equality is meant: the clock must not advance at all during the three frames, not even
    // by a rounding error.
    EXPECT_EQ(eng::Time::time(), held) << "no game time passes in the background";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(2);
    EXPECT_FALSE(engine->paused());
    EXPECT_GT(eng::Time::time(), held);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    // Focus loss and minimising each give one true, and their opposites one false. A repeated
    // notification would add an entry and fail the comparison.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DesktopTest, ClosingTheWindowShutsTheGameDown) {
    struct QuitRecorder : eng::Component {
        int* quits = nullptr;
        void OnApplicationQuit() override { ++*quits; }
    };
    int quits = 0;
    Start([&](eng::Scene& s) { s.CreateObject("Recorder")->AddComponent<QuitRecorder>()->quits = &quits; });
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // The quit event is handled within this very frame, which already returns false; the second
    // call must not notify the components again.
    EXPECT_FALSE(backend->Frame());
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(backend->Frame()) << "the loop stays ended";
    EXPECT_EQ(quits, 1);
}

TEST_F(DesktopTest, PerFrameHookSeesTheClockAndEndsTheLoop) {
    // Declared outside Start because the hook keeps a reference to it and still runs during Run,
    // after Start has returned.
    std::vector<double> seen;
    Start([](eng::Scene&) {}, [&](desk::DesktopOptions& o) {
        o.perFrame = [&](double now) {
            seen.push_back(now);
            // The value is pushed first, so the fourth call compares 4 < 4, returns false and ends
            // the loop with four entries.
            return seen.size() < 4;
        };
    });
    EXPECT_EQ(backend->Run(), 0);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_DOUBLE_EQ(seen[0], 0.0);
    // The clock starts at 0 and gains 1/30 s per frame, so the fourth call sees 3/30 = 0.1 s; the
    // tolerance allows for rounding in the sum.
    EXPECT_NEAR(seen[3], 3.0 / 30, 1e-9);
}

}  // namespace
}  // namespace desktest
