#pragma once
// The save-transfer port over the game host: an export copies the save's text to the clipboard
// and writes it to a file; an import reads the clipboard and hands it to the host. Both run
// after the frame that asked (the host's queue), so a save point never sees half a frame and the
// scene is never taken down under its own feet.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/SaveArchive.h"
#include "services/SaveTransferService.h"

namespace borough {

/// What the port needs of the game host (GameHost is one).
class SaveTransferHost {
public:
    virtual ~SaveTransferHost() = default;
    virtual bool ExportText(std::string& text, std::string& error) = 0;
    virtual bool ImportText(const std::string& text, std::string& error, SaveArchive::Problem* problem) = 0;
    virtual void AfterFrame(std::function<void()> job) = 0;
};

/// Where the text goes and comes from on this machine.
struct SaveTransferPlatform {
    /// Puts text on the clipboard; false when there is none.
    std::function<bool(const std::string&)> copy;
    /// The clipboard's text; nothing when it is empty or there is none.
    std::function<std::optional<std::string>()> paste;
    /// Keeps the export as a file (or a download) named `name`; returns where, "" when it could not.
    std::function<std::string(const std::string& name, const std::string& text)> keep;
};

class HostSaveTransfer : public SaveTransferService {
public:
    HostSaveTransfer(SaveTransferHost& host, SaveTransferPlatform platform) : host_(host), platform_(std::move(platform)) {}
    bool Available() const override { return static_cast<bool>(platform_.paste); }
    void Export(Done done) override;
    void Import(Done done) override;

    /// The file name of an export made at `utc` (local time): "Merge Borough save 2026-01-01 0930.txt".
    static std::string FileName(int64_t utc);

private:
    SaveTransferHost& host_;
    SaveTransferPlatform platform_;
};

/// A clipboard kept in memory and exports kept in `folder` (the headless program and tests).
SaveTransferPlatform MemoryTransferPlatform(const std::string& folder, std::shared_ptr<std::string> clipboard);

}  // namespace borough
