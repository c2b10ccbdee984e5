#pragma once
// The building file "BuildInfoXML": one row "Build" + level per building level.
#include <string>
#include <vector>

#include "core/BuildRecord.h"
#include "core/RecordFile.h"

class BuildSaveFile {
public:
    static constexpr const char* kName = "BuildInfoXML";
    static constexpr const char* kRoot = "BuildInfo";

    /// Reads the file, making it (or adding the levels it lacks) so that it holds a record for
    /// every level 1..levelCount, counts 0 (RecordFile for missing and broken files).
    static RecordFile::OpenResult Open(int levelCount);
    /// Every record, ordered by level.
    static std::vector<BuildRecord> ReadAll();
    /// Writes `record` into the row of its level and rewrites the file.
    static bool Save(const BuildRecord& record);
    static void Close();
    static RecordFile& File();
    /// "Build" + level.
    static std::string RowName(int level);
};
