#pragma once
// The skill file "BuffInfoXML": one row "Buff" + buffId per skill step, in the order of "BuffInfo".
#include <string>
#include <vector>

#include "core/ConfigTables.h"
#include "core/RecordFile.h"
#include "core/SkillStep.h"

class SkillSaveFile {
public:
    static constexpr const char* kName = "BuffInfoXML";
    static constexpr const char* kRoot = "BuffInfo";

    /// Reads the file, making it (or adding the steps it lacks) from the rows of "BuffInfo":
    /// "BuffId" (else the row number), "BuffType" (kind) and "BuffLv" (level); when the table
    /// lacks the kind or level, ten consecutive rows per kind are assumed.
    static RecordFile::OpenResult Open(const std::vector<ConfigTables::Row>& buffRows);
    /// Every step in file order.
    static std::vector<SkillStep> ReadAll();
    /// Writes `step` into its row and rewrites the file.
    static bool Save(const SkillStep& step);
    /// Writes every step of `steps` (one rewrite).
    static bool SaveAll(const std::vector<SkillStep>& steps);
    static void Close();
    static RecordFile& File();
    /// "Buff" + buffId.
    static std::string RowName(int buffId);
    /// The step a "BuffInfo" row describes (state not yet known: unreachable).
    static SkillStep FromTableRow(const ConfigTables::Row& row);
};
