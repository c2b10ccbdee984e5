#include "world/Balloon.h"

#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "engine/Engine.h"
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

// The flight: across the sky above the city while it shows.
constexpr eng::Vec3 kFlightStart{-30, 45, -25};
constexpr eng::Vec3 kFlightEnd{52, 50, -25};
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
    SetShown(m_show, false);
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
                state = WaitForShow;
                SetShown(m_show, false);
                break;
            }
            if (m_show) m_show->transform.localPosition = eng::Lerp(kFlightStart, kFlightEnd, stateTimer / kShowTime);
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
    state = Hide;
    stateTimer = 0;
    SetShown(m_show, false);
}
