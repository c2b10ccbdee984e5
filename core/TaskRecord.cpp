/*
 * Parses a task id strictly: "1001" gives 1001, while "1001a", an empty text or a number too large
 * for int gives 0.
 */
#include "core/TaskRecord.h"

#include <charconv>

int TaskRecord::Id() const {
    int id = 0;
    const char* end = TaskId.data() + TaskId.size();
    auto [p, ec] = std::from_chars(TaskId.data(), end, id);
    return ec == std::errc() && p == end ? id : 0;
}
