// The table reader: a fuzzed document is loaded as one of the game's tables (the first byte
// picks which, so the load-time checks of each are reached), every cell is read as every
// kind, and the start check runs over it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/ConfigTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string assets = fuzz::FreshFolder("assets");
    eng::Application::SetAssetsPath(assets);
    if (size == 0) return 0;
    static const char* const kTables[] = {"BuildInfo", "UserInfo", "BuffInfo", "DialInfo", "UnitInfo", "GemInfo"};
    const std::string table = kTables[data[0] % (sizeof kTables / sizeof *kTables)];
    fuzz::WriteFile(ConfigTables::ResourcePath(table),
                    std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    ConfigTables::ClearCache();
    double sum = 0;
    for (const ConfigTables::Row& row : ConfigTables::GetTable(table)) {
        for (const auto& [column, text] : row.cells) {
            sum += ConfigTables::RowInt(&row, column, 0);
            sum += ConfigTables::RowFloat(&row, column, 0);
            sum += ConfigTables::RowDouble(&row, column, 0);
            sum += static_cast<double>(ConfigTables::RowText(&row, column).size());
        }
        ConfigTables::GetRow(table, row.name);
    }
    if (table == "BuildInfo") ConfigTables::StartProblem();
    ConfigTables::ClearCache();
    return sum == 0.5 ? 1 : 0;  // keeps the reads from being optimised away
}
