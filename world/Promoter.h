#pragma once
// Promoter: a button that opens a web address set in the scene.
#include <string>

#include "core/OrvaneHelper.h"

class Promoter : public OrvaneHelper {
public:
    /// Asks the platform to open `address`.
    void OpenURL(const std::string& address);
};
