#pragma once
// The player's own copy of the save: the whole save copied out as one text (to the clipboard and
// a file: on the desktop a file in the player's documents, in the page a download) and a copied
// text pasted back in place of the town. The game runs both between frames, never inside one:
// an export is what the last save point wrote, and an accepted import starts the game again on
// the pasted town (the town it had is kept in the backups and a notice says so).
#include <functional>
#include <string>

class SaveTransferService {
public:
    /// How a request went. `where` names the file an export was written to ("" when none);
    /// `problem` says why a refused import or a failed export did not happen, in the player's
    /// language.
    struct Result {
        bool ok = false;
        std::string where;
        std::string problem;
    };
    using Done = std::function<void(const Result&)>;

    virtual ~SaveTransferService() = default;
    /// This machine can copy a save out and paste one back.
    virtual bool Available() const = 0;
    /// Copies the save out; `done` is called after the frame with the result.
    virtual void Export(Done done) = 0;
    /// Pastes the copied text over the town. A refusal calls `done` (nothing changed); an
    /// accepted import restarts the game and does not call it (the scene that asked is gone).
    virtual void Import(Done done) = 0;
};

/// No way to carry a save: nothing is offered.
class NullSaveTransfer : public SaveTransferService {
public:
    bool Available() const override { return false; }
    void Export(Done done) override { done(Result{}); }
    void Import(Done done) override { done(Result{}); }
};
