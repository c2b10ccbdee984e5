/*
 * Finds a plot's Block by list index and holds the one board pointer the world's pieces share,
 * without owning it.
 */
#include "world/Board.h"

#include "engine/GameObject.h"
#include "world/Block.h"

Block* Board::BlockAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Blocks.size())) return nullptr;
    eng::GameObject* plot = Blocks[static_cast<size_t>(index)];
    return plot && !plot->IsDestroyed() ? plot->GetComponent<Block>() : nullptr;
}

namespace {
// Until a grid is handed in, board() returns nullptr.
Board*& SceneBoard() {
    static Board* board = nullptr;
    return board;
}
}  // namespace

Board* board() { return SceneBoard(); }
void HandInBoard(Board* board) { SceneBoard() = board; }
