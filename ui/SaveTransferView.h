#pragma once
// SaveTransferView: the settings tab's "Copy save" and "Paste save" row. Copy writes the save
// out (the clipboard and a file) and says where it went; Paste first asks whether to replace the
// town (the town now is kept in the backups), and a refused paste says why and changes nothing.
// The row shows only where this machine can carry a save. Each result is written under the
// buttons and shown as the warning toast (a copy's toast only says it was copied).
#include <string>

#include "core/OrvaneHelper.h"
#include "services/SaveTransferService.h"

namespace eng {
class Text;
}

class SaveTransferView : public OrvaneHelper {
public:
    /// The two buttons' row (hidden where no save can be carried).
    eng::GameObject* buttons = nullptr;
    /// The line under the buttons: the last result.
    eng::Text* resultText = nullptr;
    /// The question asked before a paste, with its Replace and Cancel buttons.
    eng::GameObject* confirm = nullptr;

    /// Copies the save out.
    void CopySave();
    /// Asks whether to replace the town with the pasted save.
    void AskPaste();
    /// The player said Replace: the pasted save is applied (the game starts again on it) or
    /// refused with its reason.
    void ConfirmPaste();
    /// The player said Cancel: nothing happens.
    void CancelPaste();
    /// The text a result shows: where the copy went, or why nothing happened.
    static std::string ResultLine(const SaveTransferService::Result& r, bool exported);
    /// The line on show ("" when none).
    std::string ShownLine() const;
    bool Asking() const;

    void OnEnable() override;

private:
    /// Shows `line` under the buttons and `toast` (or the line itself) as the warning toast. The
    /// answer may come after the scene was rebuilt: it then goes nowhere.
    static void Tell(eng::ObjectId view, const std::string& line, const std::string& toast = "");
};
