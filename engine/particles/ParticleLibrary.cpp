#include "engine/particles/ParticleLibrary.h"

#include <algorithm>

#include "engine/particles/EffectFile.h"
#include "engine/particles/ParticleFile.h"

namespace PyroParticles {

using namespace PyroGraphics;

ParticleLibrary::ParticleLibrary() = default;

// Files go before the buffer; instances must already be gone.
ParticleLibrary::~ParticleLibrary() { files.clear(); }

IPyroFile* ParticleLibrary::LoadPyroFile(const char* fileName) {
    EffectDefinition definition;
    if (!fileName || !ReadEffectFile(fileName, definition, lastError)) {
        if (!fileName) lastError = "no file name";
        return nullptr;
    }
    lastError.clear();
    files.push_back(std::make_unique<ParticleFile>(*this, std::move(definition)));
    return files.back().get();
}

void ParticleLibrary::SetDevice(IDevice* newDevice) {
    if (newDevice == device) return;
    buffer.reset();
    bufferFailed = false;
    device = newDevice;
}

void ParticleLibrary::SetRandomSeed(uint32_t seed) { random.SetSeed(seed); }

uint64_t ParticleLibrary::NextInstanceSeed() {
    const uint64_t high = uint32_t(random.Next());
    return high << 32 | uint32_t(random.Next());
}

void ParticleLibrary::DrawQuads(ITexture* texture, bool additive, const Vertex* vertices, int quadCount) {
    if (!device || !texture || quadCount <= 0) return;
    if (!buffer && !bufferFailed) {
        IVertexBuffer2* made = nullptr;
        if (device->CreateVertexBuffer2(&made, kQuadsPerBatch * 4, int(sizeof(Vertex)), 0, 0) == 0 && made)
            buffer.reset(made);
        else
            bufferFailed = true; // asked once; without a buffer nothing draws
    }
    if (!buffer) return;
    device->SetRenderState(kRenderStateBlend, additive ? kBlendAdditive : 0);
    device->SetTexture(0, texture);
    for (int first = 0; first < quadCount; first += kQuadsPerBatch) {
        const int count = std::min(kQuadsPerBatch, quadCount - first);
        if (buffer->Write(vertices + first * 4, 0, count * 4 * int(sizeof(Vertex)), 0) != 0) return;
        device->DrawVertexBuffer(buffer.get(), 0, count, 0);
    }
}

IPyroParticleLibrary* CreateParticleLibrary(unsigned version) {
    if (version != kParticleLibraryVersion) return nullptr;
    return new ParticleLibrary();
}

void DestroyParticleLibrary(IPyroParticleLibrary* library) { delete library; }

} // namespace PyroParticles
