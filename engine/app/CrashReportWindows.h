#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/http/HTTPTransfer.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/DialogListener.h"

namespace Kivo {

class ButtonWidget;
class EditWidget;
class Font;
class KivoAppBase;
class ListWidget;
class ScrollBarWidget;
class Widget;

// The crash reporter's windows, built from the engine's widgets in the
// reporter's one window: the report with "Close Now" (and "Send Report" when
// a report host is set), the details the player types before an upload, and
// the "Please Wait" progress of the upload with its retry question.
class CrashReportWindows final : public ButtonListener, public DialogListener {
public:
    enum class Stage { Report, Details, Progress };

    static constexpr int kSendId = 1;
    static constexpr int kCloseId = 2;
    static constexpr int kContinueId = 3;
    static constexpr int kDetailsAbortId = 4;
    static constexpr int kProgressAbortId = 5;
    static constexpr int kRetryDialogId = 0x0C4A0001;
    static constexpr int kWidth = 400; // the client area every stage is laid out in
    static constexpr int kHeight = 300;

    struct Report {
        std::string title; // "Exception at SSSS:OOOOOOOO"
        std::string text;
        std::string host; // empty: no upload is offered
        std::string productName;
        std::string productVersion;
        std::string attachmentPath; // empty: nothing is attached
        bool fromApplication = true;  // false: the crashed process had no application, and no upload can start
        std::string savedAs; // the report's file name; empty when it was not written to a file
    };

    CrashReportWindows(KivoAppBase& app, Report report);
    ~CrashReportWindows();
    CrashReportWindows(const CrashReportWindows&) = delete;
    CrashReportWindows& operator=(const CrashReportWindows&) = delete;

    // The window's title for the stage shown.
    const char* Title() const;
    Stage GetStage() const { return mStage; }
    // Set when the windows are done and the reporter may end.
    bool ExitRequested() const { return mExit; }
    // The player closed the window: ends the report, or aborts a running upload.
    void CloseRequested();
    // Runs the progress timers: the transfer is polled every 20 ms, the dots move every second.
    void Tick(uint32_t nowMs);

    // "Please Wait" and one " ." for each second, ten seconds a round.
    static std::string ProgressText(int seconds);

    ButtonWidget* sendButton() const { return mSend.get(); }
    ButtonWidget* closeButton() const { return mClose.get(); }
    ButtonWidget* continueButton() const { return mContinue.get(); }
    ButtonWidget* detailsAbortButton() const { return mDetailsAbort.get(); }
    ButtonWidget* progressAbortButton() const { return mProgressAbort.get(); }
    EditWidget& detailsEdit() const { return *mDetailsEdit; }
    ListWidget& reportList() const { return *mReportList; }
    ScrollBarWidget& reportBar() const { return *mReportBar; }
    // The report is longer than its sheet shows: the sheet has its scroll bar.
    bool ReportScrolls() const;
    const std::string& HeadingText() const;
    const std::string& ShownProgressText() const;
    HTTPTransfer& transfer() { return mTransfer; }

    void ButtonDepress(int id) override;
    void DialogButtonReleased(int dialogId, int buttonId) override;

private:
    class TextPanel;
    class CaptionPanel;
    void ShowStage(Stage stage);
    int mOriginX = 0, mOriginY = 0; // the laid-out area's corner in the application's window
    void Submit();
    void AskRetry();

    KivoAppBase& mApp;
    Report mReport;
    Stage mStage = Stage::Report;
    bool mExit = false;
    bool mAsking = false; // the retry question is up: the timers wait for its answer
    int mProgressCount = 0;
    uint32_t mLastPoll = 0;
    uint32_t mLastSecond = 0;
    bool mTimersStarted = false;
    HTTPTransfer mTransfer;

    std::unique_ptr<Font> mHeadingFont; // Arial 9 bold
    std::unique_ptr<Font> mReportFont;  // Courier New 8
    std::unique_ptr<Font> mTextFont;    // Tahoma 8
    std::unique_ptr<Font> mWaitFont;    // Tahoma 10 bold
    std::unique_ptr<TextPanel> mBackground;
    std::unique_ptr<CaptionPanel> mCaption; // only where the window has room above the client area
    std::unique_ptr<TextPanel> mHeading;
    std::unique_ptr<ListWidget> mReportList;
    std::unique_ptr<ScrollBarWidget> mReportBar;
    std::unique_ptr<ButtonWidget> mSend;
    std::unique_ptr<ButtonWidget> mClose;
    std::unique_ptr<TextPanel> mPrompt;
    std::unique_ptr<EditWidget> mDetailsEdit;
    std::unique_ptr<ButtonWidget> mContinue;
    std::unique_ptr<ButtonWidget> mDetailsAbort;
    std::unique_ptr<TextPanel> mWait;
    std::unique_ptr<ButtonWidget> mProgressAbort;
    std::vector<Widget*> mShown;
};

} // namespace Kivo
