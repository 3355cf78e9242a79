#pragma once

// HTTP transfers during a demo: their results are recorded into the stream,
// and a replay takes them back from it instead of going to the network.

#include "engine/app/http/HTTPDemoHooks.h"

namespace Kivo {

class KivoAppBase;

class DemoHTTPHooks final : public HTTPDemoHooks {
public:
    explicit DemoHTTPHooks(KivoAppBase& app) : mApp(app) {}

    bool IsPlayingDemo() const override;
    bool IsRecordingDemo() const override;
    bool TakeTransferResult(int transferId, HTTPResult& result, std::string& content) override;
    void RecordTransferResult(int transferId, HTTPResult result, const std::string& content) override;

private:
    KivoAppBase& mApp;
};

} // namespace Kivo
