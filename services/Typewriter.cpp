#include "services/Typewriter.h"

#include "engine/ui/Text.h"

namespace {
// Bytes of the UTF-8 character starting with `lead`.
size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void Typewriter::Start() { Begin(); }

void Typewriter::Begin() {
    label_ = gameObject()->GetComponent<eng::Text>();
    if (!label_) return;
    if (typing_) StopCoroutine(routine_);
    words_ = label_->text;
    label_->text.clear();
    label_->fullText = words_;  // laid out whole from the start: typing moves no line
    index_ = 0;
    typing_ = true;
    routine_ = StartCoroutine(Type());
}

eng::Coroutine Typewriter::Type() {
    while (true) {
        if (index_ < words_.size()) {
            const size_t n = std::min(CharLength(static_cast<unsigned char>(words_[index_])), words_.size() - index_);
            label_->text += words_.substr(index_, n);
            index_ += n;
        }
        if (index_ >= words_.size()) break;
        co_await eng::WaitSeconds(fSpeed);
    }
    typing_ = false;
    label_->fullText.clear();
}

void Typewriter::Update() {
    if (!label_) return;
    // Someone set a new text: type that one instead.
    if (words_.find(label_->text) == std::string::npos) Begin();
}
