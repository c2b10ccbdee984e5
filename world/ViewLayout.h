#pragma once
// The world's windows and HUD views lay out their widgets from one constant table each: one row
// per widget (name, parent, anchor, position, size, kind, colour, text). An object that a view
// field refers to carries the field's name; a button carries the name of the operation it calls.
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class GameObject;
}

namespace world_ui {

enum class Kind {
    Group,   // a plain rectangle holding others
    Panel,   // a coloured rounded rectangle
    Image,   // a sprite or plain picture
    Bar,     // a picture whose width shows progress (anchored at its left edge)
    Text,    // a label: a localisation key, or a literal after '='
    Button,  // a coloured button; the object is named after its operation
};

struct Widget {
    const char* name;
    const char* parent;  // "" = the view's own object
    eng::AnchorPreset anchor;
    eng::Vec2 pos;
    eng::Vec2 size;
    Kind kind;
    uint32_t color;    // 0xRRGGBBAA
    const char* text;  // key, "=literal" or ""; for an Image, its sprite name
    int fontSize;      // Text and Button labels (0: 26)
    bool startsHidden;
};

/// Builds the rows of `table` under `root` that do not exist there yet (found by name), and
/// records every row's object in `out`. A row whose parent is unknown is logged and skipped.
void Build(eng::GameObject* root, std::span<const Widget> table, std::map<std::string, eng::GameObject*>& out);

/// The object of `name` in `objects`, or nullptr.
eng::GameObject* Get(const std::map<std::string, eng::GameObject*>& objects, const std::string& name);

/// Sets the Text on `obj` (nullptr or no Text is ignored).
void SetText(eng::GameObject* obj, const std::string& text);
/// Sets the width and height of `obj`'s rectangle.
void SetSize(eng::GameObject* obj, eng::Vec2 size);

}  // namespace world_ui
