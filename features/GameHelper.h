#pragma once
// GameHelper: the checks and values the random prize pieces share (a plain singleton).
#include "core/BigValue.h"
#include "features/Singleton.h"

class CanvasManager;

class GameHelper : public Singleton<GameHelper> {
public:
    /// The scene's HUD, the one the scene handed in (nullptr outside the main scene).
    CanvasManager* canvas() const;
    /// True while one of the windows that hold back a prize is shown (logs "---------->open endl").
    bool IsAnyWindowOpen() const;
    /// Hides the random prize window when it is shown (its view ends the offer as it goes).
    void CloseRandomPrize() const;
    /// A whole number in [min, max).
    static int RandomRange(int min, int max);
    /// `seconds` of the player's base income per second (income_boost::HoursOfIncome).
    static BigValue IncomeOf(double seconds);
};
