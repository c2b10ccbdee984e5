#pragma once
// The plot file "BlockInfoXML": one row "Block" + BlockId per plot, in grid order.
#include <string>
#include <vector>

#include "core/BlockRecord.h"
#include "core/RecordFile.h"

class BlockSaveFile {
public:
    static constexpr const char* kName = "BlockInfoXML";
    static constexpr const char* kRoot = "BlockInfo";

    /// Reads the plot file; a missing one is created with `defaultCount` empty plots (ids 0..n-1)
    /// and a broken one is kept aside and replaced by such a file (RecordFile).
    static RecordFile::OpenResult Open(int defaultCount);
    /// Every record in file order (opens the file with "BlockNum" plots when not yet open).
    static std::vector<BlockRecord> ReadAll();
    /// Writes `record` into its row (appended when the plot is new) and rewrites the file.
    static bool Save(const BlockRecord& record);
    /// Writes every record of `records` into its row (one rewrite of the file).
    static bool SaveAll(const std::vector<BlockRecord>& records);
    /// Forgets the cached document (the next use reads the file again).
    static void Close();
    /// The underlying file (path, broken path).
    static RecordFile& File();
    /// "Block" + blockId.
    static std::string RowName(int blockId);
};
