/*
 * Binds the background image at start and turns its clicks into `tapped`, a signal shared by the
 * whole class, so listeners need no pointer to the view.
 */
#include "features/BgHandleView.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "services/UUIEventListener.h"

namespace {
const PellField kFields[] = {PELL_FIELD(BgHandleView, ui_RawImage)};
}

std::span<const PellField> BgHandleView::BindableFields() const { return kFields; }

void BgHandleView::Start() {
    MyStart(gameObject());
    AutoSetGoPropertyPell(*this);
    if (!ui_RawImage) {
        eng::Log::Error("222222222222222222222");
        return;
    }
    UUIEventListener::Get(ui_RawImage->gameObject())->onClick = [](eng::GameObject*) { tapped.Invoke(); };
}
