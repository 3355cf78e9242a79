#pragma once

// What an HTTP transfer needs of the application: demo recording and
// playback of its results, and the process-wide transfer numbering. The
// application installs its own hooks; without them transfers run live and
// nothing is recorded.

#include "engine/app/http/HTTPResult.h"

#include <string>

namespace Kivo {

class HTTPDemoHooks {
public:
    virtual ~HTTPDemoHooks() = default;

    // During playback no network traffic happens; results come from the demo.
    virtual bool IsPlayingDemo() const { return false; }
    virtual bool IsRecordingDemo() const { return false; }

    // Playback: when the stream's next event is due and is a transfer result
    // for this transfer id, consume it, fill result and content and return
    // true; otherwise leave the stream untouched and return false.
    virtual bool TakeTransferResult(int transferId, HTTPResult& result, std::string& content) {
        (void)transferId;
        (void)result;
        (void)content;
        return false;
    }

    // Recording: the result of a transfer changed; content is empty while in progress.
    virtual void RecordTransferResult(int transferId, HTTPResult result, const std::string& content) {
        (void)transferId;
        (void)result;
        (void)content;
    }

    // The next transfer id: a process-wide counter that starts at 1.
    virtual int NextTransferId();
};

// The hooks every transfer uses; nullptr restores the do-nothing default.
// Install them before the first transfer starts and keep them alive while any runs.
void SetHTTPDemoHooks(HTTPDemoHooks* hooks);
HTTPDemoHooks& GetHTTPDemoHooks();

} // namespace Kivo
