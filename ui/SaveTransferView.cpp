/*
 * Passes copy and paste requests to the save transfer service and shows the answers. CopySave and
 * ConfirmPaste hand over a callback that turns the result into a line with ResultLine and delivers
 * it through Tell. The callbacks carry the object's id instead of a pointer, because the view may
 * be gone when the answer comes.
 */
#include "ui/SaveTransferView.h"

#include "core/Localization.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

void SaveTransferView::OnEnable() {
    if (buttons) buttons->SetActive(Services::saves().Available());
    if (confirm) confirm->SetActive(false);
    eng::SetText(resultText, "");
}

std::string SaveTransferView::ResultLine(const SaveTransferService::Result& r, bool exported) {
    // The service's own reason goes first; the general failure text fills in when it gave none.
    if (!r.ok) return r.problem.empty() ? LocalText(exported ? "SaveExportFailed" : "SaveImportFailed") : r.problem;
    // An accepted paste yields an empty line, which Tell drops.
    if (!exported) return "";
    return r.where.empty() ? LocalText("UiSaveCopied") : Localization::Format("UiSaveCopiedTo", r.where);
}

void SaveTransferView::Tell(eng::ObjectId view, const std::string& line, const std::string& toast) {
    if (line.empty() || !eng::Engine::Exists()) return;
    // Looked up afresh for each answer; a missing object or component ends it quietly.
    eng::GameObject* obj = eng::Engine::Get().scene().FindById(view);
    auto* self = obj ? obj->GetComponent<SaveTransferView>() : nullptr;
    if (!self) return;
    eng::SetText(self->resultText, line);
    // ConfirmPaste gives no toast, so its line serves for both.
    if (CanvasManager* cm = canvasManager()) cm->ShowWarning(toast.empty() ? line : toast);
}

void SaveTransferView::CopySave() {
    const eng::ObjectId id = gameObject()->Id();
    // The toast of a copy that went well stays short; the line under the buttons names the file.
    Services::saves().Export([id](const SaveTransferService::Result& r) {
        Tell(id, ResultLine(r, true), r.ok ? LocalText("UiSaveCopied") : "");
    });
}

void SaveTransferView::AskPaste() {
    if (confirm) confirm->SetActive(true);
}

void SaveTransferView::CancelPaste() {
    if (confirm) confirm->SetActive(false);
}

void SaveTransferView::ConfirmPaste() {
    if (confirm) confirm->SetActive(false);
    const eng::ObjectId id = gameObject()->Id();
    // An accepted paste starts the game again on the pasted town and never answers here.
    Services::saves().Import([id](const SaveTransferService::Result& r) { Tell(id, ResultLine(r, false)); });
}

std::string SaveTransferView::ShownLine() const { return resultText ? resultText->text : ""; }

bool SaveTransferView::Asking() const { return confirm && confirm->activeInHierarchy(); }
