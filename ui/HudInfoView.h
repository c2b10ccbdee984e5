#pragma once
// HudInfoView: the small window (`HudInfoWindow`) that explains a figure of the HUD when it is
// pressed: what the player has, where it comes from and what it is for, with the figures of
// this moment, and a button to the window where it is spent or raised when there is one.
#include <functional>
#include <string>

#include "core/OrvaneHelper.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

enum class HudTopic { Coins, Diamonds, Income, Road, NextBuilding, IncomeBoost };

class HudInfoView : public OrvaneHelper {
public:
    eng::Text* title = nullptr;
    eng::Image* icon = nullptr;
    eng::Text* body = nullptr;
    /// The button to the related window and its label (hidden when the topic has none).
    eng::GameObject* action = nullptr;
    eng::Text* actionLabel = nullptr;

    /// The topic on show.
    HudTopic topic = HudTopic::Coins;

    /// Opens the window on `topic`, filled with the figures of this moment.
    void Show(HudTopic topic);
    /// The action button: closes this window and opens the related one.
    void Act();
    /// The window the action opens ("" for none), by its root's field name.
    static std::string ActionWindow(HudTopic topic);
    /// Seconds as "hh:mm:ss".
    static std::string Clock(double seconds);

    void OnEnable() override;
    /// The figures follow the HUD while the window is open.
    void Update() override;
    void OnDisable() override;

private:
    void Fill();
};
