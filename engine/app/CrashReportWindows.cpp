#include "engine/app/CrashReportWindows.h"

#include <algorithm>
#include <sstream>

#include "engine/app/CrashHandler.h"
#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Buffer.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SysFont.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {

// The game's window look drawn from colours alone: wood with a frame, a red title band, a
// cream sheet for the report and green buttons. The report comes after a crash, maybe one of
// the game's own pictures or fonts, so it needs no file to draw itself.
const Color kFace(139, 74, 38);        // the wood inside the frame
const Color kFrameEdge(94, 52, 25);    // the frame's dark edges
const Color kFrame(176, 106, 50);      // the frame
const Color kInk(248, 232, 196);       // cream writing on the wood
const Color kPaper(248, 232, 196);     // the report's and the details' sheet
const Color kPaperInk(74, 40, 20);
const Color kCaption(217, 67, 47);     // the title band
const Color kCaptionRim(244, 185, 58); // its gold edge
const Color kCaptionInk(255, 255, 255);
constexpr int kFrameWidth = 7; // two dark, four light, one dark
constexpr int kCaptionHeight = 24;
constexpr int kButtonY = 268;
constexpr int kButtonHeight = 24;
constexpr int kReportTextWidth = 384 - 8; // the report sheet less its inner margins
// The progress window's 240 x 64 client area, centred in the window.
constexpr int kProgressX = (CrashReportWindows::kWidth - 240) / 2;
constexpr int kProgressY = (CrashReportWindows::kHeight - 64) / 2;

constexpr const char* kHeadingText = "An unexpected error has occurred!";
constexpr const char* kPromptText = "Please help out by providing as much information as you can about this crash.";
constexpr const char* kConnectionError = "Failed to connect to server.";
constexpr const char* kWaitText = "Please Wait";

std::unique_ptr<ButtonWidget> MakeButton(int id, ButtonListener* listener, const char* label, Font* font, int x,
                                         int y, int width, int height) {
    auto button = std::make_unique<ButtonWidget>(id, listener);
    button->label = label;
    if (font) button->SetFont(font);
    // Green, as the game's worded buttons: labels white (gold under the pointer), a light
    // upper edge, a dark lower one and a shade inside it.
    static const int colours[6][3] = {{255, 255, 255}, {255, 226, 122}, {20, 70, 30},
                                      {120, 200, 110}, {34, 104, 44},  {46, 138, 58}};
    button->SetColorsRgb(colours, 6);
    button->Resize(x, y, width, height);
    return button;
}

// A report line cut into pieces that each fit the sheet's width, at a space where there is one,
// so that no detail runs past the sheet's edge; the pieces after the first are indented.
std::vector<std::string> FitLine(Font* font, const std::string& line, int width) {
    std::vector<std::string> pieces;
    std::string rest = line;
    for (;;) {
        const std::string lead = pieces.empty() ? "" : "  ";
        if (!font || width <= 0 || font->StringWidth(lead + rest) <= width) break;
        size_t fits = 1; // at least one character a piece, however narrow the sheet
        while (fits < rest.size() && font->StringWidth(lead + rest.substr(0, fits + 1)) <= width) ++fits;
        const size_t space = rest.rfind(' ', fits);
        const size_t cut = space != std::string::npos && space > 0 ? space : fits;
        pieces.push_back(lead + rest.substr(0, cut));
        const size_t next = rest.find_first_not_of(' ', cut);
        if (next == std::string::npos) return pieces;
        rest.erase(0, next);
    }
    pieces.push_back((pieces.empty() ? "" : "  ") + rest);
    return pieces;
}

} // namespace

// Read-only text on the face colour (the heading, the prompt, "Please Wait"),
// or the bare face behind a stage when it has no text.
class CrashReportWindows::TextPanel : public Widget {
public:
    TextPanel(Font* font, std::string text, bool framed = false, bool centred = false)
        : mFont(font), text(std::move(text)), framed(framed), centred(centred) {}
    void Draw(Graphics* g) override {
        g->SetColor(kFace);
        g->FillRect(0, 0, width, height);
        // The window's own frame, so that it reads as a window over whatever lies behind it.
        if (framed) {
            for (int i = 0; i < kFrameWidth; ++i) {
                g->SetColor(i < 2 || i == kFrameWidth - 1 ? kFrameEdge : kFrame);
                g->DrawRect(i, i, width - 1 - 2 * i, height - 1 - 2 * i);
            }
        }
        if (text.empty() || !mFont) return;
        g->SetFont(mFont);
        g->SetColor(kInk);
        if (!centred) {
            g->WriteWordWrapped(Rect(2, 2, width - 4, height - 4), text);
            return;
        }
        // A heading stands in the middle of its box, so the box reads as the window's heading
        // rather than as a line with an empty band under it.
        const int textHeight = g->GetWordWrappedHeight(width - 4, text);
        g->WriteWordWrapped(Rect(2, 2 + std::max(0, (height - 4 - textHeight) / 2), width - 4, height - 4), text, -1, 0);
    }
    void SetText(const std::string& newText) {
        text = newText;
        MarkDirty();
    }

    Font* mFont;
    std::string text;
    bool framed;
    bool centred;
};

// The window's title bar, drawn above its client area where the application's window leaves
// room (inside a game's window; the reporter's own window carries the title itself).
class CrashReportWindows::CaptionPanel : public Widget {
public:
    explicit CaptionPanel(Font* font) : mFont(font) {}
    void Draw(Graphics* g) override {
        g->SetColor(kCaption);
        g->FillRect(0, 0, width, height);
        g->SetColor(kFrameEdge);
        g->DrawRect(0, 0, width - 1, height - 1);
        g->SetColor(kCaptionRim);
        g->DrawRect(1, 1, width - 3, height - 3);
        if (!mFont) return;
        g->SetFont(mFont);
        g->SetColor(kCaptionInk);
        g->WriteString(text, width / 2, (height + mFont->GetAscent()) / 2 - 1, -1, 0);
    }
    void SetText(const std::string& newText) {
        text = newText;
        MarkDirty();
    }

    Font* mFont;
    std::string text;
};

CrashReportWindows::CrashReportWindows(KivoAppBase& app, Report report) : mApp(app), mReport(std::move(report)) {
    mHeadingFont = std::make_unique<SysFont>(&mApp, "Arial", 9, 0, true);
    mReportFont = std::make_unique<SysFont>(&mApp, "Courier New", 8);
    mTextFont = std::make_unique<SysFont>(&mApp, "Tahoma", 8);
    mWaitFont = std::make_unique<SysFont>(&mApp, "Tahoma", 10, 0, true);

    // Every stage is laid out in a 400 x 300 area, centred in the application's window
    // (which is exactly that size in the reporter).
    mOriginX = std::max(0, (mApp.mWidth - kWidth) / 2), mOriginY = std::max(0, (mApp.mHeight - kHeight) / 2);
    const int ox = mOriginX, oy = mOriginY;
    mBackground = std::make_unique<TextPanel>(nullptr, "", true);
    mBackground->Resize(ox, oy, kWidth, kHeight);
    if (oy >= kCaptionHeight) {
        mCaption = std::make_unique<CaptionPanel>(mWaitFont.get());
        mCaption->Resize(ox, oy - kCaptionHeight, kWidth, kCaptionHeight);
    }

    // The report: heading, the text line by line, and its buttons along the bottom.
    // The sheet shows the report's first lines; the heading says where the whole of it is.
    std::string heading = kHeadingText;
    if (!mReport.savedAs.empty())
        heading += "\n\nThe whole report below is saved as " + mReport.savedAs + " and copied to the clipboard.";
    mHeading = std::make_unique<TextPanel>(mHeadingFont.get(), heading, false, true);
    mHeading->Resize(ox + 8, oy + 8, 384, 84);
    mReportList = std::make_unique<ListWidget>(0, mReportFont.get(), nullptr);
    mReportList->Resize(ox + 8, oy + 92, 384, 168);
    // A cream sheet with dark writing and a dark edge, as the game's text boxes.
    mReportList->SetColor(0, kPaper), mReportList->SetColor(1, kFrameEdge), mReportList->SetColor(2, kPaperInk);
    std::istringstream lines(mReport.text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (const std::string& piece : FitLine(mReportFont.get(), line, kReportTextWidth)) mReportList->AddLine(piece, false);
    }
    const bool offered = !mReport.host.empty();
    const int count = offered ? 2 : 1;
    const int buttonWidth = (392 - 8 * count) / count;
    int x = ox + 8;
    if (offered) {
        mSend = MakeButton(kSendId, this, "Send Report", mHeadingFont.get(), x, oy + kButtonY, buttonWidth, kButtonHeight);
        mSend->SetDisabled(!mReport.fromApplication);
        x += buttonWidth + 8;
    }
    mClose = MakeButton(kCloseId, this, "Close Now", mHeadingFont.get(), x, oy + kButtonY, buttonWidth, kButtonHeight);

    // The details: the prompt, the player's text, "Continue" and "Abort".
    mPrompt = std::make_unique<TextPanel>(mHeadingFont.get(), kPromptText, false, true);
    mPrompt->Resize(ox + 8, oy + 8, 384, 84);
    mDetailsEdit = std::make_unique<EditWidget>(0, nullptr);
    mDetailsEdit->SetFont(mTextFont.get());
    mDetailsEdit->Resize(ox + 8, oy + 92, 384, 168);
    mDetailsEdit->SetColor(0, kPaper), mDetailsEdit->SetColor(1, kFrameEdge), mDetailsEdit->SetColor(2, kPaperInk);
    mDetailsEdit->SetColor(3, kFrame), mDetailsEdit->SetColor(4, kCaptionInk); // the selection
    mContinue = MakeButton(kContinueId, this, "Continue", mHeadingFont.get(), ox + 8, oy + kButtonY, 188, kButtonHeight);
    mContinue->SetDisabled(!mReport.fromApplication);
    mDetailsAbort =
        MakeButton(kDetailsAbortId, this, "Abort", mHeadingFont.get(), ox + 204, oy + kButtonY, 188, kButtonHeight);

    // The progress: "Please Wait" and "Abort".
    mWait = std::make_unique<TextPanel>(mWaitFont.get(), kWaitText);
    mWait->Resize(ox + kProgressX + 24, oy + kProgressY + 10, 224, 24);
    mProgressAbort = MakeButton(kProgressAbortId, this, "Abort", mTextFont.get(), ox + kProgressX + 72, oy + kProgressY + 36,
                                96, 22);

    ShowStage(Stage::Report);
}

CrashReportWindows::~CrashReportWindows() {
    mTransfer.Abort();
    if (mApp.GetDialog(kRetryDialogId)) mApp.KillDialog(kRetryDialogId, true, true);
    for (Widget* widget : mShown) mApp.mWidgetManager->RemoveWidget(widget);
}

const char* CrashReportWindows::Title() const {
    switch (mStage) {
    case Stage::Report: return "Fatal Error!";
    case Stage::Details: return "Error Details";
    case Stage::Progress: break;
    }
    return "Submitting Report";
}

void CrashReportWindows::ShowStage(Stage stage) {
    WidgetManager& manager = *mApp.mWidgetManager;
    for (Widget* widget : mShown) manager.RemoveWidget(widget);
    mShown = {mBackground.get()};
    if (mCaption) mShown.push_back(mCaption.get());
    switch (stage) {
    case Stage::Report:
        mShown.insert(mShown.end(), {mHeading.get(), mReportList.get(), mClose.get()});
        if (mSend) mShown.push_back(mSend.get());
        break;
    case Stage::Details:
        mShown.insert(mShown.end(), {mPrompt.get(), mDetailsEdit.get(), mContinue.get(), mDetailsAbort.get()});
        break;
    case Stage::Progress: mShown.insert(mShown.end(), {mWait.get(), mProgressAbort.get()}); break;
    }
    for (Widget* widget : mShown) manager.AddWidget(widget);
    if (stage == Stage::Details) manager.SetFocus(mDetailsEdit.get());
    mBackground->MarkDirty();
    mStage = stage;
    if (mCaption) mCaption->SetText(Title());
}

void CrashReportWindows::CloseRequested() {
    if (mStage == Stage::Progress) mTransfer.Abort();
    else mExit = true;
}

std::string CrashReportWindows::ProgressText(int seconds) {
    std::string text = kWaitText;
    for (int i = 0; i < seconds % 10; ++i) text += " .";
    return text;
}

const std::string& CrashReportWindows::ShownProgressText() const { return mWait->text; }

const std::string& CrashReportWindows::HeadingText() const { return mHeading->text; }

void CrashReportWindows::Submit() {
    std::string attachment;
    const bool attach = !mReport.attachmentPath.empty();
    if (attach) {
        Buffer buffer;
        if (mApp.ReadBufferFromFile(mReport.attachmentPath, &buffer, true))
            attachment.assign(reinterpret_cast<const char*>(buffer.GetDataPtr()), size_t(buffer.GetDataLen()));
    }
    std::map<std::string, std::string> fields;
    mApp.AddCrashReportFields(fields);
    const std::string request =
        CrashHandler::BuildReportRequest(mReport.host, fields, mReport.productName, mReport.productVersion,
                                         mDetailsEdit->text, mReport.title, mReport.text, attach ? &attachment : nullptr);
    CrashHandler::SubmitReport(mTransfer, mReport.host, request);
}

void CrashReportWindows::AskRetry() {
    mAsking = true;
    auto dialog = std::make_unique<Dialog>(nullptr, nullptr, kRetryDialogId, true, "Connection Failed",
                                           kConnectionError, "", 1);
    dialog->dialogListener = this;
    dialog->yesButton->label = "Retry";
    dialog->noButton->label = "Cancel";
    dialog->Resize(mOriginX + kWidth / 2 - 150, mOriginY + kHeight / 2 - 70, 300, 140);
    mApp.AddDialog(kRetryDialogId, std::move(dialog));
}

void CrashReportWindows::Tick(uint32_t nowMs) {
    if (mStage != Stage::Progress || mAsking || mExit) return;
    if (!mTimersStarted) {
        mTimersStarted = true;
        mLastPoll = mLastSecond = nowMs;
        return;
    }
    if (nowMs - mLastSecond >= 1000) {
        mLastSecond += 1000;
        mWait->SetText(ProgressText(++mProgressCount));
    }
    if (nowMs - mLastPoll < 20) return;
    mLastPoll = nowMs;
    switch (mTransfer.PollResult()) {
    case HTTPResult::Idle:
    case HTTPResult::InProgress: break;
    case HTTPResult::Done:
    case HTTPResult::Aborted: mExit = true; break;
    default:
        mTransfer.Reset();
        AskRetry();
        break;
    }
}

void CrashReportWindows::ButtonDepress(int id) {
    switch (id) {
    case kSendId: ShowStage(Stage::Details); break;
    case kContinueId:
        ShowStage(Stage::Progress);
        Submit();
        break;
    case kProgressAbortId: mTransfer.Abort(); break;
    case kCloseId:
    case kDetailsAbortId: mExit = true; break;
    default: break;
    }
}

void CrashReportWindows::DialogButtonReleased(int dialogId, int buttonId) {
    if (dialogId != kRetryDialogId) return;
    mApp.KillDialog(kRetryDialogId); // deferred: the dialog lives to the end of the step
    mAsking = false;
    if (buttonId == Dialog::kYesButtonId) Submit();
    else mExit = true;
}

} // namespace Kivo
