#pragma once
// The HUD and the game's windows as declarations: one row per widget (name, parent, anchors,
// position, size, kind, sprite and colour, text key). BuildLayout turns a table into objects
// under a canvas; the scene then binds the HUD fields by name.
//
// Naming: an object that a HUD or window field refers to carries the field's name; a button
// object carries the name of the operation it calls ("ShowShop", "GetBuildByCoin",
// "CloseCallBack"), so scripts press "shopBtn/ShowShop" or "store/CloseCallBack".
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "ui/Layout.h"

namespace borough {

/// The heads-up display over the city (portrait 540 x 960).
std::span<const WidgetDecl> HudLayout();

/// A window root: its field name, its title key, panel size and colour.
struct WindowDecl {
    const char* field;
    const char* titleKey;
    eng::Vec2 panelSize;
    uint32_t color;
};
/// Every window root of the interface layer, in drawing order (later on top).
std::span<const WindowDecl> WindowLayout();
/// Extra widgets of the small windows built here (player panel, warning toast, congratulation,
/// banner); parents name a window root field or a widget of this table.
std::span<const WidgetDecl> SmallWindowLayout();

/// Builds one window root (hidden): dim backdrop, panel, title and a "CloseCallBack" button.
eng::GameObject* BuildWindowRoot(eng::GameObject* parent, const WindowDecl& decl,
                                 std::map<std::string, eng::GameObject*>& out);

/// Screen rectangle (pixels, y down) around `obj` and everything under it, shown or not.
eng::Rect SubtreeScreenRect(eng::GameObject* obj);
/// HUD rows that float over the board by design and catch no presses (effects, the holder of
/// the flying coins): every other row keeps off the plots.
bool FloatsOverBoard(const WidgetDecl& d);
/// The smallest HUD text (canvas units): 12 px on a 390x844 phone, where a canvas unit is
/// 390 / 540 px. Best fit shrinks no HUD label below it.
inline constexpr int kHudMinFont = 17;
/// Raises every text under `canvasRoot` but the pop-up layer's (the HUD, its buttons' labels
/// and the parts the views add to it) to at least kHudMinFont, its best-fit floor with it.
void KeepHudTextsReadable(eng::GameObject* canvasRoot, const eng::GameObject* popLayer);
/// The part of the screen (pixels, y down) the HUD leaves to the board: below the top bar,
/// above the bottom bar and the quick-buy button, between the two columns of side buttons.
/// `hud` holds the objects built from HudLayout().
eng::Rect BoardArea(const std::map<std::string, eng::GameObject*>& hud);



}  // namespace borough
