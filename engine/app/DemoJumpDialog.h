#pragma once

#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogListener.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/EditWidget.h"

namespace Kivo {

class KivoAppBase;

// The demo player's "Jump To Time" dialog (key J during playback): an edit
// field holding the stored jump text, all selected, with "Ok" and "Cancel".
// "Ok" (or Enter in the field) stores the text and jumps to that time before
// the demo's end; "Cancel" only closes.
class DemoJumpDialog : public Dialog, public DialogListener, public EditListener {
public:
    static constexpr int kDialogId = 0x0DE30001;
    static constexpr int kEditId = 100;

    explicit DemoJumpDialog(KivoAppBase& app);
    ~DemoJumpDialog() override;

    void AddedToManager(WidgetManager* theManager) override;
    void DialogButtonReleased(int dialogId, int buttonId) override;
    void EditTextEntered(int id, const std::string& text) override;

    EditWidget edit{kEditId, this};

private:
    void Accept();
    KivoAppBase& mApp;
};

} // namespace Kivo
