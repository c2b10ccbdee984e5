/*
 * Turns a table of rows into interface objects and records them in a map by name, through which
 * callers reach them later. Build works in table order and looks each parent up in the map it is
 * filling, so a parent's row has to come before its children's unless the map already holds it.
 */
#include "world/ViewLayout.h"

#include "core/Localization.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace world_ui {
namespace {

// The highest byte is red and the lowest alpha, each scaled to 0..1: 0xfff4dcff gives 1, about
// 0.96, about 0.86 and 1.
eng::Color Rgba(uint32_t c) {
    return {((c >> 24) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f};
}

// "=OK" shows OK as it stands, while "OK" is looked up as a localisation key.
std::string TextOf(const char* text) {
    if (!text || !*text) return "";
    if (text[0] == '=') return text + 1;
    return LocalText(text);
}

void AddLabel(eng::GameObject* obj, const Widget& w, eng::Color color) {
    auto* t = obj->AddComponent<eng::Text>();
    t->text = TextOf(w.text);
    t->fontSize = w.fontSize > 0 ? w.fontSize : 26;
    t->color = color;
    t->bestFit = true;
    // The chosen font size is also the upper limit for best fit.
    t->maxSize = t->fontSize;
    t->outline = eng::Color(0.16f, 0.1f, 0.18f, 0.85f);  // readable on any fill behind it
}

}  // namespace

void Build(eng::GameObject* root, std::span<const Widget> table, std::map<std::string, eng::GameObject*>& out) {
    for (const Widget& w : table) {
        eng::GameObject* parent = (!w.parent || !*w.parent) ? root : Get(out, w.parent);
        if (!parent) {
            eng::Log::Warning(std::string("layout of '") + root->name() + "': widget '" + w.name + "' has an unknown parent '" +
                              w.parent + "'");
            continue;
        }
        // The search starts at the root, not at the row's parent, so names have to be unique
        // within a view. An object found keeps its look, place and visibility, since nothing below
        // runs for it.
        if (eng::GameObject* existing = root->FindDeep(w.name)) {
            out[w.name] = existing;
            continue;
        }
        eng::RectTransform* rt = eng::RectTransform::Create(parent, w.name, w.anchor, w.pos, w.size);
        eng::GameObject* obj = rt->gameObject();
        if (w.kind == Kind::Bar) {
            // With the pivot on the left edge, a new width from SetSize moves only the bar's right
            // end.
            rt->pivot = {0, 0.5f};
        }
        const eng::Color color = Rgba(w.color);
        switch (w.kind) {
            case Kind::Group: break;
            case Kind::Panel: {
                auto* img = obj->AddComponent<eng::Image>();
                img->color = color;
                img->cornerRadius = 12;
                break;
            }
            case Kind::Image:
            case Kind::Bar: {
                auto* img = obj->AddComponent<eng::Image>();
                img->color = color;
                // Pictures and bars do not catch presses meant for what lies behind them.
                img->raycastTarget = false;
                if (w.kind == Kind::Image && w.text && *w.text) img->sprite = w.text;  // a sprite name
                break;
            }
            case Kind::Text: AddLabel(obj, w, color); break;
            case Kind::Button: {
                auto* img = obj->AddComponent<eng::Image>();
                img->color = color;
                img->cornerRadius = 14;
                obj->AddComponent<eng::Button>();
                // The row's colour fills the button's face, so the label has a fixed colour of its
                // own. The label is not recorded in `out`.
                if (w.text && *w.text) {
                    eng::RectTransform* label = eng::RectTransform::Create(obj, "Label", eng::AnchorPreset::StretchAll, {0, 0}, {0, 0});
                    AddLabel(label->gameObject(), w, Rgba(0xfff4dcff));
                }
                break;
            }
        }
        if (w.startsHidden) obj->SetActive(false);
        // Hidden objects are recorded too, so a view can show them later.
        out[w.name] = obj;
    }
}

eng::GameObject* Get(const std::map<std::string, eng::GameObject*>& objects, const std::string& name) {
    auto it = objects.find(name);
    return it == objects.end() ? nullptr : it->second;
}

void SetText(eng::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<eng::Text>()) t->text = text;
}

void SetSize(eng::GameObject* obj, eng::Vec2 size) {
    if (!obj) return;
    if (auto* rt = obj->GetComponent<eng::RectTransform>()) rt->sizeDelta = size;
}

}  // namespace world_ui
