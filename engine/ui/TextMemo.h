#pragma once
// TextMemo: remembers what a label was last written from, so that a text formatted from values
// every frame is formatted only when a value changed, or when something else wrote the label
// in between (another view showing the same widget).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/ui/Text.h"

namespace eng {

class TextMemo {
public:
    static constexpr size_t kMaxKeys = 4;

    /// True when `label` must be written again from `keys` (at most kMaxKeys values, compared
    /// bit for bit): the first time, after a key changed, or when the label no longer shows
    /// the text written last. False for a null label. Write the label, then call Wrote.
    bool Changed(const Text* label, std::initializer_list<double> keys) {
        if (!label) return false;
        std::array<uint64_t, kMaxKeys> bits{};
        size_t i = 0;
        for (double k : keys) {
            if (i == kMaxKeys) break;
            std::memcpy(&bits[i++], &k, sizeof k);
        }
        const bool same = label == label_ && bits == keys_ && label->text == written_;
        label_ = label;
        keys_ = bits;
        return !same;
    }
    /// Remembers what `label` shows now (the string keeps its storage: no allocation once the
    /// text has been this long before).
    void Wrote(const Text* label) {
        if (label) written_.assign(label->text);
    }

private:
    const Text* label_ = nullptr;
    std::array<uint64_t, kMaxKeys> keys_{};
    std::string written_;
};

}  // namespace eng
