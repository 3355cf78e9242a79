#pragma once

namespace Kivo {

class DialogListener {
public:
    virtual void DialogButtonPressed(int dialogId, int buttonId) { (void)dialogId; (void)buttonId; }
    virtual void DialogButtonReleased(int dialogId, int buttonId) { (void)dialogId; (void)buttonId; }
};

} // namespace Kivo
