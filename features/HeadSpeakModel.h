#pragma once
// HeadSpeakModel: the head character's speech bubble cycle: hidden 20 s, shown 5 s, lines
// "dialogue1".."dialogueN" in turn.
#include "engine/Time.h"

struct HeadSpeakModel {
    float hiddenTime = 20;
    float shownTime = 5;
    /// Game time of the last switch (the model's creation at first).
    double lastSwitch = eng::Time::time();
    bool isShown = false;
    /// The next line's number (1..N).
    int lineNumber = 1;
};
