#pragma once
// RankItemView: one row of the leaderboard: rank number or medal, name, avatar and score.
#include <string>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class RankItemView : public OrvaneHelper {
public:
    /// Avatars are cut to this square from their corner (or shown whole when narrower).
    static constexpr int kAvatarSide = 96;

    int rank = 0;
    std::string name;
    eng::Image* rankIcon = nullptr;
    eng::Text* rankText = nullptr;
    eng::Text* nameText = nullptr;
    eng::Text* assertText = nullptr;
    eng::Image* icon = nullptr;

    /// Ranks 1 to 3 show their medal ("Sprites/medal" + rank), others the number; a negative
    /// rank shows "--".
    void InitView(int rank, const std::string& name, const BigValue& score);
    /// Sets the name unless it is empty.
    void SetName(const std::string& name);
    /// Shows `image` (a sprite name) as the avatar when one is given.
    void SetIcon(const std::string& image);
    void SetRankUnkonw(const std::string& text);
};
