#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogListener.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/ListWidget.h"

namespace Kivo {

class Font;
class KivoAppBase;

// The demo player's "Marker List" dialog (key L during playback): one line
// "name (hh:mm:ss)" for every marker still ahead, with its time to the demo's
// end. A double click on a line fast-forwards to that marker and closes the
// dialog; "Close" only closes.
class DemoMarkerDialog : public Dialog, public DialogListener, public ListListener {
public:
    static constexpr int kDialogId = 0x0DE30002;
    static constexpr int kListId = 100;

    explicit DemoMarkerDialog(KivoAppBase& app);
    ~DemoMarkerDialog() override;

    void DialogButtonReleased(int dialogId, int buttonId) override;
    void ListItemClicked(int id, int index, int clickCount) override;

    std::unique_ptr<Font> listFont; // before the list, which borrows it
    ListWidget list;

private:
    KivoAppBase& mApp;
    std::vector<std::pair<std::string, int>> mEntries; // line and marker update
};

} // namespace Kivo
