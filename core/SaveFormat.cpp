#include "core/SaveFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"

namespace {

// [SECTION] Migration steps. kSteps[i] turns a save of format i + 1 into format i + 2, in
// memory: it changes settings with store.Set..., and record texts by rewriting the database's
// copy (store.SetDocument; start-up writes the files from the copies). Format 1 is today's, so
// there is no step yet.
using Step = void (*)(eng::SettingsStore& store);
constexpr std::array<Step, SaveFormat::kCurrent - 1> kSteps{};

// A version as written: a whole number from 1 on, or nothing.
std::optional<int> ParseVersion(std::string_view text) {
    int v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < 1) return std::nullopt;
    return v;
}

// The format of the settings: kUnversioned when the setting is missing, nothing when it is not
// a version.
std::optional<int> OfSettings(const eng::SettingsStore& store) {
    const auto v = store.Get(SaveFormat::kSetting);
    if (!v) return SaveFormat::kUnversioned;
    if (const auto* i = std::get_if<int64_t>(&*v)) {
        if (*i >= 1 && *i <= 1'000'000) return static_cast<int>(*i);
        return std::nullopt;
    }
    if (const auto* d = std::get_if<double>(&*v)) {
        if (std::isfinite(*d) && *d >= 1 && *d <= 1e6 && std::trunc(*d) == *d) return static_cast<int>(*d);
        return std::nullopt;
    }
    return ParseVersion(std::get<std::string>(*v));
}

std::string Newer(const std::string& what, int version) {
    return what + " is in save format " + std::to_string(version) + ", newer than format " +
           std::to_string(SaveFormat::kCurrent) + " which this version of the game reads; the save is left as it is " +
           "(open it with the newer game that wrote it)";
}

// Why a record text stops the start ("" when it does not): a version newer than the game's or
// one that is not a version. A text that does not decrypt or parse is start-up's business.
std::string RecordProblem(const std::string& encrypted, const std::string& what) {
    std::unique_ptr<pugi::xml_document> doc;
    try {
        doc = SecureXmlFile::Parse(encrypted, what);
    } catch (const SecureXmlFile::Error&) {
        return "";
    }
    const std::optional<int> version = SaveFormat::OfRoot(doc->document_element());
    if (!version)
        return what + ": the attribute " + SaveFormat::kAttribute + "=\"" +
               eng::Log::Quote(doc->document_element().attribute(SaveFormat::kAttribute).value()) +
               "\" is not a save format; the save is left as it is";
    if (*version > SaveFormat::kCurrent) return Newer(what, *version);
    return "";
}

}  // namespace

std::optional<int> SaveFormat::OfRoot(const pugi::xml_node& root) {
    const pugi::xml_attribute a = root.attribute(kAttribute);
    if (!a) return kUnversioned;
    return ParseVersion(a.value());
}

SaveFormat::Outcome SaveFormat::Open(eng::SettingsStore& store) {
    SaveStore::Bind(&store);  // the record key is read from this store
    const std::string db = store.Path().empty() ? std::string("the settings") : store.Path();
    const std::optional<int> from = OfSettings(store);
    if (!from) {
        const std::string why = db + ": the setting \"" + kSetting + "\" = '" +
                                eng::Log::Quote(store.GetString(kSetting)) +
                                "' is not a save format; the save is left as it is";
        eng::Log::Error(why);
        return {false, why, kCurrent};
    }
    if (*from > kCurrent) {
        const std::string why = Newer(db + " (setting \"" + std::string(kSetting) + "\")", *from);
        eng::Log::Error(why);
        return {false, why, *from};
    }
    // Every record text, as the database keeps it and as it is on disk.
    for (const auto& [name, text] : store.Documents()) {
        if (std::string why = RecordProblem(text, db + " (record text '" + name + "')"); !why.empty()) {
            eng::Log::Error(why);
            return {false, why, *from};
        }
    }
    const std::string data = eng::Application::PersistentDataPath() + "/data";
    for (const eng::FileSystem::Entry& e : eng::Platform::Files().List(data)) {
        if (e.directory || e.name.size() < 4 || e.name.compare(e.name.size() - 4, 4, ".xml") != 0) continue;
        const std::string path = data + "/" + e.name;
        const std::optional<std::string> bytes = eng::Platform::Files().Read(path);
        if (!bytes) continue;
        // Start-up has made each file equal to its copy where there is one: checked above.
        const std::string name = e.name.substr(0, e.name.size() - 4);
        if (const auto copy = store.Document(name); copy && *copy == *bytes) continue;
        if (std::string why = RecordProblem(*bytes, "record file " + path); !why.empty()) {
            eng::Log::Error(why);
            return {false, why, *from};
        }
    }

    for (int v = *from; v < kCurrent; ++v) {
        eng::Log::Info("save: migrating from format " + std::to_string(v) + " to " + std::to_string(v + 1));
        kSteps[static_cast<size_t>(v - 1)](store);
    }
    // Written with the next save point, together with whatever the steps changed.
    if (store.GetLong(kSetting, 0) != kCurrent) store.SetLong(kSetting, kCurrent);
    return {true, "", *from};
}
