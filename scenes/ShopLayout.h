#pragma once
// The shop, the lucky-upgrade offer, the speed-up and skill windows, the coin exchange and
// their HUD buttons: layout tables and the binding of their scripts.
#include <map>
#include <string>

namespace eng {
class GameObject;
}
class CanvasManager;
class BlocksManager;

namespace borough {

/// Builds the widgets of these windows under their roots (already in `objs`), adds their
/// scripts and binds their buttons. Called once by the main scene after the HUD and the window
/// roots exist.
void BuildShopWindows(CanvasManager& cm, std::map<std::string, eng::GameObject*>& objs);

/// The quick-buy purchases that win the lucky-upgrade roll open the offer window.
void ConnectShopWindows(BlocksManager& grid, CanvasManager& cm);

/// One entry of the shop list under `parent` (hidden; carries ShopItemView).
eng::GameObject* MakeShopItem(eng::GameObject* parent);

}  // namespace borough
