// Dialogs by id, message boxes and error popups, opening web addresses, the product
// version and the clipboard.

#include <algorithm>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Process.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {

// The buttons of a message-box style (its low four bits) and the answers they give.
struct BoxButtons {
    int count;
    const char* labels[3];
    int answers[3];
};

constexpr int kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7;

BoxButtons ButtonsOfStyle(unsigned style) {
    switch (style & 0xF) {
    case 1: return {2, {"OK", "Cancel"}, {kIdOk, kIdCancel}};
    case 2: return {3, {"Abort", "Retry", "Ignore"}, {kIdAbort, kIdRetry, kIdIgnore}};
    case 3: return {3, {"Yes", "No", "Cancel"}, {kIdYes, kIdNo, kIdCancel}};
    case 4: return {2, {"Yes", "No"}, {kIdYes, kIdNo}};
    case 5: return {2, {"Retry", "Cancel"}, {kIdRetry, kIdCancel}};
    default: return {1, {"OK"}, {kIdOk}};
    }
}

Platform::MessageBoxIcon IconOfStyle(unsigned style) {
    switch (style & 0xF0) {
    case 0x10: return Platform::MessageBoxIcon::Error;
    case 0x20: return Platform::MessageBoxIcon::Question;
    case 0x30: return Platform::MessageBoxIcon::Warning;
    case 0x40: return Platform::MessageBoxIcon::Information;
    default: return Platform::MessageBoxIcon::None;
    }
}

} // namespace

// --- dialogs by id ---

std::unique_ptr<Dialog> KivoAppBase::NewDialog(int dialogId, bool modal, const std::string& header,
                                               const std::string& lines, const std::string& footer, int buttonMode) {
    return std::make_unique<Dialog>(nullptr, nullptr, dialogId, modal, header, lines, footer, buttonMode);
}

Dialog* KivoAppBase::DoDialog(int dialogId, bool modal, const std::string& header, const std::string& lines,
                              const std::string& footer, int buttonMode) {
    KillDialog(dialogId);
    std::unique_ptr<Dialog> dialog = NewDialog(dialogId, modal, header, lines, footer, buttonMode);
    Dialog* shown = dialog.get();
    AddDialog(dialogId, std::move(dialog));
    return shown;
}

Dialog* KivoAppBase::GetDialog(int dialogId) {
    const auto it = mDialogMap.find(dialogId);
    return it == mDialogMap.end() ? nullptr : it->second.get();
}

void KivoAppBase::AddDialog(int dialogId, std::unique_ptr<Dialog> owned) {
    KillDialog(dialogId);
    Dialog* dialog = owned.get();
    if (dialog->width == 0) {
        const int width = mWidth / 2;
        dialog->Resize((mWidth - width) / 2, mHeight / 5, width, dialog->GetPreferredHeight(width));
    }
    mDialogMap[dialogId] = std::move(owned);
    mDialogList.push_back(dialog);
    mWidgetManager->AddWidget(dialog);
    if (dialog->IsModal()) {
        mWidgetManager->AddBaseModal(dialog);
        ModalOpenHook();
    }
}

void KivoAppBase::AddDialog(std::unique_ptr<Dialog> dialog) {
    const int dialogId = dialog->id;
    AddDialog(dialogId, std::move(dialog));
}

bool KivoAppBase::KillDialog(Dialog* dialog) { return KillDialog(dialog->id, true, true); }

bool KivoAppBase::KillDialog(int dialogId) { return KillDialog(dialogId, true, true); }

bool KivoAppBase::KillDialog(int dialogId, bool removeWidget, bool deleteDialog) {
    const auto it = mDialogMap.find(dialogId);
    if (it == mDialogMap.end()) return false;
    std::unique_ptr<Dialog> owned = std::move(it->second);
    Dialog* dialog = owned.get();
    mDialogList.erase(std::remove(mDialogList.begin(), mDialogList.end(), dialog), mDialogList.end());
    mDialogMap.erase(it);
    if (removeWidget || deleteDialog) mWidgetManager->RemoveWidget(dialog);
    if (dialog->IsModal()) {
        ModalCloseHook();
        mWidgetManager->RemoveBaseModal(dialog);
    }
    // Deleted later (a running update step may still use it), or the caller's again.
    Dialog* released = owned.release();
    if (deleteDialog) DeferDelete(released);
    return true;
}

void KivoAppBase::DialogButtonPressed(int dialogId, int buttonId) {
    if (buttonId == Dialog::kYesButtonId) ButtonPress(dialogId + 2000);
    else if (buttonId == Dialog::kNoButtonId) ButtonPress(dialogId + 3000);
}

void KivoAppBase::DialogButtonReleased(int dialogId, int buttonId) {
    if (buttonId == Dialog::kYesButtonId) ButtonDepress(dialogId + 2000);
    else if (buttonId == Dialog::kNoButtonId) ButtonDepress(dialogId + 3000);
}

// --- system windows over the display ---

bool KivoAppBase::InFullScreenPresentation() const { return mDDInterface && !mIsPhysWindowed; }

void KivoAppBase::BeginPopup() {
    // The presenter copies instead of flipping while the flag is set, so the box stays visible.
    if (InFullScreenPresentation()) mPopupActive = true;
}

void KivoAppBase::EndPopup() {
    if (InFullScreenPresentation()) mPopupActive = false;
    ResetFrameClock(); // the time spent in the box is not caught up
    ClearKeyStates();
    if (mWidgetManager && mWidgetManager->heldButtons != 0) mWidgetManager->ReleaseMouseCapture();
}

int KivoAppBase::ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    if (mIsScreenSaver) {
        LogScreenSaverError(text);
        return kIdOk;
    }
    const BoxButtons buttons = ButtonsOfStyle(style);
    BeginPopup();
    const int pressed = Platform::ShowMessageBox(caption, text, IconOfStyle(style), buttons.count, buttons.labels);
    EndPopup();
    return buttons.answers[pressed >= 0 && pressed < buttons.count ? pressed : 0];
}

int KivoAppBase::ShowMessageBoxWide(const WString& text, const WString& caption, unsigned style) {
    return ShowMessageBox(WideToText(text), WideToText(caption), style);
}

void KivoAppBase::ShowPopupWide(const WString& text) {
    const std::string narrow = WideToText(text);
    if (mIsScreenSaver) {
        LogScreenSaverError(narrow);
        return;
    }
    BeginPopup();
    if (!mShutdown) {
        static const char* const kOk[] = {"OK"};
        Platform::ShowMessageBox(GetString("FATAL_ERROR", "FATAL ERROR"), narrow, Platform::MessageBoxIcon::Error, 1,
                                 kOk);
    }
    EndPopup();
}

// --- web addresses ---

bool KivoAppBase::OpenUrl(const std::string& url, bool shutdownOnOpen) {
    if (mUrlOpenPending && url == mPendingUrl) return true;
    mShutdownOnUrlOpen = shutdownOnOpen;
    mUrlOpenPending = true;
    mPendingUrl = url;
    mUrlOpenStartTick = Platform::GetTickCount();
    mUrlTimerRunStart = 0;
    mUrlLastTimerTick = 0;
    if (!Platform::OpenUrl(url)) {
        UrlOpenFailed(url);
        return false;
    }
    return true;
}

void KivoAppBase::UrlOpenFailed(const std::string&) { mUrlOpenPending = false; }

void KivoAppBase::UrlOpenSucceeded(const std::string&) {
    mUrlOpenPending = false;
    if (mShutdownOnUrlOpen) Shutdown();
}

void KivoAppBase::UrlOpenDeactivated() {
    if (mUrlOpenPending) UrlOpenSucceeded(mPendingUrl);
}

// Only a run of timer messages without a gap counts: a gap means the program
// itself was held up, which says nothing about the browser.
void KivoAppBase::UrlOpenTimerTick(uint32_t now) {
    if (!mUrlOpenPending) return;
    if (mUrlLastTimerTick == 0 || now - mUrlLastTimerTick > 500) mUrlTimerRunStart = now;
    mUrlLastTimerTick = now;
    if (now - mUrlTimerRunStart <= 5000) return;
    const uint32_t sinceOpen = now - mUrlOpenStartTick;
    if (sinceOpen > 8000 && !mActive) UrlOpenSucceeded(mPendingUrl);
    else if (sinceOpen > 12000 && mActive) UrlOpenFailed(mPendingUrl);
}

// --- product version ---

// The version compiled into this program; other files carry none we can read.
std::string KivoAppBase::GetProductVersion(const std::string& path) {
    if (path.empty() || path == Platform::GetExecutablePath()) return KIVO_PRODUCT_VERSION;
    return {};
}

// --- clipboard ---

void KivoAppBase::CopyTextToSystemClipboard(const std::string& text) {
    if (mPlayingDemo) return;
    Platform::SetClipboardText(text);
}

std::string KivoAppBase::GetSystemClipboardText() {
    std::string text;
    if (!mPlayingDemo) text = Platform::GetClipboardText();
    DemoSyncString(text);
    return text;
}

} // namespace Kivo
