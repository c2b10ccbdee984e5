#pragma once
// PlotOccupant: what stands on a plot, a building (Build) or a gift box (Box). A press on the
// plot's paving goes to it (Block), so the plot needs nothing of what the occupant is.
#include "core/OrvaneHelper.h"

class PlotOccupant : public OrvaneHelper {};
