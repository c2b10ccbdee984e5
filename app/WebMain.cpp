// The game in a browser page. The page (web/page.js) mounts the profile folder and the picture
// cache on IndexedDB, reads them back, then calls borough_web_start; from then on the browser's
// animation frames drive the desktop backend (SDL2 on WebGL 2) one frame each. After every
// frame whose save point wrote something, and when the page is hidden or closed
// (borough_web_save), the page copies the profile to IndexedDB.
#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameHost.h"
#include "app/SaveTransferBackend.h"
#include "app/ServiceBackends.h"
#include "core/Localization.h"
#include "core/OrvaneHelper.h"
#include "core/SavePoint.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/PictureCache.h"
#include "scenes/art/GameArt.h"
#include "ui/CanvasManager.h"
#include "world/Block.h"
#include "world/BlocksManager.h"

namespace borough_web {
/// The stamp of the sources that draw the interface pictures (made by the build,
/// web/picture_stamp.py).
const char* PictureStamp();
}  // namespace borough_web

namespace {

constexpr const char* kProfileDir = "/profile";  // IndexedDB-backed (mounted by the page)
constexpr const char* kAssetsDir = "/assets";    // from the preloaded data
// The kept start-up pictures: IndexedDB-backed too, apart from the player's own data.
constexpr const char* kPictureDir = "/pictures";

std::unique_ptr<borough::GameHost> g_host;
std::unique_ptr<desk::DesktopBackend> g_backend;
int64_t g_writesSynced = 0;
std::string g_answer;  // the text borough_web_query returns (kept until the next call)
std::vector<eng::Picture> g_picturesToKeep;  // drawn at this start, for the picture cache

// Start-up times for the page's record (Module.boroughTimes).
void Mark(const char* what) {
    EM_ASM({ if (Module.boroughTimes) Module.boroughTimes[UTF8ToString($0)] = performance.now(); }, what);
}

void SyncProfile() {
    EM_ASM({
        if (Module.boroughSync) Module.boroughSync();
    });
}

void Frame() {
    if (!g_backend) return;
    // Pictures drawn at this start go to the picture cache (and with the profile to IndexedDB)
    // once the first frame is on screen: writing them before would only hold it back.
    if (!g_picturesToKeep.empty() && g_backend->frames() >= 1) {
        desk::KeepStartPictures(g_picturesToKeep, kPictureDir, borough_web::PictureStamp());
        g_picturesToKeep = {};
        SyncProfile();
    }
    const bool more = g_backend->Frame();
    if (g_backend->frames() == 1) {
        EM_ASM({
            if (Module.boroughFirstFrame) Module.boroughFirstFrame();
        });
    }
    if (!more) {
        emscripten_cancel_main_loop();
        g_host->Stop(true);
        g_backend.reset();
        SyncProfile();
        return;
    }
    if (SavePoint::WriteCount() != g_writesSynced) {
        g_writesSynced = SavePoint::WriteCount();
        SyncProfile();
    }
}

// Where the press for `target` lands, in 0..1 of the page's canvas: "plot N" (the occupant of
// the plot, as the scenario's tap finds it) or "ROOT/BUTTON" (the middle of the button).
bool Locate(const std::string& target, float& nx, float& ny, std::string& error) {
    if (!eng::Engine::Exists() || !g_backend) {
        error = "the game is not running";
        return false;
    }
    eng::Vec2 view{};
    if (target.rfind("plot ", 0) == 0) {
        auto* grid = blocksManager();
        Block* block = grid ? grid->BlockAt(std::atoi(target.c_str() + 5)) : nullptr;
        eng::GameObject* occ = block ? block->Occupant() : nullptr;
        eng::Camera* cam = eng::Camera::main();
        if (!occ || !cam) {
            error = "nothing stands on " + target;
            return false;
        }
        eng::Vec3 at = occ->WorldPosition();
        if (auto* box = occ->GetComponent<eng::BoxCollider>(); box && box->IsActiveAndEnabled()) {
            const auto b = box->WorldBounds();
            at = (b.first + b.second) * 0.5f;
        }
        const eng::Vec3 s = cam->WorldToScreenPoint(at);
        view = {s.x, s.y};
    } else {
        const size_t slash = target.find('/');
        auto* canvas = canvasManager();
        eng::GameObject* root = canvas && slash != std::string::npos ? canvas->ObjectByField(target.substr(0, slash)) : nullptr;
        if (!root && slash != std::string::npos) root = eng::Engine::Get().scene().FindDeep(target.substr(0, slash));
        eng::GameObject* button = root ? root->FindDeep(target.substr(slash + 1)) : nullptr;
        auto* rect = button ? button->GetComponent<eng::RectTransform>() : nullptr;
        if (!rect || !button->activeInHierarchy()) {
            error = "no button on show at " + target;
            return false;
        }
        const eng::Rect r = rect->ScreenRect();
        view = {r.x + r.width / 2, r.y + r.height / 2};
    }
    const desk::ViewFit& fit = g_backend->viewFit();
    nx = (view.x + static_cast<float>(fit.x)) / static_cast<float>(fit.drawableW);
    ny = (view.y + static_cast<float>(fit.y)) / static_cast<float>(fit.drawableH);
    return true;
}

// The page's clipboard for a copied save: written with the asynchronous clipboard (a copy that
// the browser refuses still leaves the download), read by asking the player to paste the text
// (the page may not read the clipboard by itself).
EM_JS(void, borough_web_copy_text, (const char* text), {
    const t = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(t).catch(() => {});
});
EM_JS(void, borough_web_download, (const char* name, const char* text), {
    const blob = new Blob([UTF8ToString(text) + "\n"], {type: "text/plain"});
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
});
EM_JS(char*, borough_web_ask_paste, (const char* prompt), {
    const t = window.prompt(UTF8ToString(prompt), "");
    if (t === null || t === "") return 0;
    return stringToNewUTF8(t);
});

borough::SaveTransferPlatform PageTransfer() {
    borough::SaveTransferPlatform p;
    p.copy = [](const std::string& text) {
        borough_web_copy_text(text.c_str());
        return true;
    };
    p.keep = [](const std::string& name, const std::string& text) {
        borough_web_download(name.c_str(), text.c_str());
        return name;
    };
    p.paste = []() -> std::optional<std::string> {
        char* text = borough_web_ask_paste(Localization::Get("UiSavePastePrompt").c_str());
        if (!text) return std::nullopt;
        std::string out = text;
        std::free(text);
        return out;
    };
    return p;
}

EM_JS(void, borough_web_pictures_were, (int reused), { Module.boroughPictures = reused ? 'reused' : 'drawn'; });

/// The start-up pictures, read back from the page's picture cache when the build that wrote it
/// drew them the same way (its stamp), else drawn (and kept after the first frame, below). The
/// backend gets them as painters that hand the pixels over.
eng::PictureBook StartPictures(const eng::PictureBook& art) {
    std::optional<std::vector<eng::Picture>> kept = desk::ReadStartPictures(art, kPictureDir, borough_web::PictureStamp());
    borough_web_pictures_were(kept ? 1 : 0);
    std::vector<eng::Picture> ready;
    if (kept) {
        ready = std::move(*kept);
    } else {
        ready = art.DrawAtStart();
        g_picturesToKeep = ready;  // (a copy: the backend takes these)
    }
    eng::PictureBook book;
    for (eng::Picture& p : ready) {
        auto pixels = std::make_shared<std::vector<uint8_t>>(std::move(p.pixels));
        book.AddAtStart({std::move(p.names), p.w, p.h, [pixels] { return std::move(*pixels); }});
    }
    for (const eng::PicturePainter& p : art.onFirstUse()) book.AddOnFirstUse(p);
    return book;
}

}  // namespace

extern "C" {

/// Starts the game once the profile folder has been read back; `width` x `height` is the
/// page's shape in CSS pixels (the view takes it, kept portrait), `language` "" or a code.
EMSCRIPTEN_KEEPALIVE int borough_web_start(int width, int height, const char* language) {
    borough::HostOptions opts;
    opts.dataDir = kProfileDir;
    opts.assetsDir = kAssetsDir;
    opts.language = language ? language : "";
    borough::ServiceBackendOptions services;
    borough::InstallServiceBackends(services);
    try {
        g_host = std::make_unique<borough::GameHost>(opts);
        g_host->transferPlatform = PageTransfer();
        // The game boots before the canvas gets its WebGL context: the boot needs no GL, and a
        // fresh browser's first context waits on its graphics process, which starts in the
        // meantime; the context is asked for once everything that can go before it has.
        g_host->Boot();
        Mark("boot");
        g_backend = std::make_unique<desk::DesktopBackend>();
        desk::DesktopOptions d;
        // A phone held upright: the view fills the page, never wider than it is tall.
        d.width = std::max(1, width);
        d.height = std::max(d.width, height);
        d.step = [](double dt) { g_host->Frame(dt); };
        d.onOpenStage = [](const char* stage) { Mark(stage); };
        d.pictures = StartPictures(borough::GameArt());
        d.cacheDir = "";  // (the pictures come ready from the page's own cache above)
        d.shutdownOnClose = false;
        d.fpsCap = 0;          // the browser paces the frames
        d.clearView = true;    // WebGL's lazy clear of a fresh frame would erase the still layer's copy
        d.vsync = false;       // (a swap interval would set the loop's timing before it exists)
        d.soundWorker = false; // no threads in the page
        d.audioAfterFirstFrame = true;  // the page's sound waits for a touch anyway
        if (!g_backend->Open(d)) {
            std::cerr << "borough: cannot open the game's canvas (WebGL 2 missing?)\n";
            g_backend.reset();
            g_host->Stop(false);  // (booted, never played: nothing more is written)
            return 0;
        }
        Mark("open");
    } catch (const borough::StartupError& e) {
        std::cerr << "borough: " << e.what() << "\n";
        g_backend.reset();
        return 0;
    }
    g_writesSynced = SavePoint::WriteCount();
    emscripten_set_main_loop(Frame, 0, 0);
    return 1;
}

/// A save point now (the page is being hidden or closed); the page syncs after it.
EMSCRIPTEN_KEEPALIVE void borough_web_save() {
    if (eng::Engine::Exists()) SavePoint::Run(true);
    g_writesSynced = SavePoint::WriteCount();
}

/// For tests driving the page: "dump" (the scenario dump), "locate TARGET" ({"x","y"} in 0..1
/// of the canvas), "frames" (frames shown), "set KEY VALUE" (a settings key, saved and copied
/// to IndexedDB). Errors come back as {"error": "..."}.
EMSCRIPTEN_KEEPALIVE const char* borough_web_query(const char* what) {
    const std::string q = what ? what : "";
    std::ostringstream out;
    std::string error;
    float nx = 0, ny = 0;
    if (q == "dump" && g_host && eng::Engine::Exists()) {
        out << g_host->DumpJson();
    } else if (q == "frames") {
        out << (g_backend ? g_backend->frames() : 0);
    } else if (q.rfind("set ", 0) == 0 && g_host && eng::Engine::Exists()) {
        // As the scenario's `set`: a settings key, saved at once (most are read at start, so a
        // test reloads the page after it).
        const size_t space = q.find(' ', 4);
        if (space == std::string::npos) {
            out << "{\"error\":\"set needs KEY VALUE\"}";
        } else {
            g_host->SetKey(q.substr(4, space - 4), q.substr(space + 1));
            SavePoint::Run(true);
            g_writesSynced = SavePoint::WriteCount();
            SyncProfile();
            out << "{\"ok\":true}";
        }
    } else if (q.rfind("locate ", 0) == 0) {
        if (Locate(q.substr(7), nx, ny, error)) out << "{\"x\":" << nx << ",\"y\":" << ny << "}";
        else out << "{\"error\":\"" << error << "\"}";
    } else {
        out << "{\"error\":\"the game is not running or '" << q << "' is not a question\"}";
    }
    g_answer = out.str();
    return g_answer.c_str();
}

}  // extern "C"

int main() {
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    // The page mounts /profile and calls borough_web_start once IndexedDB has been read.
    EM_ASM({
        if (Module.boroughReady) Module.boroughReady();
    });
    return 0;
}
