#pragma once
// The one layout builder of the interface: a window, the HUD or a view declares its widgets as a
// constant table, one row per widget (name, parent, anchors, position, size, kind, sprite and
// colour, text key), and BuildLayout turns the table into objects. The scene builds the HUD and
// the windows with it; a view builds its own parts under its object.
//
// Naming: an object that a field refers to carries the field's name; a button object carries the
// name of the operation it calls ("ShowShop", "GetBuildByCoin", "CloseCallBack").
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "engine/Lookup.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace borough {

enum class WidgetKind {
    Group,   // a plain rectangle holding others
    Panel,   // a rounded, coloured panel (an Image with corner radius)
    Image,   // a sprite
    Fill,    // an Image filled horizontally from the left (bars)
    Bar,     // a plain picture whose width shows progress (its pivot on its left edge)
    Radial,  // an Image filled radially (the quick-buy progress)
    Text,    // a label; `text` is a localisation key, or a literal after '='
    Button,  // a rounded, coloured button (Image + Button); the object is named after its operation
    Effect,  // a particle effect (not drawn as UI)
    Blocker, // a full-rectangle dim backdrop that catches presses
};

struct WidgetDecl {
    const char* name;
    const char* parent;  // "" = the root the table is built under
    eng::AnchorPreset anchor;
    eng::Vec2 pos;
    eng::Vec2 size;
    WidgetKind kind;
    const char* sprite;  // "Sprites/..." (the renderer tints unknown ones as rounded rects)
    uint32_t color;      // 0xRRGGBBAA
    const char* text;    // text key / "=literal" / ""
    int fontSize;        // for Text (0: 26)
    bool startsHidden;   // created inactive
};

/// How BuildLayout treats a row whose name already exists under the root.
enum class ExistingRows {
    Build,   // always build a new object (tables built once, such as the HUD)
    Reuse,   // take the existing object instead (a view whose scene may already hold some parts)
};

/// Builds `table` under `root`; every row's object is recorded by name in `out` (names already
/// in `out` may be parents). A row with an unknown parent is logged and skipped (and told to the
/// lookup hook of engine/Lookup.h with the line that built the table).
void BuildLayout(eng::GameObject* root, std::span<const WidgetDecl> table, std::map<std::string, eng::GameObject*>& out,
                 ExistingRows existing = ExistingRows::Build, eng::AskedAt where = {});

/// 0xRRGGBBAA as a colour.
eng::Color Rgba(uint32_t rgba);
/// The button look of a row: its sprite and colour, rounded unless the sprite is a whole drawn button.
void AddButtonLook(eng::GameObject* obj, const WidgetDecl& d);
/// A label: `text` is a localisation key or a literal after '='.
eng::Text* AddLabel(eng::GameObject* obj, const char* text, uint32_t color, int fontSize);

/// The object of `name` in `objects`, or nullptr (the lookup hook of engine/Lookup.h hears of
/// the miss with the asking line).
eng::GameObject* LayoutObject(const std::map<std::string, eng::GameObject*>& objects, const std::string& name,
                              eng::AskedAt where = {});
/// The component T of the object of `name` in `objects`, or nullptr.
template <class T>
T* LayoutComponent(const std::map<std::string, eng::GameObject*>& objects, const std::string& name,
                   eng::AskedAt where = {}) {
    eng::GameObject* o = LayoutObject(objects, name, where);
    return o ? o->GetComponent<T>() : nullptr;
}
/// Sets the Text on `obj` (nullptr or no Text is ignored).
void SetLayoutText(eng::GameObject* obj, const std::string& text);
/// Sets the width and height of `obj`'s rectangle.
void SetLayoutSize(eng::GameObject* obj, eng::Vec2 size);

}  // namespace borough
