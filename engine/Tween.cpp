#include "engine/Tween.h"
namespace eng {
void TweenManager::Update(double) {}
void TweenManager::Clear() {}
size_t TweenManager::ActiveCount() const { return 0; }
}  // namespace eng
