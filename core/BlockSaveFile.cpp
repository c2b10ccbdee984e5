/*
 * Converts plot records to named text fields and back, on one record file shared by the whole
 * class. Reading and both ways of saving first open that file if it is not open yet, with a plot
 * count from SaveStore. Calling Open directly lets the caller choose the count instead. Rows are
 * addressed by a name built from the plot id, so the id decides which row a save goes to.
 */
#include "core/BlockSaveFile.h"

#include "core/SaveStore.h"

namespace {

RecordFile::Fields ToFields(const BlockRecord& r) {
    return {{"BlockId", std::to_string(r.BlockId)},
            {"BuildId", r.BuildId},
            {"BuildLv", std::to_string(r.BuildLv)},
            {"BuildState", std::to_string(r.BuildState)}};
}

void EnsureOpen() {
    if (!BlockSaveFile::File().IsOpen()) BlockSaveFile::Open(SaveStore::GetInt("BlockNum"));
}

}  // namespace

RecordFile& BlockSaveFile::File() {
    static RecordFile file(kName, kRoot);
    return file;
}

std::string BlockSaveFile::RowName(int blockId) { return "Block" + std::to_string(blockId); }

// The callback fills the root it is given: a defaultCount of 3 appends Block0, Block1 and Block2,
// each with the default fields of BlockRecord.
RecordFile::OpenResult BlockSaveFile::Open(int defaultCount) {
    return File().Open([defaultCount](pugi::xml_node root) {
        for (int i = 0; i < defaultCount; ++i) {
            BlockRecord r;
            r.BlockId = i;
            RecordFile::AppendRow(root, RowName(i), ToFields(r));
        }
    });
}

std::vector<BlockRecord> BlockSaveFile::ReadAll() {
    EnsureOpen();
    const RecordFile& f = File();
    std::vector<BlockRecord> out;
    for (const pugi::xml_node& row : f.Rows()) {
        BlockRecord r;
        // The fallback id is the row's position: out.size() is 2 while the third row is read.
        r.BlockId = f.ReadInt(row, "BlockId", static_cast<int>(out.size()));
        r.BuildId = f.ReadText(row, "BuildId", "0");
        r.BuildLv = f.ReadInt(row, "BuildLv", 0);
        r.BuildState = f.ReadInt(row, "BuildState", 0);
        out.push_back(r);
    }
    return out;
}

bool BlockSaveFile::Save(const BlockRecord& record) {
    EnsureOpen();
    return File().SaveRow(RowName(record.BlockId), ToFields(record));
}

bool BlockSaveFile::SaveAll(const std::vector<BlockRecord>& records) {
    EnsureOpen();
    for (const BlockRecord& r : records) File().SetRow(RowName(r.BlockId), ToFields(r));
    return File().Write();
}

void BlockSaveFile::Close() { File().Close(); }
