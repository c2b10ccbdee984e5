/*
 * Carries a save out of the game and back in through the platform's copy, keep and paste
 * functions. Export and Import only queue a job on the host; the job does the work and reports
 * through the callback. An export succeeds if either the clipboard or the file took the text.
 */
#include "app/SaveTransferBackend.h"

#include <ctime>

#include "core/Localization.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace borough {

namespace {

std::string ProblemText(SaveArchive::Problem problem) {
    switch (problem) {
        case SaveArchive::Problem::NotASave: return Localization::Get("SaveImportNotASave");
        case SaveArchive::Problem::Damaged: return Localization::Get("SaveImportDamaged");
        case SaveArchive::Problem::Newer: return Localization::Get("SaveImportNewer");
        case SaveArchive::Problem::None: break;
    }
    // Reached for None too: an import can fail without a named problem, and the player still gets
    // a message.
    return Localization::Get("SaveImportFailed");
}

}  // namespace

std::string HostSaveTransfer::FileName(int64_t utc) {
    // The offset is added first because gmtime_r applies no time zone: 08:30 UTC with an offset of
    // 3600 is named 0930.
    std::time_t t = static_cast<std::time_t>(utc + eng::Platform::Time().UtcOffsetSeconds(utc));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "Merge Borough save %Y-%m-%d %H%M.txt", &tm);
    return buf;
}

void HostSaveTransfer::Export(Done done) {
    // The job holds a plain pointer to this object, which must therefore outlive the host's queue.
    host_.AfterFrame([this, done = std::move(done)] {
        Result r;
        std::string text, error;
        if (!host_.ExportText(text, error)) {
            eng::Log::Error("the save could not be exported: " + error);
            r.problem = Localization::Get("SaveExportFailed");
            done(r);
            return;
        }
        // Either function may be unset, which counts as that way having failed.
        const bool copied = platform_.copy && platform_.copy(text);
        r.where = platform_.keep ? platform_.keep(FileName(eng::Application::WallClockSeconds()), text) : "";
        r.ok = copied || !r.where.empty();
        if (!r.ok) r.problem = Localization::Get("SaveExportFailed");
        eng::Log::Info(std::string("the save was exported") + (copied ? " to the clipboard" : "") +
                       (r.where.empty() ? "" : " and to " + r.where));
        done(r);
    });
}

void HostSaveTransfer::Import(Done done) {
    host_.AfterFrame([this, done = std::move(done)] {
        Result r;
        std::optional<std::string> text = platform_.paste ? platform_.paste() : std::nullopt;
        // A missing paste function, no text and empty text all get the same message.
        if (!text || text->empty()) {
            r.problem = Localization::Get("SaveImportEmpty");
            done(r);
            return;
        }
        std::string error;
        SaveArchive::Problem problem = SaveArchive::Problem::None;
        // On success the callback is never called, so a caller cannot rely on it to tidy up.
        if (host_.ImportText(*text, error, &problem)) return;  // the game starts again on it
        r.problem = ProblemText(problem);
        done(r);
    });
}

SaveTransferPlatform MemoryTransferPlatform(const std::string& folder, std::shared_ptr<std::string> clipboard) {
    SaveTransferPlatform p;
    // The lambdas share ownership of the clipboard string, so it must not be null; text the caller
    // puts in it is what the next paste returns.
    p.copy = [clipboard](const std::string& text) {
        *clipboard = text;
        return true;
    };
    p.paste = [clipboard]() -> std::optional<std::string> {
        if (clipboard->empty()) return std::nullopt;
        return *clipboard;
    };
    p.keep = [folder](const std::string& name, const std::string& text) -> std::string {
        std::string why;
        // The folder is made at each export, so it need not exist beforehand.
        if (!eng::Platform::Files().MakeDirectories(folder, why)) return "";
        const std::string path = folder + "/" + name;
        if (!eng::Platform::Files().Replace(path, text + "\n", true, why)) {
            eng::Log::Warning("the save's export file " + path + " could not be written: " + why);
            return "";
        }
        return path;
    };
    return p;
}

}  // namespace borough
