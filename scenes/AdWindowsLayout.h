#pragma once
// The windows around rewarded videos: offline earnings, the daily reward, the lucky wheel,
// the balloon's offer and the tabbed "More" panel. Their widgets are one table; the binding
// puts each window's script on its root and connects the buttons.
#include <map>
#include <span>
#include <string>

#include "scenes/HudLayout.h"

namespace borough {

/// The widgets of the five windows; parents are the window panels ("OfflineWindowPanel", ...).
std::span<const WidgetDecl> AdWindowsLayout();

/// Builds the table under `canvasRoot` (the window roots must be in `objs` already), adds the
/// windows' scripts and binds their buttons; the wheel's close button waits for its spin.
void BuildAdWindows(eng::GameObject* canvasRoot, std::map<std::string, eng::GameObject*>& objs);

}  // namespace borough
