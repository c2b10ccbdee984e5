// The record-file reader: a fuzzed XML text (or, with a leading '!', a fuzzed stored text) is
// encrypted as the game stores it, opened as a record file, read field by field, changed and
// serialised again as the save point would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/RecordFile.h"
#include "core/SecureXmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string profile = fuzz::FreshFolder("profile");
    eng::Application::SetPersistentDataPath(profile);
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string stored;
    if (!input.empty() && input[0] == '!') {
        stored = input.substr(1);  // the Base64 line itself
    } else {
        try {
            stored = SecureXmlFile::Encrypt(input);
        } catch (const SecureXmlFile::Error&) {
            return 0;
        }
    }
    fuzz::WriteFile(SecureXmlFile::PathFor("FuzzXML"), stored);

    static RecordFile file("FuzzXML", "FuzzRoot");
    file.Open([](pugi::xml_node root) { RecordFile::AppendRow(root, "Row1", {{"A", "1"}}); });
    int sum = 0;
    for (const pugi::xml_node& row : file.Rows()) {
        for (const pugi::xml_node& field : row.children()) {
            if (field.type() != pugi::node_element) continue;
            sum ^= file.ReadInt(row, field.name(), 0);
            sum ^= static_cast<int>(file.ReadText(row, field.name(), "").size());
        }
    }
    file.SaveRow("Row1", {{"A", std::to_string(sum)}});
    if (file.Differs()) {
        if (const auto text = file.Serialize(2)) {
            // What the save point wrote reads back.
            if (!SecureXmlFile::Parse(*text, "fuzz")) __builtin_trap();
            file.Replace(*text);
        }
    }
    file.Close();
    return 0;
}
