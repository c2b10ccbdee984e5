#pragma once
// The feel of a merge: the new building squashes and springs back on its plot, a burst of
// confetti leaves the plot, and a new tier gives the camera a short nudge. The nudge's
// strength is one value, read from the setting "ReducedMotion" (1: the player asks for less
// motion, no nudge; default 0), so a switch for it needs nothing else.
namespace eng {
class GameObject;
}  // namespace eng

namespace merge_feedback {

/// The burst's resource (a non-looping particle effect).
inline constexpr const char* kBurstResource = "Prefabs/Effects/MergeBurst";
/// Largest change of the building's height while it squashes, as a share, and how long.
inline constexpr float kSquash = 0.22f;
inline constexpr double kSquashSeconds = 0.5;
/// How far the camera moves on a new tier (world units) and for how long.
inline constexpr float kNudge = 0.35f;
inline constexpr double kNudgeSeconds = 0.35;
/// Seconds the burst object lives.
inline constexpr float kBurstSeconds = 1.5f;

/// The camera nudge on a new tier: kNudge, or 0 while "ReducedMotion" is 1.
float NudgeStrength();
/// Plays the feedback of a merge that made `building` on `plot`; `newTier` also nudges the
/// camera. Null parts are skipped.
void Play(eng::GameObject* building, eng::GameObject* plot, bool newTier);
/// Ends the building's squash at once, at rest (it is picked up).
void Settle(eng::GameObject* building);

}  // namespace merge_feedback
