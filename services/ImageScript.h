#pragma once
// ImageScript: an image stretched to the device's shape when it starts (tablets by their
// model name get a shorter stretch) that never catches taps: every tap passes through.
#include <string>

#include "engine/ui/Image.h"

class ImageScript : public eng::Image {
public:
    void Start() override;
    bool IsRaycastLocationValid(eng::Vec2) const override { return false; }
    /// The stretch for a device of this model name.
    static eng::Vec3 ScaleFor(const std::string& deviceModel);
};
