#pragma once
// BannerWindowView: a banner panel the player can close. Its first child holds the banner
// parts; HideBanner hides the window and the parts 1, 2 and 3 of that child.
#include "core/OrvaneHelper.h"

class BannerWindowView : public OrvaneHelper {
public:
    /// Bound to the banner's close button.
    void HideBanner();
};
