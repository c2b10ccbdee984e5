#pragma once
// HeadSpeadView: the head character's speech bubble; it opens with the line "dialogue3".
#include <string>

#include "features/ComponentPell.h"

namespace eng {
class Text;
}

class HeadSpeadView : public ComponentPell {
public:
    eng::Text* ui_SpeakDiaTxt = nullptr;

    std::span<const PellField> BindableFields() const override;
    void Start() override;
    void SetStr(const std::string& text);
    /// Shows line `n` ("dialogue<n>"); the text keeps room for the longest line, so that a
    /// new line allocates nothing.
    void SetLine(int n);
};
