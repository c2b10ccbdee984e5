/*
 * Walks a scene's keyed labels, tells untouched ones from those a script rewrote by the text each
 * remembers, and looks only the former up again.
 */
#include "ui/LabelKey.h"

#include "core/Localization.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"

int RelocaliseLabels(eng::Scene& scene) {
    int changed = 0;
    for (LabelKey* label : scene.FindObjectsOfType<LabelKey>(true)) {
        auto* text = label->gameObject()->GetComponent<eng::Text>();
        if (!text || text->text != label->shown) continue;
        const std::string now = LocalText(label->key);
        // Kept in step with the text; otherwise the next language change would take this label for
        // a script's and skip it.
        label->shown = now;
        if (text->text != now) {
            text->text = now;
            ++changed;
        }
    }
    return changed;
}
