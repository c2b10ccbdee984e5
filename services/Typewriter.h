#pragma once
// Typewriter: types its label's text one character (UTF-8 code point) every fSpeed seconds,
// the first at once. Setting a new text on the label while it types starts over with it.
#include <string>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"

namespace eng {
class Text;
}

class Typewriter : public eng::Component {
public:
    /// Seconds per character.
    float fSpeed = 0.1f;

    void Start() override;
    void Update() override;

    const std::string& fullText() const { return words_; }
    bool typing() const { return typing_; }

private:
    void Begin();
    eng::Coroutine Type();
    eng::Text* label_ = nullptr;
    std::string words_;
    size_t index_ = 0;  // byte index of the next character
    bool typing_ = false;
    eng::CoroutineId routine_{};
};
