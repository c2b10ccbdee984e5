/*
 * Turns constant widget tables into engine objects and gives views small helpers to find and alter
 * them. BuildLayout goes through the rows in order, finds each parent by name in the map it is
 * also filling, creates the rectangle, and adds the components its kind asks for. Buttons and
 * labels go through AddButtonLook and AddLabel. The filled map is then what LayoutObject searches,
 * so names link the table, the hierarchy and the code that uses it.
 */
#include "ui/Layout.h"

#include <algorithm>
#include <string_view>

#include "core/Localization.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Lookup.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/LabelKey.h"

namespace borough {
namespace {

// Square buttons whose image is a whole drawn button (body, rim, shadow and icon); their label
// sits beneath them. Other buttons are tinted bars with the label inside.
bool IsIconButton(std::string_view sprite) {
    // BtnRate shares the prefix but is excepted, so it gets rounded corners and its label inside.
    return sprite == "Sprites/UI/Close" || (sprite.starts_with("Sprites/UI/Btn") && sprite != "Sprites/UI/BtnRate");
}

}  // namespace

// Takes one byte per channel, red highest, and scales it to 0..1: 0xff8a3dff gives red 1, green
// 138/255 (about 0.54), blue 61/255 (about 0.24) and alpha 1.
eng::Color Rgba(uint32_t rgba) {
    return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
            (rgba & 0xFF) / 255.0f};
}


void AddButtonLook(eng::GameObject* obj, const WidgetDecl& d) {
    auto* img = obj->AddComponent<eng::Image>();
    img->sprite = d.sprite;
    img->color = Rgba(d.color);
    // A whole drawn button brings its own outline, so it gets no rounding; every other sprite gets
    // a radius of 18.
    img->cornerRadius = IsIconButton(d.sprite) ? 0.0f : 18.0f;
    // A button that cannot be pressed now (the exchange's confirm with nothing to exchange, a
    // spin already running) is drawn dimmed and grey, so it does not look pressable.
    obj->AddComponent<eng::Button>()->disabledTint = {0.5f, 0.5f, 0.55f, 1.0f};
}

// "=Lv.1" is shown as "Lv.1" without a lookup, "UiConfirm" is looked up as a key, and null or ""
// gives an empty label. A font size of zero or less becomes 26.
eng::Text* AddLabel(eng::GameObject* obj, const char* text, uint32_t color, int fontSize) {
    auto* t = obj->AddComponent<eng::Text>();
    std::string s = text ? text : "";
    t->text = s.empty() ? "" : s[0] == '=' ? s.substr(1) : LocalText(s);
    // Only looked-up text gets a LabelKey, so RelocaliseLabels never touches literals. `shown` has
    // to equal the text set here, since that equality is its test for a label no script has
    // changed.
    if (!s.empty() && s[0] != '=') {
        auto* key = obj->AddComponent<LabelKey>();
        key->key = s;
        key->shown = t->text;
    }
    t->color = Rgba(color);
    t->fontSize = fontSize > 0 ? fontSize : 26;
    t->bold = true;
    // With wrapping off, a long translation is fitted on its one line by shrinking, from the
    // declared size down to 10 at the least.
    t->bestFit = true;
    t->maxSize = t->fontSize;
    t->minSize = 10;
    t->wrap = false;
    t->outline = eng::Color(0.16f, 0.10f, 0.22f, 0.85f);
    return t;
}


// Order in the table matters: a parent has to stand above its children or be in `out` before the
// call. A skipped row is not recorded, so children that name it are skipped as well, unless `out`
// already held that name.
void BuildLayout(eng::GameObject* root, std::span<const WidgetDecl> table, std::map<std::string, eng::GameObject*>& out,
                 ExistingRows existing, eng::AskedAt where) {
    for (const WidgetDecl& d : table) {
        eng::GameObject* parent = root;
        if (d.parent && *d.parent) {
            auto it = out.find(d.parent);
            if (it == out.end()) {
                eng::Log::Error(std::string("layout: widget '") + d.name + "' names an unknown parent '" + d.parent + "'");
                // Asked first, so the description is put together only when something listens for
                // misses.
                if (eng::LookupMissWatched())
                    eng::ReportLookupMiss(d.parent,
                                          std::string("the parents of a layout's rows (for '") + d.name + "')", where);
                continue;
            }
            parent = it->second;
        }
        if (existing == ExistingRows::Reuse) {
            eng::ProbeLookups partMayBeNew;  // a part the scene does not hold yet is built below
            // The search covers everything under the root, not just the row's parent. An object
            // found keeps its own place, size, look and visibility, as nothing else of the row is
            // applied; it is still recorded, so later rows can be built under it.
            if (eng::GameObject* found = root->FindDeep(d.name)) {
                out[d.name] = found;
                continue;
            }
        }
        auto* rt = eng::RectTransform::Create(parent, d.name, d.anchor, d.pos, d.size);
        eng::GameObject* obj = rt->gameObject();
        if (d.kind == WidgetKind::Bar) rt->pivot = {0, 0.5f};
        switch (d.kind) {
            case WidgetKind::Group: break;
            case WidgetKind::Bar: {
                auto* img = obj->AddComponent<eng::Image>();
                img->sprite = d.sprite;
                img->color = Rgba(d.color);
                img->raycastTarget = false;
                break;
            }
            case WidgetKind::Panel:
            case WidgetKind::Image:
            case WidgetKind::Fill:
            case WidgetKind::Radial: {
                auto* img = obj->AddComponent<eng::Image>();
                img->sprite = d.sprite;
                img->color = Rgba(d.color);
                // Of these four kinds only a panel takes presses, so an icon lying on a button
                // does not catch the press meant for the button.
                img->raycastTarget = d.kind == WidgetKind::Panel;
                // The radius is 0.3 of the height, with the height capped at 40: 29 gives 8.7 and
                // 80 gives 12. A zero or negative height, as a stretched rectangle may have,
                // counts as 40 and also gives 12.
                if (d.kind == WidgetKind::Panel) img->cornerRadius = std::min(d.size.y > 0 ? d.size.y : 40.0f, 40.0f) * 0.3f;
                if (d.kind == WidgetKind::Image) img->preserveAspect = true;
                if (d.kind == WidgetKind::Fill) {
                    img->type = eng::Image::Type::Filled;
                    img->fillMethod = eng::Image::FillMethod::Horizontal;
                }
                if (d.kind == WidgetKind::Radial) {
                    img->type = eng::Image::Type::Filled;
                    img->fillMethod = eng::Image::FillMethod::Radial360;
                    img->fillOrigin = 2;
                }
                break;
            }
            case WidgetKind::Text: AddLabel(obj, d.text, d.color, d.fontSize); break;
            case WidgetKind::Button: {
                AddButtonLook(obj, d);
                const std::string sprite = d.sprite ? d.sprite : "";
                const std::string name = d.name;
                if (d.text && *d.text) {
                    // Beneath the picture, a font of 26 gives an offset of -24 and a height of 36;
                    // inside a bar the label is inset instead. The label object is not put in
                    // `out`: it is reached as a child of its button, not through LayoutObject.
                    const bool beneath = IsIconButton(sprite);
                    const int font = d.fontSize > 0 ? d.fontSize : 26;
                    auto* label = beneath ? eng::RectTransform::Create(obj, name + "Label", eng::AnchorPreset::StretchBottom,
                                                                       {0, -static_cast<float>(font) + 2}, {22, font + 10.0f})
                                          : eng::RectTransform::Create(obj, name + "Label", eng::AnchorPreset::StretchAll, {0, 0},
                                                                       {-12, -6});
                    eng::Text* t = AddLabel(label->gameObject(), d.text, 0xfff4dcff, d.fontSize);
                    t->outlineWidth = beneath ? 2.6f : 2.0f;
                    t->shadow = eng::Color(0.08f, 0.04f, 0.12f, 0.6f);
                    t->shadowOffset = {0, -2};
                }
                break;
            }
            case WidgetKind::Effect: {
                auto* fx = obj->AddComponent<eng::ParticleEffect>();
                // The effect stays still until some code plays it, and then loops.
                fx->playOnAwake = false;
                fx->startColor = Rgba(d.color);
                fx->loop = true;
                break;
            }
            case WidgetKind::Blocker: {
                auto* img = obj->AddComponent<eng::Image>();
                img->color = Rgba(d.color);
                break;
            }
        }
        if (d.startsHidden) obj->SetActive(false);
        // Hidden objects are recorded too, so they can be parents and be found later. If a name is
        // built twice, the newer object replaces the older in the map.
        out[d.name] = obj;
    }
}

// Uses find rather than the index operator, so a miss adds no empty entry; callers have to expect
// nullptr.
eng::GameObject* LayoutObject(const std::map<std::string, eng::GameObject*>& objects, const std::string& name,
                              eng::AskedAt where) {
    auto it = objects.find(name);
    if (it != objects.end()) return it->second;
    eng::ReportLookupMiss(name, "the objects of a layout", where);
    return nullptr;
}

void SetLayoutText(eng::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<eng::Text>()) t->text = text;
}

void SetLayoutSize(eng::GameObject* obj, eng::Vec2 size) {
    if (!obj) return;
    if (auto* rt = obj->GetComponent<eng::RectTransform>()) rt->sizeDelta = size;
}

}  // namespace borough
