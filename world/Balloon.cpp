/*
 * Steps a three-state cycle on one timer: Hide waits out its time, WaitForShow holds until a
 * rewarded video is ready and no window is open, and Show moves the model until its time runs out,
 * the video is no longer ready or the player taps. Awake finds or makes the parts and measures the
 * model first, because PlaceOnFlight scales and centres it from those measures. A tap reaches
 * Click through the model's button or, without one, through BalloonTap.
 */
#include "world/Balloon.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "services/Services.h"

namespace {
// A tap on the flying balloon's model works as its button.
class BalloonTap : public eng::Component {
public:
    Balloon* balloon = nullptr;
    void OnMouseUp() override {
        if (balloon) balloon->Click();
    }
};

// Without a camera (a bare test scene) the flight runs across the sky above the city.
constexpr eng::Vec3 kFlightStart{-30, 45, -25};
constexpr eng::Vec3 kFlightEnd{52, 50, -25};
/// How far in front of the camera the balloon flies: nearer than the town, so that a tap on it
/// reaches it before the plots behind it.
constexpr float kFlightDepthShare = 0.5f;
}  // namespace

const char* Balloon::StateName(State s) {
    switch (s) {
        case Show: return "Show";
        case WaitForShow: return "WaitForShow";
        case Hide: return "Hide";
    }
    return "?";
}

void Balloon::Awake() {
    auto& scene = eng::Engine::Get().scene();
    eng::GameObject* self = gameObject();
    // For each part a pointer set beforehand wins, then a child of that name, then a new empty
    // object.
    if (!m_show) m_show = self->FindDeep("m_show");
    if (!m_show) m_show = scene.CreateObject("m_show", self);
    if (!plane) plane = m_show->FindDeep("plane");
    if (!plane) plane = scene.CreateObject("plane", m_show);
    if (!plane2) plane2 = m_show->FindDeep("plane2");
    if (!plane2) plane2 = scene.CreateObject("plane2", m_show);
    if (auto* button = m_show->GetComponentInChildren<eng::Button>(true))
        button->onClick.AddListener([this] { Click(); });
    else
        m_show->AddComponent<BalloonTap>()->balloon = this;
    m_show->transform.localPosition = kFlightStart;
    modelScale_ = m_show->transform.localScale.y;
    if (auto* box = m_show->GetComponent<eng::BoxCollider>()) {
        // The height is read before the box grows, so that scaling and centring follow the picture
        // and not the wider tap area.
        modelHeight_ = box->size.y;
        box->size = box->size * kTapMargin;
    }
    SetShown(m_show, false);
}

void Balloon::PlaceOnFlight(float progress) {
    if (!m_show) return;
    eng::Camera* cam = eng::Camera::main();
    auto& engine = eng::Engine::Get();
    const eng::Vec2 screen{static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())};
    if (!cam || screen.x <= 0 || screen.y <= 0) {
        m_show->transform.localPosition = eng::Lerp(kFlightStart, kFlightEnd, progress);
        return;
    }
    // The camera is orthographic: a world height h shows as h / (2 x orthographicSize) of the
    // screen's height, at any distance.
    const float viewHeight = 2 * cam->orthographicSize;
    float scale = modelScale_;
    // Enlarges but does not shrink: a view 100 units high and a model 5 high need a scale of 0.11
    // * 100 / 5 = 2.2. Without a box the height stays 0 and the original scale is kept.
    if (modelHeight_ > 0) scale = std::max(modelScale_, kMinHeightShare * viewHeight / modelHeight_);
    m_show->transform.localScale = {scale, scale, scale};
    const float depth = std::max(cam->nearClip + 1, kFlightDepthShare * cam->WorldToScreenPoint({0, 0, 0}).z);
    const float x = screen.x * (kFlightFromX + (kFlightToX - kFlightFromX) * progress);
    // Three full waves per flight: at progress 1/12 the sine is 1, so y is 0.33 + 0.015 = 0.345 of
    // the height.
    const float y = screen.y * (kFlightY + kBobShare * std::sin(progress * 6.2831853f * 3));
    // The picture's middle on the flight line (the model stands on its basket).
    eng::Vec3 p = cam->ScreenToWorldPoint({x, y, depth});
    p = p - cam->up() * (0.5f * modelHeight_ * scale);
    m_show->SetWorldPosition(p);
}

bool Balloon::IsShown() const { return m_show && m_show->activeSelf(); }

void Balloon::Update() {
    if (PlayerState::maxBuildLv < kMinBuildLevel) {
        SetShown(m_show, false);
        return;
    }
    stateTimer += static_cast<float>(eng::Time::deltaTime());
    const bool windowOpen = SessionState::isUILayer;
    switch (state) {
        case Hide:
            // The timer starts at 30, so the first wait is about 30 s and later ones 60 s.
            if (stateTimer > kHideTime) {
                state = WaitForShow;
                SetShown(m_show, false);
            }
            break;
        case WaitForShow:
            if (Services::ads().IsRewardedReady() && !windowOpen) {
                state = Show;
                stateTimer = 0;
                SetShown(m_show, true);
                PlaceOnFlight(0);
                StartCoroutine(SoundLater());
            }
            break;
        case Show:
            if (stateTimer > kShowTime) {
                state = Hide;
                stateTimer = 0;
                SetShown(m_show, false);
                break;
            }
            if (!Services::ads().IsRewardedReady()) {
                // Losing the video skips Hide, so the balloon can return as soon as one is ready,
                // from the start of its flight.
                state = WaitForShow;
                SetShown(m_show, false);
                break;
            }
            PlaceOnFlight(stateTimer / kShowTime);
            // Counted in updates, not seconds: plane shows for counts 0 to 5, plane2 for 6 to 11,
            // then the count wraps to 0.
            SetShown(plane, blinkCounter <= 5);
            SetShown(plane2, blinkCounter > 5);
            blinkCounter = blinkCounter >= 11 ? 0 : blinkCounter + 1;
            break;
    }
}

eng::Coroutine Balloon::SoundLater() {
    co_await eng::WaitSeconds(kSoundDelay);
    Services::sound().Play(SoundEffect::BalloonShow);
}

void Balloon::Click() {
    SetShown(rewardPage, true);
    // Entering Hide with a zeroed timer puts the next flight at least kHideTime away.
    state = Hide;
    stateTimer = 0;
    SetShown(m_show, false);
}
