#include "engine/app/CrashReportWindows.h"

#include <algorithm>
#include <cmath>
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
#include "engine/widgets/ScrollBarWidget.h"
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
const Color kCaption(217, 67, 47);     // the title band, at its middle
const Color kCaptionLight(236, 98, 74); // its lit top
const Color kCaptionDeep(184, 46, 34);  // its foot
const Color kCaptionGlint(250, 150, 124);
const Color kCaptionDrop(120, 28, 20);  // under the title
const Color kCaptionRim(244, 185, 58); // its gold edge
const Color kCaptionInk(255, 255, 255);
constexpr int kFrameWidth = 7; // two dark, four light, one dark
constexpr int kCaptionHeight = 24;
constexpr int kVeilAlpha = 115; // the screen behind the window, dimmed as under the game's windows
constexpr int kShadow = 5;      // the shadow's reach below and right of the window
// Everything stands kMargin inside the frame, as in the game's windows: the heading, the sheet
// and the buttons share the column kInside .. kWidth - kInside, and the buttons' row ends
// kMargin above the frame's foot.
constexpr int kMargin = 12;
constexpr int kInside = kFrameWidth + kMargin;
constexpr int kColumnWidth = CrashReportWindows::kWidth - 2 * kInside;
constexpr int kGap = 8; // between the sheet and the buttons, and between two buttons
constexpr int kButtonHeight = 24;
constexpr int kButtonY = CrashReportWindows::kHeight - kInside - kButtonHeight;
constexpr int kSheetY = 92; // the report sheet and the details' field, below the heading
constexpr int kSheetWidth = kColumnWidth;
constexpr int kSheetHeight = kButtonY - kGap - kSheetY; // at most: the report's sheet keeps whole lines
constexpr int kHalfWidth = (kColumnWidth - kGap) / 2; // one of two buttons sharing the row
constexpr int kBarWidth = 14;
constexpr int kReportTextWidth = kSheetWidth - 8 - kBarWidth; // the sheet less its margins and its scroll bar
// The progress window's 240 x 64 client area, centred in the window.
constexpr int kProgressX = (CrashReportWindows::kWidth - 240) / 2;
constexpr int kProgressY = (CrashReportWindows::kHeight - 64) / 2;

constexpr const char* kHeadingText = "An unexpected error has occurred!";
constexpr const char* kPromptText = "Please help out by providing as much information as you can about this crash.";
constexpr const char* kConnectionError = "Failed to connect to server.";
constexpr const char* kWaitText = "Please Wait";

// The channel t of the way from a to b (0..256), for the bands' and buttons' shading.
Color Mix(const Color& a, const Color& b, int t) {
    const auto channel = [t](int from, int to) { return from + (to - from) * t / 256; };
    return Color(channel(a.mRed, b.mRed), channel(a.mGreen, b.mGreen), channel(a.mBlue, b.mBlue));
}

// Rows from top to bottom shaded from one colour to another, inside the rectangle.
void FillShaded(Graphics* g, int x, int y, int width, int height, const Color& top, const Color& bottom) {
    for (int row = 0; row < height; ++row) {
        g->SetColor(Mix(top, bottom, height > 1 ? row * 256 / (height - 1) : 0));
        g->FillRect(x, y + row, width, 1);
    }
}

// A rounded outline: the rectangle's edge less its four corner pixels.
void DrawRoundedEdge(Graphics* g, int x, int y, int width, int height) {
    g->FillRect(x + 1, y, width - 2, 1);
    g->FillRect(x + 1, y + height - 1, width - 2, 1);
    g->FillRect(x, y + 1, 1, height - 2);
    g->FillRect(x + width - 1, y + 1, 1, height - 2);
}

// The game's worded button drawn from colours: rounded, green shaded from a light top to a
// darker foot, a light upper inner edge and a dark lower one; lighter under the pointer,
// darker and 1 px lower while pressed, grey when it cannot be used.
class ShadedButton : public ButtonWidget {
public:
    using ButtonWidget::ButtonWidget;
    void Draw(Graphics* g) override {
        const bool pressed = IsButtonDown();
        Color top(112, 196, 100), bottom(36, 116, 48), edge(20, 70, 30), light(176, 232, 160), ink(255, 255, 255);
        if (disabled) {
            top = Color(168, 160, 150), bottom = Color(120, 112, 104), edge = Color(84, 76, 70), light = Color(200, 194, 186);
            ink = Color(226, 220, 212);
        } else if (pressed) {
            top = Color(40, 124, 52), bottom = Color(28, 92, 38), light = Color(60, 140, 70), ink = Color(255, 226, 122);
        } else if (isOver) {
            top = Color(140, 220, 124), bottom = Color(48, 140, 60), light = Color(210, 248, 190), ink = Color(255, 226, 122);
        }
        FillShaded(g, 1, 1, width - 2, height - 2, top, bottom);
        g->SetColor(light); // the light from the upper left
        g->FillRect(2, 1, width - 4, 1);
        g->FillRect(1, 2, 1, height / 2);
        g->SetColor(Mix(light, top, 128));
        g->FillRect(2, 2, width - 4, 1);
        g->SetColor(Mix(bottom, edge, 128)); // the foot's shade
        g->FillRect(2, height - 2, width - 4, 1);
        g->SetColor(edge);
        DrawRoundedEdge(g, 0, 0, width, height);
        if (!font || label.empty()) return;
        g->SetFont(font.get());
        const int labelX = (width - font->StringWidth(label)) / 2 + (pressed ? 1 : 0);
        const int labelY = (height + font->GetAscent()) / 2 - 1 + (pressed ? 1 : 0);
        g->SetColor(Mix(bottom, edge, 160)); // a dark drop under the label
        g->DrawString(label, labelX + 1, labelY + 1);
        g->SetColor(ink);
        g->DrawString(label, labelX, labelY);
    }
};

std::unique_ptr<ButtonWidget> MakeButton(int id, ButtonListener* listener, const char* label, Font* font, int x,
                                         int y, int width, int height) {
    auto button = std::make_unique<ShadedButton>(id, listener);
    button->label = label;
    if (font) button->SetFont(font);
    button->Resize(x, y, width, height);
    return button;
}

// The report sheet's scroll bar: a track with a bevelled thumb as long as the shown part of
// the report; a click above or below the thumb moves a page, the thumb can be dragged, and
// the wheel moves five lines.
class ReportScrollBar : public ScrollBarWidget {
public:
    static constexpr int kInset = 2;
    static constexpr int kMinThumb = 16;

    explicit ReportScrollBar(ScrollListener* listener) : mListener(listener) { wantsFocus = true; }
    void SetMaxValue(double maxValue) override {
        mMax = maxValue;
        SetValue(mValue);
    }
    void SetPageSize(double pageSize) override {
        mPage = pageSize;
        SetValue(mValue);
    }
    void SetValue(double value) override {
        value = std::clamp(std::round(value), 0.0, Top());
        if (value == mValue) return;
        mValue = value;
        if (mListener) mListener->ScrollPositionChanged(0, mValue);
        MarkDirty();
    }
    double GetValue() override { return mValue; }
    Rect Thumb() const {
        const int track = height - 2 * kInset;
        const int length = mMax > 0 ? std::max(kMinThumb, int(track * std::min(1.0, mPage / mMax))) : track;
        const int y = kInset + (Top() > 0 ? int((track - length) * mValue / Top() + 0.5) : 0);
        return Rect(kInset, y, width - 2 * kInset, std::min(length, track));
    }
    void Draw(Graphics* g) override {
        g->SetColor(kTrack);
        g->FillRect(0, 0, width, height);
        g->SetColor(kFrameEdge);
        g->DrawRect(0, 0, width - 1, height - 1);
        const Rect thumb = Thumb();
        FillShaded(g, thumb.mX, thumb.mY, thumb.mWidth, thumb.mHeight, kThumbTop, kFrame);
        g->SetColor(kThumbLight);
        g->FillRect(thumb.mX + 1, thumb.mY + 1, thumb.mWidth - 2, 1);
        g->SetColor(kFrameEdge);
        DrawRoundedEdge(g, thumb.mX, thumb.mY, thumb.mWidth, thumb.mHeight);
        for (int grip = -3; grip <= 3; grip += 3) { // three ridges to take hold of
            g->SetColor(kFrameEdge);
            g->FillRect(thumb.mX + 3, thumb.mY + thumb.mHeight / 2 + grip, thumb.mWidth - 6, 1);
        }
    }
    void MouseDownButton(int, int mouseY, int button, int) override {
        if (button != 0) return;
        const Rect thumb = Thumb();
        if (mouseY < thumb.mY) SetValue(mValue - mPage);
        else if (mouseY >= thumb.mY + thumb.mHeight) SetValue(mValue + mPage);
        else mDragOffset = mouseY - thumb.mY, mDragging = true;
    }
    void MouseDrag(int, int mouseY) override {
        const int room = height - 2 * kInset - Thumb().mHeight;
        if (mDragging && room > 0) SetValue(double(mouseY - mDragOffset - kInset) * Top() / room);
    }
    void MouseUpButton(int, int, int, int) override { mDragging = false; }
    void MouseWheel(int delta) override {
        if (delta != 0) SetValue(mValue + (delta > 0 ? -5 : 5));
    }

private:
    static inline const Color kTrack{222, 200, 160};
    static inline const Color kThumbTop{214, 146, 84};
    static inline const Color kThumbLight{236, 184, 120};
    double Top() const { return std::max(0.0, mMax - mPage); }
    ScrollListener* mListener;
    double mMax = 0, mPage = 0, mValue = 0;
    int mDragOffset = 0;
    bool mDragging = false;
};

// A report line cut into pieces that each fit the sheet's width, at a space where there is one,
// else after punctuation, else mid-word, so that no detail runs past the sheet's edge; the
// pieces after the first are indented.
std::vector<std::string> FitLine(Font* font, const std::string& line, int width) {
    std::vector<std::string> pieces;
    std::string rest = line;
    for (;;) {
        const std::string lead = pieces.empty() ? "" : "  ";
        if (!font || width <= 0 || font->StringWidth(lead + rest) <= width) break;
        size_t fits = 1; // at least one character a piece, however narrow the sheet
        while (fits < rest.size() && font->StringWidth(lead + rest.substr(0, fits + 1)) <= width) ++fits;
        size_t cut = rest.rfind(' ', fits);
        if (cut == std::string::npos || cut == 0) {
            // No space: after the last run of punctuation that fits, so a name such as
            // "(anonymous namespace)::Draw" parts after "::" rather than mid-word.
            static const std::string kPunctuation = ":;,.()[]{}<>&*/\\|=+-#";
            cut = fits;
            for (size_t at = fits; at > 0; --at)
                if (kPunctuation.find(rest[at - 1]) != std::string::npos && kPunctuation.find(rest[at]) == std::string::npos) {
                    cut = at;
                    break;
                }
        }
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
    // The window's face over a larger screen dims that screen and casts a soft shadow on it
    // (the title bar, aboveHeight high, included), so the window reads as standing over it.
    void StandOver(int screenWidth, int screenHeight, int aboveHeight) {
        veilWidth = screenWidth, veilHeight = screenHeight, above = aboveHeight;
        clip = false;
        hasAlpha = true; // redrawn, it has what lies under it redrawn first
    }
    void Draw(Graphics* g) override {
        if (veilWidth > 0) {
            Graphics screen(*g);
            screen.Translate(-x, -y);
            screen.SetColor(Color(0, 0, 0, kVeilAlpha));
            screen.FillRect(0, 0, veilWidth, veilHeight);
            for (int step = 1; step <= kShadow; ++step) {
                g->SetColor(Color(0, 0, 0, 28));
                g->FillRect(step, step - above, width, height + above);
            }
        }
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
    int veilWidth = 0, veilHeight = 0, above = 0;
};

// The window's title bar, drawn above its client area where the application's window leaves
// room (inside a game's window; the reporter's own window carries the title itself).
class CrashReportWindows::CaptionPanel : public Widget {
public:
    explicit CaptionPanel(Font* font) : mFont(font) {}
    void Draw(Graphics* g) override {
        // Red shaded from a lit top to a deeper foot, a glint along the top, the gold rim
        // inside the dark edge, and the title with a dark drop under it.
        FillShaded(g, 2, 2, width - 4, height - 4, kCaptionLight, kCaptionDeep);
        g->SetColor(kCaptionGlint);
        g->FillRect(3, 2, width - 6, 1);
        g->SetColor(kFrameEdge);
        g->DrawRect(0, 0, width - 1, height - 1);
        g->SetColor(kCaptionRim);
        g->DrawRect(1, 1, width - 3, height - 3);
        if (!mFont) return;
        g->SetFont(mFont);
        const int baseline = (height + mFont->GetAscent()) / 2 - 1;
        g->SetColor(kCaptionDrop);
        g->WriteString(text, width / 2 + 1, baseline + 1, -1, 0);
        g->SetColor(kCaptionInk);
        g->WriteString(text, width / 2, baseline, -1, 0);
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
    // (which is exactly that size in the reporter). Where the window has room for a title bar
    // above that area, the two together stand over the dimmed screen a little above its middle,
    // as dialogs do (two fifths of the free height above them, three below), which keeps them
    // clear of the buttons a game lays along the foot of its screen.
    const bool captioned = mApp.mHeight >= kHeight + kCaptionHeight;
    mOriginX = std::max(0, (mApp.mWidth - kWidth) / 2);
    mOriginY = captioned ? (mApp.mHeight - kHeight - kCaptionHeight) * 2 / 5 + kCaptionHeight
                         : std::max(0, (mApp.mHeight - kHeight) / 2);
    const int ox = mOriginX, oy = mOriginY;
    mBackground = std::make_unique<TextPanel>(nullptr, "", true);
    mBackground->Resize(ox, oy, kWidth, kHeight);
    if (captioned) {
        mCaption = std::make_unique<CaptionPanel>(mWaitFont.get());
        mCaption->Resize(ox, oy - kCaptionHeight, kWidth, kCaptionHeight);
    }
    if (mApp.mWidth > kWidth || mApp.mHeight > kHeight)
        mBackground->StandOver(mApp.mWidth, mApp.mHeight, captioned ? kCaptionHeight : 0);

    // The report: heading, the text line by line, and its buttons along the bottom.
    // The sheet shows the report's first lines; the heading says where the whole of it is.
    std::string heading = kHeadingText;
    if (!mReport.savedAs.empty())
        heading += "\n\nThe whole report below is saved as " + mReport.savedAs + " and copied to the clipboard.";
    mHeading = std::make_unique<TextPanel>(mHeadingFont.get(), heading, false, true);
    mHeading->Resize(ox + kInside, oy + kInside, kColumnWidth, kSheetY - kInside);
    // The sheet holds whole lines only, as many as its height takes, and scrolls through the rest.
    mReportList = std::make_unique<ListWidget>(0, mReportFont.get(), nullptr);
    mReportBar = std::make_unique<ReportScrollBar>(mReportList.get());
    mReportList->scrollBar = mReportBar.get();
    mReportList->wantsFocus = true; // the wheel goes to the focused control
    mReportList->handCursorOnHilite = false;
    const int lineHeight = mReportList->GetLineHeight();
    const int sheetHeight = lineHeight > 0 ? std::max(1, (kSheetHeight - 8) / lineHeight) * lineHeight + 8 : kSheetHeight;
    // A cream sheet with dark writing and a dark edge, as the game's text boxes; the line
    // under the pointer keeps its ink, as nothing on the sheet is to be picked.
    mReportList->SetColor(0, kPaper), mReportList->SetColor(1, kFrameEdge), mReportList->SetColor(2, kPaperInk);
    mReportList->SetColor(3, kPaperInk);
    mReportList->Resize(ox + kInside, oy + kSheetY, kSheetWidth, sheetHeight);
    std::istringstream lines(mReport.text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (const std::string& piece : FitLine(mReportFont.get(), line, kReportTextWidth)) mReportList->AddLine(piece, false);
    }
    if (ReportScrolls()) {
        // The bar stands inside the sheet's right edge, sharing the sheet's outline.
        mReportList->Resize(ox + kInside, oy + kSheetY, kSheetWidth - kBarWidth + 1, sheetHeight);
        mReportBar->Resize(ox + kInside + kSheetWidth - kBarWidth, oy + kSheetY, kBarWidth, sheetHeight);
    }
    const bool offered = !mReport.host.empty();
    const int buttonWidth = offered ? kHalfWidth : kColumnWidth;
    int x = ox + kInside;
    if (offered) {
        mSend = MakeButton(kSendId, this, "Send Report", mHeadingFont.get(), x, oy + kButtonY, buttonWidth, kButtonHeight);
        mSend->SetDisabled(!mReport.fromApplication);
        x += buttonWidth + kGap;
    }
    mClose = MakeButton(kCloseId, this, "Close Now", mHeadingFont.get(), x, oy + kButtonY, buttonWidth, kButtonHeight);

    // The details: the prompt, the player's text, "Continue" and "Abort".
    mPrompt = std::make_unique<TextPanel>(mHeadingFont.get(), kPromptText, false, true);
    mPrompt->Resize(ox + kInside, oy + kInside, kColumnWidth, kSheetY - kInside);
    mDetailsEdit = std::make_unique<EditWidget>(0, nullptr);
    mDetailsEdit->SetFont(mTextFont.get());
    mDetailsEdit->Resize(ox + kInside, oy + kSheetY, kSheetWidth, kSheetHeight);
    mDetailsEdit->lineTop = 4; // a sheet to write on: the line starts at its top
    mDetailsEdit->SetColor(0, kPaper), mDetailsEdit->SetColor(1, kFrameEdge), mDetailsEdit->SetColor(2, kPaperInk);
    mDetailsEdit->SetColor(3, kFrame), mDetailsEdit->SetColor(4, kCaptionInk); // the selection
    mContinue = MakeButton(kContinueId, this, "Continue", mHeadingFont.get(), ox + kInside, oy + kButtonY, kHalfWidth, kButtonHeight);
    mContinue->SetDisabled(!mReport.fromApplication);
    mDetailsAbort =
        MakeButton(kDetailsAbortId, this, "Abort", mHeadingFont.get(), ox + kWidth - kInside - kHalfWidth, oy + kButtonY,
                   kHalfWidth, kButtonHeight);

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
        mShown.insert(mShown.end(), {mHeading.get(), mReportList.get()});
        if (ReportScrolls()) mShown.push_back(mReportBar.get());
        mShown.push_back(mClose.get());
        if (mSend) mShown.push_back(mSend.get());
        break;
    case Stage::Details:
        mShown.insert(mShown.end(), {mPrompt.get(), mDetailsEdit.get(), mContinue.get(), mDetailsAbort.get()});
        break;
    case Stage::Progress: mShown.insert(mShown.end(), {mWait.get(), mProgressAbort.get()}); break;
    }
    for (Widget* widget : mShown) manager.AddWidget(widget);
    if (stage == Stage::Details) manager.SetFocus(mDetailsEdit.get());
    if (stage == Stage::Report) manager.SetFocus(mReportList.get());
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

bool CrashReportWindows::ReportScrolls() const { return double(mReportList->lines.size()) > mReportList->pageSize; }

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
