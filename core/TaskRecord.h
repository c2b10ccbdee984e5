#pragma once
// The saved progress of one quest (one record per "TaskInfo" row); the field names are the
// element names in the task file. Ids below 1872 are ordinary tasks, 1872-1881 achievements,
// 1900-1999 daily tasks.
#include <string>

struct TaskRecord {
    std::string TaskId;      // decimal id, the "TaskInfo" row is "Task" + TaskId
    int TaskType = 0;        // kind of task, from the table
    int NeedBuildLv = 0;     // building level whose purchases count (0: counted elsewhere)
    int CurAchieveNum = 0;   // progress
    int NeedAchieveNum = 0;  // target
    int IsGet = 0;           // 0 not yet claimed, otherwise claimed

    /// The id as a number (0 when it is not one).
    int Id() const;
    /// Not claimed and the progress has reached the target.
    bool IsClaimable() const { return IsGet == 0 && CurAchieveNum >= NeedAchieveNum; }
    friend bool operator==(const TaskRecord&, const TaskRecord&) = default;
};
