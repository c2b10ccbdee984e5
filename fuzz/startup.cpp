// The whole start-up over a fuzzed profile folder. The input is cut at lines "--" into parts:
//  - the first part: settings, one "key=value" a line (a value that reads as a whole number
//    or a number is stored as one, else as text);
//  - each other part: a first line naming where it goes, then its bytes:
//      "file NAME"  the XML text encrypted into data/NAME.xml,
//      "copy NAME"  the same into the database's copy of NAME,
//      "raw NAME"   the bytes as they are into data/NAME.xml,
//      "db"         the bytes as they are as settings.db (the settings above are then dropped).
// Then the profile is opened as the game opens it (start-up's checks and repairs, the save
// format), the player's state and record files are loaded, and one save point is written.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/PlayerState.h"
#include "core/RecordFile.h"
#include "core/SaveFormat.h"
#include "core/SavePoint.h"
#include "core/SaveRecovery.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/SettingsStore.h"

namespace {

void SetValue(eng::SettingsStore& store, const std::string& key, const std::string& text) {
    int64_t i = 0;
    if (auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
        ec == std::errc() && p == text.data() + text.size() && !text.empty()) {
        store.SetLong(key, i);
        return;
    }
    double d = 0;
    if (auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
        ec == std::errc() && p == text.data() + text.size() && !text.empty()) {
        store.SetDouble(key, d);
        return;
    }
    store.SetString(key, text);
}

// A record file name of the game for `name`, so that the loader finds what the input wrote.
std::string FileName(std::string_view name) {
    static const char* const kNames[] = {"BlockInfoXML", "BuildInfoXML", "TaskInfoXML", "BuffInfoXML"};
    for (const char* n : kNames)
        if (name == n) return n;
    return kNames[name.size() % 4];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string profile = fuzz::FreshFolder("profile");
    eng::Application::SetPersistentDataPath(profile);
    eng::Application::SetAssetsPath(BOROUGH_SOURCE_DIR "/assets");
    const auto parts = fuzz::Split(std::string_view(reinterpret_cast<const char*>(data), size), "\n--\n");

    {
        eng::SettingsStore made;
        if (!made.Open(profile + "/settings.db")) return 0;
        SaveStore::Bind(&made);  // the record key of the texts below
        for (std::string_view line : fuzz::Split(parts[0], "\n")) {
            const size_t eq = line.find('=');
            if (eq == std::string_view::npos || eq == 0) continue;
            SetValue(made, std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
        }
        std::string raw;
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string_view part = parts[i];
            const size_t nl = part.find('\n');
            const std::string_view head = part.substr(0, nl);
            const std::string_view body = nl == std::string_view::npos ? std::string_view() : part.substr(nl + 1);
            const std::string_view name = head.substr(std::min(head.size(), head.find(' ') + 1));
            try {
                if (head.rfind("file ", 0) == 0)
                    fuzz::WriteFile(SecureXmlFile::PathFor(FileName(name)), SecureXmlFile::Encrypt(std::string(body)));
                else if (head.rfind("copy ", 0) == 0)
                    made.SetDocument(FileName(name), SecureXmlFile::Encrypt(std::string(body)));
                else if (head.rfind("raw ", 0) == 0)
                    fuzz::WriteFile(SecureXmlFile::PathFor(FileName(name)), body);
                else if (head == "db")
                    raw = std::string(body);
            } catch (const SecureXmlFile::Error&) {
                // a key setting of the wrong length: the texts stay unwritten
            }
        }
        made.Flush();
        made.Close();
        SaveStore::Bind(nullptr);
        if (!raw.empty()) fuzz::WriteFile(profile + "/settings.db", raw);
    }

    RecordFile::CloseAll();
    SaveRecovery::ClearNotices();
    eng::SettingsStore store;
    const SaveRecovery::Outcome opened = SaveRecovery::OpenProfile(store);
    if (opened.ok && SaveFormat::Open(store).ok) {
        SaveStore::Bind(&store);
        PlayerState::LoadAll();
        SavePoint::Reset();
        SavePoint::Run(true);
    }
    RecordFile::CloseAll();
    SaveStore::Bind(nullptr);
    return 0;
}
