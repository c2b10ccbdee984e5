/*
 * Closes the banner; part 0 keeps its state and missing children are skipped.
 */
#include "ui/BannerWindowView.h"

void BannerWindowView::HideBanner() {
    gameObject()->SetActive(false);
    if (eng::GameObject* parts = gameObject()->GetChild(0))
        for (int i = 1; i <= 3; ++i)
            if (eng::GameObject* p = parts->GetChild(i)) p->SetActive(false);
}
