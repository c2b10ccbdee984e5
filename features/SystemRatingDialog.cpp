/*
 * Builds the rating dialog as a separate canvas and reports the chosen answer through a callback.
 * ShowDialog replaces a dialog that is still open, lays out the title, the text and a button for
 * each choice, and leaves the rest to the button listeners. A tap destroys the dialog first and
 * then passes on its number, from 3 for rating now down to 0 for never. Opening the store page or
 * the mail is not part of that: the two Open methods are separate calls, with links built from
 * settings that fall back to defaults.
 */
#include "features/SystemRatingDialog.h"

#include <memory>

#include "core/Localization.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Lookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Adds a text line hung from the top centre of `parent`. `font` is the upper limit: best fit may
// go down to 12 so that longer translations still fit `size`.
eng::Text* Label(eng::GameObject* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                 const std::string& text, int font, eng::Color color) {
    auto* rt = eng::RectTransform::Create(parent, name, eng::AnchorPreset::TopCenter, pos, size);
    auto* t = rt->gameObject()->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = font;
    t->bestFit = true;
    t->maxSize = font;
    t->minSize = 12;
    t->color = color;
    return t;
}

}  // namespace

std::string SystemRatingDialog::PackageId() {
    // An unset or empty setting gives the default, so the store link always carries an id.
    const std::string id = SaveStore::GetString("RatePackageId");
    return id.empty() ? "org.mergeborough.game" : id;
}

std::string SystemRatingDialog::SupportAddress() {
    const std::string a = SaveStore::GetString("RateSupportMail");
    return a.empty() ? "support@mergeborough.example" : a;
}

std::string SystemRatingDialog::StorePageUrl() { return "market://details?id=" + PackageId(); }

std::string SystemRatingDialog::FeedbackUrl() { return "mailto:" + SupportAddress(); }

void SystemRatingDialog::OpenStorePage() { eng::Application::OpenURL(StorePageUrl()); }

void SystemRatingDialog::OpenFeedbackMail() { eng::Application::OpenURL(FeedbackUrl()); }

void SystemRatingDialog::ShowDialog(std::function<void(int)> answer) {
    // Without an engine nothing is shown and `answer` is not called.
    if (!eng::Engine::Exists()) return;
    eng::Scene& scene = eng::Engine::Get().scene();
    // Calling again while a dialog is open replaces it. The old dialog's answer is then dropped,
    // because its listeners stop once their root is destroyed.
    if (eng::ProbeLookups alreadyOpen; eng::GameObject* open = scene.Find("SystemRatingDialog")) eng::Destroy(open);
    // Its own canvas above the game's: the platform's dialog lies over everything.
    eng::Canvas* canvas = eng::Canvas::Create(scene, "SystemRatingDialog", 100);
    eng::GameObject* root = canvas->gameObject();
    auto* dim = eng::RectTransform::Create(root, "Dim", eng::AnchorPreset::StretchAll, {0, 0}, {0, 0});
    dim->gameObject()->AddComponent<eng::Image>()->color = eng::Color(0, 0, 0, 0.45f);
    auto* box = eng::RectTransform::Create(root, "Box", eng::AnchorPreset::MiddleCenter, {0, 0}, {440, 420});
    auto* boxImg = box->gameObject()->AddComponent<eng::Image>();
    boxImg->color = eng::Color(0.97f, 0.97f, 0.98f, 1);
    boxImg->cornerRadius = 10;
    const eng::Color ink(0.13f, 0.13f, 0.15f, 1), accent(0.10f, 0.45f, 0.85f, 1);
    Label(box->gameObject(), "Title", {0, -24}, {400, 40}, LocalText("UiSysRateTitle"), 26, ink);
    eng::Text* body = Label(box->gameObject(), "Body", {0, -70}, {400, 60}, LocalText("UiSysRateText"), 20, ink);
    body->wrap = true;
    // The four listeners share one copy of the callback, which outlives this call.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(answer));
    struct Choice {
        const char* name;
        const char* key;
        int answer;
    };
    const Choice choices[] = {{"SysRate", "UiSysRateNow", 3},
                              {"SysFeedback", "UiSysRateFeedback", 2},
                              {"SysLater", "UiSysRateLater", 1},
                              {"SysNever", "UiSysRateNever", 0}};
    float y = -150;
    // The listeners keep the id rather than the pointer, so a late tap looks the dialog up again
    // instead of touching a destroyed object.
    eng::ObjectId rootId = root->Id();
    for (const Choice& c : choices) {
        auto* rt =
            eng::RectTransform::Create(box->gameObject(), c.name, eng::AnchorPreset::TopCenter, {0, y}, {380, 52});
        auto* img = rt->gameObject()->AddComponent<eng::Image>();
        img->color = eng::Color(0.90f, 0.91f, 0.93f, 1);
        img->cornerRadius = 8;
        auto* button = rt->gameObject()->AddComponent<eng::Button>();
        auto* label = eng::RectTransform::Create(rt->gameObject(), std::string(c.name) + "Label",
                                                 eng::AnchorPreset::StretchAll, {0, 0}, {0, 0});
        auto* t = label->gameObject()->AddComponent<eng::Text>();
        t->text = LocalText(c.key);
        t->fontSize = 22;
        t->color = c.answer == 3 ? accent : ink;
        t->bestFit = true;
        t->maxSize = 22;
        const int value = c.answer;
        // Destroying before answering makes a second tap, on this or another button, stop at the
        // check above it, so the callback runs at most once. An empty callback is allowed: the
        // dialog just closes.
        button->onClick.AddListener([shared, value, rootId] {
            if (!eng::Engine::Exists()) return;
            eng::GameObject* dialog = eng::Engine::Get().scene().FindById(rootId);
            if (!dialog || dialog->IsDestroyed()) return;  // answered already
            eng::Destroy(dialog);
            if (*shared) (*shared)(value);
        });
        // The step is the button height of 52 plus a gap of 10, which puts the buttons at -150,
        // -212, -274 and -336 in the 420 high box.
        y -= 62;
    }
    eng::Log::Info("rating dialog shown");
}
