#include "engine/platform/RenderDevice.h"

namespace Kivo::Platform {

void RenderDevice::InjectFault(RenderCall call, DDResult result, int count, int skip) {
    mFaults.push_back({call, result, count, skip});
}

DDResult RenderDevice::CheckFault(RenderCall call) {
    for (auto it = mFaults.begin(); it != mFaults.end(); ++it) {
        if (it->call != call) continue;
        if (it->skip > 0) {
            --it->skip;
            return DD_OK;
        }
        DDResult result = it->result;
        if (--it->count <= 0) mFaults.erase(it);
        return result;
    }
    return DD_OK;
}

} // namespace Kivo::Platform
