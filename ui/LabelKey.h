#pragma once
// LabelKey: remembers which text key a layout label was made from, so that a change of
// language rewrites the labels at once instead of at the next start. A label a script has
// written since (a player's name over "UiDefaultName", a count) is left for its script, which
// writes it again in the new language when it next fills it.
#include <string>

#include "engine/GameObject.h"

namespace eng {
class Scene;
}

class LabelKey : public eng::Component {
public:
    std::string key;
    /// The text the key gave when the label was last written from it.
    std::string shown;
};

/// Writes every label of `scene` (shown or not) that still shows its key's text again in the
/// current language. Returns how many changed.
int RelocaliseLabels(eng::Scene& scene);
