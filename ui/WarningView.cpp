#include "ui/WarningView.h"

#include "engine/Time.h"
#include "engine/ui/Text.h"

void WarningView::ShowText(const std::string& text) {
    if (m_text) m_text->text = text;
    timer_ = 0;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

std::string WarningView::ShownText() const {
    if (!gameObject()->activeInHierarchy() || !m_text) return "";
    return m_text->text;
}

void WarningView::Update() {
    timer_ += static_cast<float>(eng::Time::deltaTime());
    if (timer_ > kDisplayTime) gameObject()->SetActive(false);
}
