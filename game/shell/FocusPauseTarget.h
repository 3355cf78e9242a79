#pragma once

// What the application asks of the running level when its window loses the
// focus. The shell owns it and finds the running level through the finder the
// level registers (ShellData::SetRunningLevelFinder), never through the level's own header.
class FocusPauseTarget {
public:
    virtual void OpenPauseMenu(int id) = 0;
    virtual bool PausesOnFocusLoss() const = 0;

protected:
    ~FocusPauseTarget() = default;
};
