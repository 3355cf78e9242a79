#include "engine/app/http/HTTPDemoHooks.h"

#include <atomic>

namespace Kivo {

namespace {
std::atomic<int> gNextTransferId{1};
HTTPDemoHooks gDefaultHooks;
std::atomic<HTTPDemoHooks*> gHooks{&gDefaultHooks};
} // namespace

int HTTPDemoHooks::NextTransferId() { return gNextTransferId.fetch_add(1); }

void SetHTTPDemoHooks(HTTPDemoHooks* hooks) { gHooks = hooks ? hooks : &gDefaultHooks; }

HTTPDemoHooks& GetHTTPDemoHooks() { return *gHooks.load(); }

} // namespace Kivo
