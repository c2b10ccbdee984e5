#pragma once
// BlackGuideView: the opening story, five full-screen pages shown one after another. Showing
// the view starts at the first page and holds the interface flags (no taps on the city, no
// gift boxes); after the last page the view fades out and announces `finished` (the scene
// hands over to the guide).
#include <string>
#include <vector>

#include "core/OrvaneHelper.h"
#include "engine/ui/Signal.h"
#include "features/BGV_FrameBase.h"

namespace eng {
class CanvasGroup;
}

class BlackGuideView : public OrvaneHelper, public BGV_Story {
public:
    static constexpr float kPageFade = 0.5f;
    /// Page 3 (index 2) comes in quickly: it is the surprise.
    static constexpr float kSurpriseFade = 0.1f;
    /// From the old page starting to fade out to the new one starting to fade in.
    static constexpr float kSwitchDelay = 0.8f;

    eng::CanvasGroup* cg = nullptr;
    std::vector<BGV_FrameBase*> frameList;
    int frameIndex = 0;
    /// The key-click and surprise clips, played on the audio device while effects are on.
    std::string ac_key = "ac_key";
    std::string ac_surprised = "ac_surprised";
    /// Where the clips play (the device has no positions: kept for the scene's layout).
    eng::Vec3 listenerPos{};
    eng::CoroutineId keyAudioRoutine{};

    /// The last page was left: the story is over.
    eng::Signal<> finished;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// No page takes input: one is fading in, or the next waits to (the story not ending).
    bool BetweenPages() const;
    /// A tap came while no page took input: true once, for the page that has just come in,
    /// which then completes as if the tap had come to it.
    bool TakeWaitingTap() override;

    /// Moves to the next page, or ends the story after the last one.
    void SwitchNextFrame() override;
    /// Starts the key-click loop (if it is not running).
    void KeyAudio_Start() override;
    void KeyAudio_End() override;
    void PlayAudio_Surprised() override;
    /// Key clicks played so far (for tests).
    int keyClicks = 0;
    bool keyAudioRunning() const { return static_cast<bool>(keyAudioRoutine); }

private:
    eng::Coroutine KeyLoop();
    eng::Coroutine ShowAfter(int index, float delay);
    void PlayClip(const std::string& clip);
    bool ending_ = false;
    bool wasDown_ = false;     // the pointer was down at the last frame
    bool tapWaiting_ = false;  // a press came between pages
};
