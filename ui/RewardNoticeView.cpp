/*
 * Writes the content, resets the timer and switches the object on in Show, then adds up frame time
 * in Update until the limit switches it off.
 */
#include "ui/RewardNoticeView.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RewardNoticeView::Show(const std::string& iconSprite, const std::string& message) {
    if (icon) icon->sprite = iconSprite;
    if (text) text->text = message;
    // A notice replaced after 1.5 seconds thus gives the new one its full 2 seconds.
    timer_ = 0;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

std::string RewardNoticeView::ShownText() const { return gameObject()->activeInHierarchy() && text ? text->text : ""; }

std::string RewardNoticeView::ShownIcon() const {
    return gameObject()->activeInHierarchy() && icon ? icon->sprite : "";
}

void RewardNoticeView::Update() {
    timer_ += static_cast<float>(eng::Time::deltaTime());
    if (timer_ > kDisplayTime) gameObject()->SetActive(false);
}
