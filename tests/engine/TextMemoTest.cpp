// TextMemo: a label formatted from values is written again only when a value changed or the
// label shows something else than what was written last.
#include "engine/ui/TextMemo.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

TEST(TextMemo, WritesAgainWhenAValueChangesOrSomeoneElseWroteTheLabel) {
    eng::Engine engine;
    auto* label = engine.scene().CreateObject("label")->AddComponent<eng::Text>();
    auto* other = engine.scene().CreateObject("other")->AddComponent<eng::Text>();
    eng::TextMemo memo;
    EXPECT_FALSE(memo.Changed(nullptr, {1.0}));  // no label, nothing to write

    struct Step {
        const char* what;
        eng::Text* label;
        double a, b;
        const char* before;  // written into the label by someone else first; null: nothing
        bool changed;
    };
    const Step steps[] = {
        {"the first time", label, 1, 2, nullptr, true},
        {"the same values", label, 1, 2, nullptr, false},
        {"a value changed", label, 1, 3, nullptr, true},
        {"the same again", label, 1, 3, nullptr, false},
        {"another view wrote the label", label, 1, 3, "x9", true},
        {"a negative zero is another value", label, -0.0, 3, nullptr, true},
        {"another label with the same values", other, -0.0, 3, nullptr, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.before) s.label->text = s.before;
        const bool changed = memo.Changed(s.label, {s.a, s.b});
        EXPECT_EQ(changed, s.changed);
        if (changed) {
            s.label->text = std::to_string(s.a + s.b);
            memo.Wrote(s.label);
        }
    }
}

}  // namespace
