#include "engine/app/DemoJumpDialog.h"

#include "engine/app/KivoAppBase.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

DemoJumpDialog::DemoJumpDialog(KivoAppBase& app)
    : Dialog(nullptr, nullptr, kDialogId, true, "Jump To Time", "", "", 2), mApp(app) {
    dialogListener = this;
    yesButton->label = "Ok";
    noButton->label = "Cancel";
    Resize(10, 10, 300, 128);
    edit.Resize(contentInsets.left, contentInsets.top + 26, width - contentInsets.left - contentInsets.right, 22);
    AddWidget(&edit);
    edit.SetText(mApp.DemoJumpText());
    edit.hilitePos = 0; // all selected
    edit.cursorPos = int(edit.text.size());
}

DemoJumpDialog::~DemoJumpDialog() { RemoveWidget(&edit); }

void DemoJumpDialog::AddedToManager(WidgetManager* theManager) {
    Dialog::AddedToManager(theManager);
    theManager->SetFocus(&edit);
}

void DemoJumpDialog::Accept() {
    const std::string text = edit.text;
    mApp.KillDialog(kDialogId); // deferred: this object lives to the end of the step
    mApp.DemoApplyJumpText(text);
}

void DemoJumpDialog::DialogButtonReleased(int, int buttonId) {
    if (buttonId == kYesButtonId) Accept();
    else mApp.KillDialog(kDialogId);
}

void DemoJumpDialog::EditTextEntered(int, const std::string&) { Accept(); }

} // namespace Kivo
