#pragma once
// The format of a save, and the one place where an older format is brought up to date.
//
// Every save says which format it is written in: the setting "SaveFormat" in the settings
// database, and the attribute formatVersion on the root element of each record file (written
// by the save point beside saveGeneration). When the way the game saves changes, kCurrent grows
// by one and a step from the format before is added to the list in SaveFormat.cpp; a save is
// then taken through every step from its own format when it is opened, in memory, and the next
// save point writes it in today's format with today's version.
//
//  - A save without a version was written before versions existed: it is format 1, which is
//    the format of today.
//  - A save (its setting, or any of its record texts) of a format newer than kCurrent comes from
//    a newer game: the start is refused with a message saying so, and nothing is changed, so
//    that the newer game still finds it whole.
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace eng {
class SettingsStore;
}

class SaveFormat {
public:
    /// The format this game writes.
    static constexpr int kCurrent = 1;
    /// A save without any version.
    static constexpr int kUnversioned = 1;
    /// The setting holding the format of the save.
    static constexpr const char* kSetting = "SaveFormat";
    /// The root attribute of a record file holding its format.
    static constexpr const char* kAttribute = "formatVersion";

    struct Outcome {
        bool ok = true;
        std::string fatal;    // why the save cannot be opened (when !ok)
        int from = kCurrent;  // the format the save was in
    };

    /// Called once the profile is open (SaveRecovery::OpenProfile): checks the format of the
    /// settings in `store`, of their record texts and of the record files in the profile's data
    /// folder, and migrates an older save to kCurrent in memory. A newer or unreadable version
    /// gives !ok with a message naming the setting or file; nothing is changed then.
    static Outcome Open(eng::SettingsStore& store);

    /// The format of a record document's root element: kUnversioned without the attribute,
    /// nothing when the attribute is not a whole number from 1 on.
    static std::optional<int> OfRoot(const pugi::xml_node& root);
};
