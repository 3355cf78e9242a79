#include "engine/app/DemoMarkerDialog.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/SysFont.h"

namespace Kivo {

DemoMarkerDialog::DemoMarkerDialog(KivoAppBase& app)
    : Dialog(nullptr, nullptr, kDialogId, true, "Marker List", "", "Close", 3),
      listFont(std::make_unique<SysFont>(&app, "Arial Unicode MS", 12, 0)),
      list(kListId, listFont.get(), this),
      mApp(app),
      mEntries(app.DemoMarkerEntries()) {
    dialogListener = this;
    Resize(10, 10, 300, 300);
    // The client area less 10 pixels on each side, below the header and above the button.
    const int top = contentInsets.top + 26;
    list.Resize(10, top, width - 20, height - top - contentInsets.bottom - buttonHeight - 10);
    AddWidget(&list);
    for (const auto& entry : mEntries) list.AddLine(entry.first, false);
}

DemoMarkerDialog::~DemoMarkerDialog() { RemoveWidget(&list); }

void DemoMarkerDialog::DialogButtonReleased(int, int) { mApp.KillDialog(kDialogId); }

void DemoMarkerDialog::ListItemClicked(int, int index, int clickCount) {
    if (clickCount != 2 || index < 0 || index >= int(mEntries.size())) return;
    const int update = mEntries[size_t(index)].second;
    if (update <= mApp.mUpdateCount) return;
    mApp.mFastForwardToUpdateNum = update;
    mApp.KillDialog(kDialogId);
}

} // namespace Kivo
