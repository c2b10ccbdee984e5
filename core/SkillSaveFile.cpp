/*
 * Converts skill steps to rows of one shared record file and back. Open turns the usable table
 * rows into row specs and hands them to that file; ReadAll, Save and SaveAll work on it
 * afterwards, and before it is open they log an error and return an empty list or false. ToFields
 * and ReadAll must agree on the four field names.
 */
#include "core/SkillSaveFile.h"

#include <cstdlib>

#include "engine/Log.h"

namespace {

constexpr int kLevelsPerKind = 10;

RecordFile::Fields ToFields(const SkillStep& s) {
    return {{"BuffId", std::to_string(s.buffId)},
            {"Level", std::to_string(s.level)},
            {"Kind", std::to_string(s.kind)},
            {"State", std::to_string(s.state)}};
}

// Reads the first run of digits, so "Buff12" gives 12. A name without digits gives 0, which Open
// treats as no id.
int NumberInName(const std::string& name) {
    const auto digits = name.find_first_of("0123456789");
    return digits == std::string::npos ? 0 : std::atoi(name.c_str() + digits);
}

}  // namespace

RecordFile& SkillSaveFile::File() {
    // Built on the first call, so it does not depend on the initialisation order of statics in
    // other source files.
    static RecordFile file(kName, kRoot);
    return file;
}

std::string SkillSaveFile::RowName(int buffId) { return "Buff" + std::to_string(buffId); }

SkillStep SkillSaveFile::FromTableRow(const ConfigTables::Row& row) {
    SkillStep s;
    s.buffId = row.Find("BuffId") ? ConfigTables::RowInt(&row, "BuffId", 0) : NumberInName(row.name);
    // A zero or negative "BuffId" cell falls back to the row name as well; the result can still be
    // 0.
    if (s.buffId <= 0) s.buffId = NumberInName(row.name);
    // Ids count from 1, hence the shift before dividing: id 10 is kind 1 level 10, id 11 is kind 2
    // level 1.
    const int fallbackKind = (s.buffId - 1) / kLevelsPerKind + 1;
    const int fallbackLevel = (s.buffId - 1) % kLevelsPerKind + 1;
    s.kind = row.Find("BuffType") ? ConfigTables::RowInt(&row, "BuffType", fallbackKind) : fallbackKind;
    s.level = row.Find("BuffLv") ? ConfigTables::RowInt(&row, "BuffLv", fallbackLevel) : fallbackLevel;
    s.state = SkillStep::kUnreachable;
    return s;
}

RecordFile::OpenResult SkillSaveFile::Open(const std::vector<ConfigTables::Row>& buffRows) {
    std::vector<RecordFile::RowSpec> rows;
    for (const ConfigTables::Row& row : buffRows) {
        const SkillStep s = FromTableRow(row);
        if (s.buffId <= 0) continue;
        rows.push_back({RowName(s.buffId), ToFields(s)});
    }
    return File().OpenWithRows(rows);
}

std::vector<SkillStep> SkillSaveFile::ReadAll() {
    const RecordFile& f = File();
    std::vector<SkillStep> out;
    if (!f.IsOpen()) {
        eng::Log::Error(std::string("record file '") + kName + "' read before it was opened");
        return out;
    }
    for (const pugi::xml_node& row : f.Rows()) {
        SkillStep s;
        // A row without a readable id still gets one from its own element name.
        s.buffId = f.ReadInt(row, "BuffId", NumberInName(row.name()));
        s.level = f.ReadInt(row, "Level", 1);
        s.kind = f.ReadInt(row, "Kind", 1);
        s.state = f.ReadInt(row, "State", SkillStep::kUnreachable);
        out.push_back(s);
    }
    return out;
}

bool SkillSaveFile::Save(const SkillStep& step) {
    if (!File().IsOpen()) {
        eng::Log::Error(std::string("record file '") + kName + "' saved before it was opened");
        return false;
    }
    return File().SaveRow(RowName(step.buffId), ToFields(step));
}

bool SkillSaveFile::SaveAll(const std::vector<SkillStep>& steps) {
    RecordFile& f = File();
    if (!f.IsOpen()) {
        eng::Log::Error(std::string("record file '") + kName + "' saved before it was opened");
        return false;
    }
    for (const SkillStep& s : steps) f.SetRow(RowName(s.buffId), ToFields(s));
    return f.Write();
}

void SkillSaveFile::Close() { File().Close(); }
