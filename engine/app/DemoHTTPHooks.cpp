#include "engine/app/DemoHTTPHooks.h"

#include "engine/app/DemoFile.h"
#include "engine/app/KivoAppBase.h"

namespace Kivo {

bool DemoHTTPHooks::IsPlayingDemo() const { return mApp.mPlayingDemo; }

bool DemoHTTPHooks::IsRecordingDemo() const { return mApp.mRecordingDemo; }

bool DemoHTTPHooks::TakeTransferResult(int transferId, HTTPResult& result, std::string& content) {
    DemoReader& in = mApp.mDemoReader;
    if (!mApp.mPlayingDemo || !in.ReadHeader() || !in.IsDue(mApp.mUpdateCount) || in.compact ||
        in.type != DemoEvent::HTTPResult)
        return false;
    uint32_t recordedId = 0;
    if (!in.PeekBits(32, &recordedId) || int(recordedId) != transferId) return false; // another transfer's
    in.Consume();
    in.ReadLong();
    result = HTTPResult(in.ReadBits(8));
    std::vector<uint8_t> bytes;
    in.ReadBytes(uint32_t(in.ReadShort()), bytes);
    content.assign(bytes.begin(), bytes.end());
    return !in.exhausted;
}

void DemoHTTPHooks::RecordTransferResult(int transferId, HTTPResult result, const std::string& content) {
    if (mApp.mRecordingDemo && !mApp.mShutdown)
        mApp.mDemoWriter.RecordHTTPResult(mApp.mUpdateCount, transferId, int(result), content);
}

} // namespace Kivo
