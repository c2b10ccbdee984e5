#pragma once
// WindowRoot: the shown/hidden set-up and clean-up of a window root whose own script does not
// handle the interface flags: it sets them when the window shows and clears them when it hides,
// so every way of closing runs the same clean-up.
#include "core/OrvaneHelper.h"

class WindowRoot : public OrvaneHelper {
public:
    /// Which flags this window holds while shown.
    bool holdsUILayer = true;
    bool holdsOnShop = false;
    bool holdsOtherLayer = false;
    bool holdsOfflineView = false;
    /// Sets nothing on showing and lets go only of its own hold on hiding (the interface
    /// layer stays with the windows still open).
    bool clearOnly = false;

    void OnEnable() override;
    void OnDisable() override;
};
