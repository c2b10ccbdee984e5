/*
 * Keeps the purchase counts of each building level as rows of one shared record file. Open must
 * come first, because only its caller supplies the number of levels: reading before it logs an
 * error and gives an empty list, and saving before it logs an error and returns false. Values are
 * cleaned on the way in, so callers get counts within range and levels from 1 up, in rising order.
 */
#include "core/BuildSaveFile.h"

#include <algorithm>

#include "core/StoredValue.h"
#include "engine/Log.h"

namespace {

RecordFile::Fields ToFields(const BuildRecord& r) {
    return {{"BuildLv", std::to_string(r.BuildLv)},
            {"CoinBuyCount", std::to_string(r.CoinBuyCount)},
            {"BuyCount", std::to_string(r.BuyCount)}};
}

}  // namespace

RecordFile& BuildSaveFile::File() {
    static RecordFile file(kName, kRoot);
    return file;
}

std::string BuildSaveFile::RowName(int level) { return "Build" + std::to_string(level); }

RecordFile::OpenResult BuildSaveFile::Open(int levelCount) {
    std::vector<RecordFile::RowSpec> rows;
    // Levels count from 1: a levelCount of 3 asks for Build1, Build2 and Build3, and 0 asks for no
    // rows.
    for (int lv = 1; lv <= levelCount; ++lv) rows.push_back({RowName(lv), ToFields(BuildRecord(lv, 0, 0))});
    return File().OpenWithRows(rows);
}

std::vector<BuildRecord> BuildSaveFile::ReadAll() {
    const RecordFile& f = File();
    std::vector<BuildRecord> out;
    if (!f.IsOpen()) {
        eng::Log::Error(std::string("record file '") + kName + "' read before it was opened");
        return out;
    }
    for (const pugi::xml_node& row : f.Rows()) {
        BuildRecord r;
        // The fallback 0 is below the first level, so a row that falls back to it is dropped below
        // instead of passing as level 1, the record's own default.
        r.BuildLv = f.ReadInt(row, "BuildLv", 0);
        r.CoinBuyCount = std::clamp(f.ReadInt(row, "CoinBuyCount", 0), 0, StoredValue::kMaxCount);
        r.BuyCount = std::clamp(f.ReadInt(row, "BuyCount", 0), 0, StoredValue::kMaxCount);
        if (r.BuildLv < 1) {
            eng::Log::Warning("record file '" + f.Name() + "' (" + f.Path() + ") row '" + row.name() +
                              "': no valid building level; the row is ignored");
            continue;
        }
        out.push_back(r);
    }
    // Stable, so rows that share a level keep their file order.
    std::stable_sort(out.begin(), out.end(), [](const BuildRecord& a, const BuildRecord& b) { return a.BuildLv < b.BuildLv; });
    return out;
}

bool BuildSaveFile::Save(const BuildRecord& record) {
    if (!File().IsOpen()) {
        eng::Log::Error(std::string("record file '") + kName + "' saved before it was opened");
        return false;
    }
    return File().SaveRow(RowName(record.BuildLv), ToFields(record));
}

void BuildSaveFile::Close() { File().Close(); }
