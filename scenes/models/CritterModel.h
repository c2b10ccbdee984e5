#pragma once
// The round little critter that lives with each building level. Natural size: feet on
// y = 0, about 1.2 units tall with ears and hat, facing +z. Species, colour and hat vary
// with the level, so each of the 50 levels has its own.
#include "scenes/models/MeshBuilder.h"

namespace borough::models {

enum class Species { Cat, Bear, Bunny, Pup, Chick };

struct CritterLook {
    Species species;
    Color fur;
    int hat;  // 0 none, 1 leaf, 2 bow, 3 party hat, 4 cap, 5 flower, 6 top hat, 7 crown, 8 space helmet, 9 star
};

CritterLook CritterForLevel(int level);
void AddCritter(MeshBuilder& b, const CritterLook& look);

}  // namespace borough::models
