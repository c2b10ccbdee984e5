/*
 * Converts quest records to rows of one shared record file and back. Open builds a starting record
 * from each table row and passes them all to that file; ReadAll and Save need it open, and
 * otherwise log an error and return an empty list or false. ToFields and ReadAll must use the same
 * field names.
 */
#include "core/TaskSaveFile.h"

#include <algorithm>

#include "core/StoredValue.h"
#include "engine/Log.h"

namespace {

RecordFile::Fields ToFields(const TaskRecord& r) {
    return {{"TaskId", r.TaskId},
            {"TaskType", std::to_string(r.TaskType)},
            {"NeedBuildLv", std::to_string(r.NeedBuildLv)},
            {"CurAchieveNum", std::to_string(r.CurAchieveNum)},
            {"NeedAchieveNum", std::to_string(r.NeedAchieveNum)},
            {"IsGet", std::to_string(r.IsGet)}};
}

// "Task1001" -> "1001".
std::string IdFromRowName(const std::string& name) {
    // A name without digits is returned whole, so the id is empty only when the name is.
    const auto digits = name.find_first_of("0123456789");
    return digits == std::string::npos ? name : name.substr(digits);
}

}  // namespace

RecordFile& TaskSaveFile::File() {
    static RecordFile file(kName, kRoot);
    return file;
}

std::string TaskSaveFile::RowName(const std::string& taskId) { return "Task" + taskId; }

TaskRecord TaskSaveFile::FromTableRow(const ConfigTables::Row& row) {
    TaskRecord r;
    const std::string* id = row.Find("TaskId");
    // An empty "TaskId" cell is treated like a missing one; otherwise such rows would all be named
    // just "Task".
    r.TaskId = id && !id->empty() ? *id : IdFromRowName(row.name);
    r.TaskType = ConfigTables::RowInt(&row, "TaskType", 0);
    r.NeedBuildLv = ConfigTables::RowInt(&row, "NeedBuildLv", 0);
    // The fallback target is 1 because with 0 a new record would be claimable at once: progress 0
    // already reaches it.
    r.NeedAchieveNum = ConfigTables::RowInt(&row, "NeedAchieveNum", 1);
    return r;
}

RecordFile::OpenResult TaskSaveFile::Open(const std::vector<ConfigTables::Row>& taskRows) {
    std::vector<RecordFile::RowSpec> rows;
    for (const ConfigTables::Row& row : taskRows) {
        const TaskRecord r = FromTableRow(row);
        rows.push_back({RowName(r.TaskId), ToFields(r)});
    }
    return File().OpenWithRows(rows);
}

std::vector<TaskRecord> TaskSaveFile::ReadAll() {
    const RecordFile& f = File();
    std::vector<TaskRecord> out;
    if (!f.IsOpen()) {
        eng::Log::Error(std::string("record file '") + kName + "' read before it was opened");
        return out;
    }
    for (const pugi::xml_node& row : f.Rows()) {
        TaskRecord r;
        r.TaskId = f.ReadText(row, "TaskId", IdFromRowName(row.name()));
        r.TaskType = f.ReadInt(row, "TaskType", 0);
        r.NeedBuildLv = f.ReadInt(row, "NeedBuildLv", 0);
        // Counts are kept in range, so that adding one never overflows.
        r.CurAchieveNum = std::clamp(f.ReadInt(row, "CurAchieveNum", 0), 0, StoredValue::kMaxCount);
        // The target shares the ceiling of the progress; a higher one could never be reached. A
        // negative target becomes 0.
        r.NeedAchieveNum = std::clamp(f.ReadInt(row, "NeedAchieveNum", 1), 0, StoredValue::kMaxCount);
        r.IsGet = f.ReadInt(row, "IsGet", 0);
        out.push_back(r);
    }
    return out;
}

bool TaskSaveFile::Save(const TaskRecord& record) {
    if (!File().IsOpen()) {
        eng::Log::Error(std::string("record file '") + kName + "' saved before it was opened");
        return false;
    }
    // The row name is rebuilt from TaskId, so the record must keep the id it was read with to
    // reach its own row.
    return File().SaveRow(RowName(record.TaskId), ToFields(record));
}

void TaskSaveFile::Close() { File().Close(); }
