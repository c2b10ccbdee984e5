#pragma once
// Meshes of the world's props: the plot tile and its highlight frame, the flash ring, the
// gift boxes, the balloon, the trash bin and the level badge. Sizes in the units
// noted on each (plot units: the plot is shown at scale 8).
#include "core/Placement.h"
#include "scenes/models/MeshBuilder.h"

namespace borough::models {

/// Plot-local height of the paving's top; everything standing on a plot starts here.
inline constexpr float kTileTop = 0.012f;
/// Plot-local bottom of the tile: the plot stands 1.8 above the ground at scale 8.
inline constexpr float kTileBottom = -0.225f;

/// Unit paved tile with a kerb (plot units, 1 x 0.24 x 1, top at kTileTop).
void AddPlotTile(MeshBuilder& b);
/// Half the side of the paved lot around the tile's foot, on the ground (plot units).
inline constexpr float kPlotLotHalf = placement::kLotHalf;
/// The lot: flat paving with a kerb line around the tile's foot (plot units).
void AddPlotLot(MeshBuilder& b);
/// Glowing outline just above the tile's edge (plot units).
void AddHighlightFrame(MeshBuilder& b);
/// Bright ring on the tile shown by the flash effect (plot units).
void AddFlashRing(MeshBuilder& b);
/// Wrapped gift box, bottom centre at the origin, about 0.42 wide; `golden` gives the gold
/// paper, red ribbon and star. `lid` false builds the box, true the lid with its bow.
void AddGiftBox(MeshBuilder& b, bool golden, bool lid);
/// Hot-air balloon with basket and ropes (world units, basket bottom at the origin, ~9 tall).
void AddBalloon(MeshBuilder& b);
/// Flame of the balloon's burner, `big` for the bright frame.
void AddBurnerFlame(MeshBuilder& b, bool big);
/// Recycling corner: a paved round pad with a big bin, two small ones and a sign (world
/// units, bottom at the origin, ~11 across, sign ~9 tall); `lid` builds only the big bin's lid.
void AddTrashBin(MeshBuilder& b, bool lid);
/// Round level badge plate facing -z, centred at the origin (plot units).
void AddBadgePlate(MeshBuilder& b);

/// The shapes that tell bands of building levels apart without colour, in band order.
enum class BadgeShape { Circle, Square, Diamond, Hexagon, Star };
/// Levels per shape band: 1-10 circle, 11-20 square, 21-30 diamond, 31-40 hexagon, 41 on star.
inline constexpr int kLevelsPerBadgeBand = 10;
BadgeShape BadgeShapeForLevel(int level);
/// A dark flat shape just behind the badge plate, reaching past its rim (plot units, facing -z
/// like the plate): the colour-safe theme's sign of the level's band.
void AddBadgeShape(MeshBuilder& b, BadgeShape shape);
/// A dark outline under and around the highlight frame, so that a lit plot stands out by its
/// contrast and not by its colour alone (plot units).
void AddHighlightOutline(MeshBuilder& b);

}  // namespace borough::models
