#pragma once
// The player's own settings from the Mayor panel's settings tab, read by any code that needs
// them, each kept in the settings store like the older switches ("SoundEffect", "SoundMusic",
// "Language"):
//   "SoundVolume", "MusicVolume"  percent 0..100 in steps of 10 (100 when never set);
//   "ReducedMotion"               1: no camera nudges or screen shakes, short one-off tweens;
//   "TextSize"                    100, 125 or 150 percent;
//   "NumberNotation"              see Localization::NotationFromCode;
//   "ColourSafe"                  1: level badges carry a shape per band of levels and lit
//                                 plots a dark outline, so that nothing is told by colour alone.
// A stored value out of range (an edited or older save) reads as the nearest allowed one.
#include <vector>

namespace PlayerSettings {

constexpr int kVolumeStep = 10;
/// The text sizes offered, in percent.
const std::vector<int>& TextSizes();
/// How much shorter a one-off tween runs with reduced motion (a share of its duration).
constexpr double kReducedMotionTweenShare = 0.4;

int SoundVolume();
int MusicVolume();
/// Stores the volume rounded to a step and clamped to 0..100; returns what was stored.
int SetSoundVolume(int percent);
int SetMusicVolume(int percent);

bool ReducedMotion();
void SetReducedMotion(bool on);

bool ColourSafe();
void SetColourSafe(bool on);

/// 100, 125 or 150.
int TextSize();
/// TextSize() / 100.
float TextScale();
/// Stores the nearest offered size; returns it.
int SetTextSize(int percent);

}  // namespace PlayerSettings
