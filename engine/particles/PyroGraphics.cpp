#include "engine/particles/PyroGraphics.h"

#include <cstring>

namespace PyroParticles::PyroGraphics {

int CVertexBuffer2Adaptor::Write(const void* data, int offset, int size, int /*flags*/) {
    if (const int result = buffer->BeginAccess()) return result;
    std::memcpy(buffer->GetData() + offset, data, size_t(size));
    return buffer->EndAccess();
}

int IDevice::CreateVertexBuffer(IVertexBuffer** /*out*/, int, int, int, int) { return 1; }

int IDevice::CreateVertexBuffer2(IVertexBuffer2** out, int vertexCount, int vertexSize, int kept, int flags) {
    IVertexBuffer* buffer = nullptr;
    if (const int result = CreateVertexBuffer(&buffer, vertexCount, vertexSize, kept, flags)) return result;
    *out = new CVertexBuffer2Adaptor(std::unique_ptr<IVertexBuffer>(buffer));
    return 0;
}

int IDevice::DrawPrimitives(IVertexBuffer*, int, int, int) { return 1; }

int IDevice::DrawVertexBuffer(IVertexBuffer2* buffer, int firstQuad, int quadCount, int flags) {
    auto* adaptor = dynamic_cast<CVertexBuffer2Adaptor*>(buffer);
    if (!adaptor) return 1;
    return DrawPrimitives(adaptor->GetBuffer(), firstQuad, quadCount, flags);
}

} // namespace PyroParticles::PyroGraphics
