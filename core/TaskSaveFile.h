#pragma once
// The task file "TaskInfoXML": one row "Task" + id per quest, in the order of "TaskInfo".
#include <string>
#include <vector>

#include "core/ConfigTables.h"
#include "core/RecordFile.h"
#include "core/TaskRecord.h"

class TaskSaveFile {
public:
    static constexpr const char* kName = "TaskInfoXML";
    static constexpr const char* kRoot = "TaskInfo";

    /// Reads the file, making it (or adding the tasks it lacks) from the rows of "TaskInfo":
    /// "TaskId" (else the number in the row name), "TaskType", "NeedBuildLv", "NeedAchieveNum";
    /// progress 0, not claimed. Saved progress and targets are kept.
    static RecordFile::OpenResult Open(const std::vector<ConfigTables::Row>& taskRows);
    /// Every record in file order.
    static std::vector<TaskRecord> ReadAll();
    /// Writes `record` into the row of its id and rewrites the file.
    static bool Save(const TaskRecord& record);
    static void Close();
    static RecordFile& File();
    /// "Task" + id.
    static std::string RowName(const std::string& taskId);
    /// The record a "TaskInfo" row starts with.
    static TaskRecord FromTableRow(const ConfigTables::Row& row);
};
