// OrvaneHelper's shared canvas slot lives with CanvasManager (ui/CanvasManager.cpp), the only
// class that may set it; the rest of the helper is in its header.
#include "core/OrvaneHelper.h"
