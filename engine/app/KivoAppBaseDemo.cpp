// Demo recording and playback: the whole run's input, random seed and
// answers from the outside world, replayed update by update.

#include <algorithm>
#include <cmath>

#include "engine/app/DemoJumpDialog.h"
#include "engine/app/DemoMarkerDialog.h"
#include "engine/app/DemoFile.h"
#include "engine/app/DemoHTTPHooks.h"
#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Buffer.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/WindowMessages.h"
#include "engine/sound/SoundManager.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

using namespace Platform;

namespace {

// The click count a button message carries, 0 for other messages.
int ClickCountOf(uint32_t message, bool* down) {
    *down = true;
    switch (message) {
    case WM_LBUTTONDOWN: return 1;
    case WM_LBUTTONDBLCLK: return 2;
    case WM_RBUTTONDOWN: return -1;
    case WM_RBUTTONDBLCLK: return -2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return 3;
    default: break;
    }
    *down = false;
    switch (message) {
    case WM_LBUTTONUP: return 1;
    case WM_RBUTTONUP: return -1;
    case WM_MBUTTONUP: return 3;
    default: return 0;
    }
}

// The demo's events by name, for a replay that has to stop.
std::string DemoEventName(bool compact, int type) {
    if (compact) return type == DemoEvent::CompactMouseMove ? "mouse move" : "mouse button";
    switch (type) {
    case DemoEvent::MouseMove: return "mouse move";
    case DemoEvent::Active: return "activation";
    case DemoEvent::Minimized: return "minimizing";
    case DemoEvent::KeyDown: return "key press";
    case DemoEvent::KeyUp: return "key release";
    case DemoEvent::Char: return "character";
    case DemoEvent::Close: return "close";
    case DemoEvent::MouseEnter: return "mouse entry";
    case DemoEvent::MouseExit: return "mouse exit";
    case DemoEvent::LoadingEnd: return "loading end";
    case DemoEvent::RegistryRead: return "settings read";
    case DemoEvent::RegistryWrite: return "settings write";
    case DemoEvent::FileRead: return "file read";
    case DemoEvent::HTTPResult: return "HTTP result";
    case DemoEvent::SyncBuffer: return "synchronised value";
    case DemoEvent::MouseWheel: return "mouse wheel";
    case DemoEvent::DisplayInit: return "display start";
    case DemoEvent::Filler: return "filler";
    default: return "event " + std::to_string(type);
    }
}

// The program's own calls to the outside world: a replay answers them from the
// stream when the program makes them, never as input.
bool IsAnswerEvent(int type) {
    return type == DemoEvent::RegistryRead || type == DemoEvent::RegistryWrite || type == DemoEvent::FileRead ||
           type == DemoEvent::SyncBuffer;
}

bool IsMouseMessage(uint32_t message) {
    return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

} // namespace

bool KivoAppBase::ReadDemoFile(std::string& error) {
    DemoFile file;
    if (!file.Load(mDemoFileName, mProductVersion, error)) return false;
    mRandSeed = file.seed;
    SeedRandom(mRandSeed);
    mDemoMarkerList = file.markers;
    mDemoLength = file.demoEnd;
    mDemoReader.SetEvents(file.events);
    return true;
}

void KivoAppBase::WriteDemoFile() {
    if (!mRecordingDemo) return;
    // A last event at the final update lets a replay run to the recorded end.
    DemoWriter stream = mDemoWriter;
    if (mUpdateCount > stream.lastEventUpdate) stream.RecordSimple(mUpdateCount, DemoEvent::Filler);
    DemoFile file;
    file.seed = mRandSeed;
    file.productVersion = mProductVersion;
    file.markers = mDemoMarkerList;
    file.demoEnd = mUpdateCount;
    const uint8_t* bytes = stream.stream.GetDataPtr();
    file.events.assign(bytes, bytes + stream.stream.GetDataLen());
    file.Save(mDemoFileName); // a file that cannot be written is silently lost
}

void KivoAppBase::StartDemo() {
    if (mPlayingDemo) {
        std::string error;
        if (!ReadDemoFile(error)) {
            mPlayingDemo = false;
            ShowPopup(error);
            ExitApp(1);
        }
    }
    if (mPlayingDemo || mRecordingDemo) {
        mDemoHTTPHooks = std::make_shared<DemoHTTPHooks>(*this);
        SetHTTPDemoHooks(mDemoHTTPHooks.get());
    }
}

void KivoAppBase::EndDemo() {
    WriteDemoFile();
    if (mDemoHTTPHooks) SetHTTPDemoHooks(nullptr);
    mDemoHTTPHooks.reset();
}

bool KivoAppBase::DemoFastForward() {
    if (!mPlayingDemo || !(mUpdateCount < mFastForwardToUpdateNum || mFastForwardToEnd)) return false;
    if (!mFastForwardMuted && !mFastForwardStep) {
        Mute(true);
        mFastForwardMuted = true;
    }
    const uint32_t start = Platform::GetMilliseconds();
    bool ran = false;
    while (!mShutdown && (mUpdateCount < mFastForwardToUpdateNum || mFastForwardToEnd)) {
        PlayDemoEvents();
        if (!DoUpdateFrames()) break;
        ran = true;
        ProcessDeferredDeletes();
        if (mFastForwardStep || Platform::GetMilliseconds() - start >= 1000) break;
    }
    mFastForwardStep = false;
    DrawDirtyStuff();
    const bool reached = !(mUpdateCount < mFastForwardToUpdateNum || mFastForwardToEnd);
    if ((reached || !ran) && mFastForwardMuted) {
        if (mSoundManager) mSoundManager->StopAllSounds();
        Unmute(true);
        mFastForwardMuted = false;
    }
    if (!ran) {
        // The stream has ended or waits: fast-forward has nothing more to do.
        mFastForwardToUpdateNum = 0;
        mFastForwardToEnd = false;
    }
    ResetFrameClock();
    return true;
}

void KivoAppBase::DemoDisplayInit() {
    if (mRecordingDemo) {
        mDemoWriter.RecordDisplayInit(mUpdateCount, mIsWindowed, mRefreshRate);
    } else if (mPlayingDemo && mDemoReader.ReadHeader() && !mDemoReader.compact &&
               mDemoReader.type == DemoEvent::DisplayInit) {
        mDemoReader.Consume();
        mIsWindowed = mDemoReader.ReadBits(8) != 0;
        mRefreshRate = mDemoReader.ReadBits(8);
    }
}

void KivoAppBase::DemoPrepareMessage(WindowMessage& message) {
    if (IsMouseMessage(message.message)) {
        // From here on a mouse message carries the screen's point, not the window's: a
        // demo holds the point the program saw, which a replay in any window mode (a
        // replay always runs in a window) sees again. Clamped as the demo stores it.
        int x = SignedLowWord(message.lParam);
        int y = SignedHighWord(message.lParam);
        if (mWidgetManager) mWidgetManager->RemapMouse(x, y);
        const int width = std::max(mWidth, mScreenRect.mX + mScreenRect.mWidth);
        const int height = std::max(mHeight, mScreenRect.mY + mScreenRect.mHeight);
        ClampDemoMousePosition(x, y, width, height);
        message.lParam = MakeLParam(x, y);
    }
    if (!mRecordingDemo || mShutdown) return;

    const int update = mUpdateCount;
    bool down = false;
    const int clickCount = ClickCountOf(message.message, &down);
    switch (message.message) {
    case WM_MOUSEMOVE:
        mDemoWriter.RecordMousePosition(update, SignedLowWord(message.lParam), SignedHighWord(message.lParam));
        break;
    case WM_MOUSEWHEEL: mDemoWriter.RecordWheel(update, SignedHighWord(intptr_t(message.wParam))); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: mDemoWriter.RecordKey(update, true, int(message.wParam)); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: mDemoWriter.RecordKey(update, false, int(message.wParam)); break;
    case WM_CHAR: mDemoWriter.RecordChar(update, int(message.wParam)); break;
    case WM_CLOSE: mDemoWriter.RecordSimple(update, DemoEvent::Close); break;
    case WM_ACTIVATEAPP: mDemoWriter.RecordActive(update, message.wParam != 0); break;
    case WM_SIZE: mDemoWriter.RecordMinimized(update, message.wParam == SIZE_MINIMIZED); break;
    default:
        if (clickCount != 0) {
            mDemoWriter.RecordMousePosition(update, SignedLowWord(message.lParam), SignedHighWord(message.lParam));
            mDemoWriter.RecordMouseButton(update, down, clickCount);
        }
        break;
    }
}

void KivoAppBase::DemoRecordSimpleEvent(int type) {
    if (mRecordingDemo && !mShutdown) mDemoWriter.RecordSimple(mUpdateCount, type);
}

bool KivoAppBase::DemoDialogOpen() {
    return GetDialog(DemoJumpDialog::kDialogId) || GetDialog(DemoMarkerDialog::kDialogId);
}

bool KivoAppBase::DemoUpdateAllowed() {
    if (!mPlayingDemo) return true;
    if (DemoDialogOpen()) return false; // the replay waits while the player answers a dialog
    const bool fastForward = mUpdateCount < mFastForwardToUpdateNum || mFastForwardToEnd;
    if ((mDemoPaused || mSpeedFactor <= 0) && !fastForward) return false;
    if (!mDemoReader.ReadHeader()) {
        // The recorded run ended here, so the replay should have too.
        if (!mShutdown)
            DemoCannotGoOn("The demo ends at update " + std::to_string(mUpdateCount) +
                           ", before the recorded run's end (" + std::to_string(mDemoLength) +
                           "): it went apart from the recording.");
        return false;
    }
    if (mDemoReader.IsDue(mUpdateCount)) return false;
    // Without a loading thread there is no end to take over.
    return !mLoadingThreadStarted || mDemoLoadingEndPlayed == mLoadingThreadCompleted.load();
}

void KivoAppBase::DemoMouseAt(int* x, int* y) {
    *x = mDemoReader.mouseX;
    *y = mDemoReader.mouseY;
    mDemoCursorX = *x;
    mDemoCursorY = *y;
}

void KivoAppBase::PlayDemoEvents() {
    if (!mPlayingDemo) return;
    DemoReader& in = mDemoReader;
    while (!mShutdown) {
        if (!in.ReadHeader() || !in.IsDue(mUpdateCount)) return;
        in.Consume();
        int x = 0, y = 0;
        if (in.compact) {
            if (in.type == DemoEvent::CompactMouseMove) {
                const int dx = in.ReadBits(6, true);
                const int dy = in.ReadBits(6, true);
                if (in.exhausted) return;
                in.mouseX += dx;
                in.mouseY += dy;
                DemoMouseAt(&x, &y);
                mWidgetManager->MouseMove(x, y);
            } else {
                const bool down = in.ReadBits(1) != 0;
                const int clickCount = in.ReadBits(3, true);
                if (in.exhausted) return;
                DemoMouseAt(&x, &y);
                mWidgetManager->MouseMove(x, y); // as the live button message does first
                if (down) mWidgetManager->MouseDown(x, y, clickCount);
                else mWidgetManager->MouseUp(x, y, clickCount);
            }
            continue;
        }
        switch (in.type) {
        case DemoEvent::MouseMove:
            in.mouseX = in.ReadBits(12);
            in.mouseY = in.ReadBits(12);
            if (in.exhausted) return;
            DemoMouseAt(&x, &y);
            mWidgetManager->MouseMove(x, y);
            break;
        case DemoEvent::Active: {
            const bool active = in.ReadBits(1) != 0;
            if (in.exhausted) return;
            mActive = active;
            RehupFocus();
            if (mActive && !mIsWindowed) mWidgetManager->MarkAllDirty();
            if (!mActive && mUrlOpenPending) UrlOpenSucceeded(mPendingUrl);
            break;
        }
        case DemoEvent::Minimized: {
            const bool minimized = in.ReadBits(8) != 0;
            if (in.exhausted) return;
            if (!mShutdown && minimized != mMinimized) {
                mMinimized = minimized;
                if (minimized) {
                    Mute(true);
                } else {
                    Unmute(true);
                    mWidgetManager->MarkAllDirty();
                }
            }
            RehupFocus();
            break;
        }
        case DemoEvent::KeyDown:
        case DemoEvent::KeyUp: {
            const int key = in.ReadBits(8);
            if (in.exhausted) return;
            if (in.type == DemoEvent::KeyDown) mWidgetManager->KeyDown(key);
            else mWidgetManager->KeyUp(key);
            break;
        }
        case DemoEvent::Char: {
            const bool wide = in.ReadBits(1) != 0;
            const int character = in.ReadBits(wide ? 16 : 8);
            if (in.exhausted) return;
            mWidgetManager->KeyChar(char(character & 0xFF));
            break;
        }
        case DemoEvent::Close: Shutdown(); break;
        case DemoEvent::MouseEnter:
            mMouseInWindow = true;
            EnforceCursor();
            break;
        case DemoEvent::MouseExit:
            mWidgetManager->MouseExit();
            mMouseInWindow = false;
            EnforceCursor();
            break;
        case DemoEvent::LoadingEnd: mDemoLoadingEndPlayed = true; break;
        case DemoEvent::MouseWheel: {
            const int steps = in.ReadBits(8, true);
            if (in.exhausted) return;
            mWidgetManager->MouseWheel(steps);
            break;
        }
        case DemoEvent::DisplayInit: {
            const bool windowed = in.ReadBits(8) != 0;
            const int refreshRate = in.ReadBits(8);
            if (in.exhausted) return;
            mIsWindowed = windowed;
            mRefreshRate = refreshRate;
            break;
        }
        default:
            // An answer the program did not ask for where the recorded run did: what
            // follows in the stream belongs to a run this replay no longer is.
            if (IsAnswerEvent(in.type)) {
                DemoCannotGoOn("The replay went apart from the recording at update " + std::to_string(mUpdateCount) +
                               ": the recorded run made a " + DemoEventName(false, in.type) + " there, the replay did not.");
                return;
            }
            break; // nothing beyond the header
        }
    }
}

void KivoAppBase::DemoCannotGoOn(const std::string& why) {
    if (mDemoFailed) return;
    mDemoFailed = true;
    // At the recorded end what the stream still holds is the recorded run's shutdown.
    if (mDemoLength > 0 && mUpdateCount >= mDemoLength)
        ShowPopup("The demo ends at update " + std::to_string(mDemoLength) +
                  ", where the recorded run ended: the replay cannot go on.");
    else
        ShowPopup(why);
    Shutdown();
}

// --- the outside world during a demo ---

// Playback answers from the stream without looking at the due update: the program
// makes the same calls in the same order as recorded. Another kind of event there
// means it no longer does, and the replay stops.
bool KivoAppBase::DemoTakeEvent(int type) {
    if (mDemoFailed) return false;
    const std::string asked = DemoEventName(false, type);
    if (!mDemoReader.ReadHeader()) {
        DemoCannotGoOn("The replay went apart from the recording at update " + std::to_string(mUpdateCount) +
                       ": it made a " + asked + " after the recorded run's end.");
        return false;
    }
    if (mDemoReader.compact || mDemoReader.type != type) {
        DemoCannotGoOn("The replay went apart from the recording at update " + std::to_string(mUpdateCount) +
                       ": it made a " + asked + " where the recorded run had a " +
                       DemoEventName(mDemoReader.compact, mDemoReader.type) + " (update " +
                       std::to_string(mDemoReader.eventUpdate) + ").");
        return false;
    }
    mDemoReader.Consume();
    return true;
}

bool KivoAppBase::DemoPlayRegistryWrite() {
    if (mDemoCloseHandled || !DemoTakeEvent(DemoEvent::RegistryWrite)) return true;
    return mDemoReader.ReadBits(1) != 0;
}

bool KivoAppBase::DemoPlayRegistryRead(uint32_t* type, uint8_t* data, uint32_t* length) {
    if (mDemoCloseHandled || !DemoTakeEvent(DemoEvent::RegistryRead)) return false;
    if (mDemoReader.ReadBits(1) == 0) return false;
    const uint32_t valueType = mDemoReader.ReadLong();
    const uint32_t valueLength = mDemoReader.ReadLong();
    std::vector<uint8_t> bytes;
    if (!mDemoReader.ReadBytes(valueLength, bytes) || valueLength > *length) return false;
    std::copy(bytes.begin(), bytes.end(), data);
    *type = valueType;
    *length = valueLength;
    return true;
}

void KivoAppBase::DemoRecordRegistryWrite(bool result) {
    if (mRecordingDemo) mDemoWriter.RecordRegistryWrite(mUpdateCount, result);
}

void KivoAppBase::DemoRecordRegistryRead(bool found, uint32_t type, const uint8_t* data, uint32_t length) {
    if (mRecordingDemo) mDemoWriter.RecordRegistryRead(mUpdateCount, found, type, data, length);
}

bool KivoAppBase::DemoPlayFileRead(Buffer* buffer) {
    if (mDemoCloseHandled || !DemoTakeEvent(DemoEvent::FileRead)) return false;
    if (mDemoReader.ReadBits(1) == 0) return false;
    std::vector<uint8_t> bytes;
    if (!mDemoReader.ReadBytes(mDemoReader.ReadLong(), bytes)) return false;
    buffer->Clear();
    buffer->SetData(bytes);
    return true;
}

void KivoAppBase::DemoRecordFileRead(bool found, const std::vector<uint8_t>& bytes) {
    if (mRecordingDemo) mDemoWriter.RecordFileRead(mUpdateCount, found, bytes.data(), uint32_t(bytes.size()));
}

void KivoAppBase::DemoSyncBuffer(Buffer& buffer) {
    if (mRecordingDemo) {
        mDemoWriter.RecordBuffer(mUpdateCount, buffer.GetDataPtr(), uint32_t(buffer.GetDataLen()));
    } else if (mPlayingDemo) {
        if (mDemoCloseHandled || !DemoTakeEvent(DemoEvent::SyncBuffer)) return;
        std::vector<uint8_t> bytes;
        if (!mDemoReader.ReadBytes(mDemoReader.ReadLong(), bytes)) return;
        buffer.Clear();
        buffer.SetData(bytes);
    }
}

void KivoAppBase::DemoSyncString(std::string& text) {
    Buffer buffer;
    buffer.WriteString(text);
    DemoSyncBuffer(buffer);
    buffer.SeekFront();
    text = buffer.ReadString();
}

void KivoAppBase::DemoSyncBool(bool& value) {
    Buffer buffer;
    buffer.WriteBoolean(value);
    DemoSyncBuffer(buffer);
    buffer.SeekFront();
    value = buffer.ReadBoolean();
}

// --- playback controls ---

bool KivoAppBase::DemoPlaybackKey(int character) {
    if (!mPlayingDemo) return false;
    switch (character) {
    case '+': mSpeedFactor *= 1.5; break;
    case '-': mSpeedFactor /= 1.5; break;
    case '=': mSpeedFactor = 1.0; break;
    case '0': mFastForwardToUpdateNum = mDemoLength; break;
    case '4': case '5': case '6': case '7': case '8': case '9': {
        static constexpr int kMilliseconds[] = {120000, 90000, 60000, 30000, 10000, 5000};
        mFastForwardToUpdateNum = mDemoLength - kMilliseconds[character - '4'] / mFrameTime;
        break;
    }
    case 'J': case 'j': AddDialog(std::make_unique<DemoJumpDialog>(*this)); break;
    case 'L': case 'l': AddDialog(std::make_unique<DemoMarkerDialog>(*this)); break;
    case 'M': case 'm': mFastForwardToEnd = true; break;
    case 'N': case 'n':
        mFastForwardToUpdateNum = mUpdateCount + 1;
        mFastForwardStep = true;
        break;
    case 'P': case 'p':
        mDemoPaused = !mDemoPaused;
        ResetFrameClock();
        break;
    case 'S': case 's':
        if (mMusicVolume != 0) {
            mDemoMusicVolume = mMusicVolume;
            SetMusicVolume(0);
        } else {
            SetMusicVolume(mDemoMusicVolume);
        }
        if (mSfxVolume != 0) {
            mDemoSfxVolume = mSfxVolume;
            SetSfxVolume(0);
        } else {
            SetSfxVolume(mDemoSfxVolume);
        }
        break;
    default: return false;
    }
    return true;
}

int KivoAppBase::DemoJumpTarget(const std::string& timeText) const {
    int seconds = 0;
    size_t start = 0;
    while (start <= timeText.size()) {
        size_t colon = timeText.find(':', start);
        if (colon == std::string::npos) colon = timeText.size();
        seconds = seconds * 60 + std::atoi(timeText.substr(start, colon - start).c_str());
        start = colon + 1;
    }
    return mDemoLength - (seconds + 1) * 1000 / mFrameTime;
}

std::string KivoAppBase::DemoJumpText() {
    if (mRegKey.empty()) return {};
    Platform::SettingsValue value;
    if (!GetSettingsStore().ReadValue(GetSettingsKeyPath(), "DemoJumpTime", &value) ||
        value.type != Platform::SettingType::String || value.data.size() > 1000)
        return {};
    return std::string(value.data.c_str()); // up to its zero byte
}

void KivoAppBase::DemoApplyJumpText(const std::string& timeText) {
    const std::string text = timeText.substr(0, 499);
    Platform::SettingsStore& store = GetSettingsStore();
    const std::string keyPath = GetSettingsKeyPath();
    // Stored with its zero byte, as the dialog always did; a missing key is not made for it.
    if (!keyPath.empty() && store.KeyExists(keyPath))
        store.WriteValue(keyPath, "DemoJumpTime", Platform::SettingType::String, text.c_str(), text.size() + 1);
    const int target = DemoJumpTarget(text);
    if (target >= mUpdateCount) mFastForwardToUpdateNum = target;
}

std::vector<std::pair<std::string, int>> KivoAppBase::DemoMarkerEntries() const {
    std::vector<std::pair<std::string, int>> entries;
    for (const DemoMarker& marker : mDemoMarkerList) {
        if (marker.update <= mUpdateCount) continue;
        const int seconds = (mDemoLength - marker.update) * mFrameTime / 1000;
        entries.push_back({FormatToString("%s (%02d:%02d:%02d)", marker.name.c_str(), seconds / 3600,
                                          seconds / 60 % 60, seconds % 60),
                           marker.update});
    }
    return entries;
}

} // namespace Kivo
