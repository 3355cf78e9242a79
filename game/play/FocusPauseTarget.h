#pragma once

// What the application asks of the running level when its window loses the
// focus. Declared apart so that the shell reaches the level without the
// level's library.
class FocusPauseTarget {
public:
    virtual void OpenPauseMenu(int id) = 0;
    virtual bool PausesOnFocusLoss() const = 0;

protected:
    ~FocusPauseTarget() = default;
};
