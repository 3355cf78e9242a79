// The effect file reader on arbitrary bytes, read as a file through the file
// layer. A file it accepts must keep its limits, and every emitter of it must
// run and draw a few steps through a device that checks what it is handed.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/particles/EffectFile.h"
#include "engine/particles/PyroParticles.h"
#include "tools/fuzz/support/ScratchFile.h"

namespace {

using namespace PyroParticles;
using namespace PyroParticles::PyroGraphics;

class Buffer final : public IVertexBuffer {
public:
    explicit Buffer(size_t bytes) : data(new uint8_t[bytes]), size(bytes) {}
    ~Buffer() override { delete[] data; }
    int BeginAccess() override { return 0; }
    int EndAccess() override { return 0; }
    uint8_t* GetData() override { return data; }
    uint8_t* data;
    size_t size;
};

struct Texture final : ITexture {};

// Checks every quad lies inside the buffer and has finite corners.
class CheckingDevice final : public IDevice {
public:
    int SetRenderState(int, int) override { return 0; }
    int CreateVertexBuffer(IVertexBuffer** out, int count, int size, int, int) override {
        *out = new Buffer(size_t(count) * size_t(size));
        return 0;
    }
    int CreateTexture(ITexture** out, const CBitmap* bitmap, int) override {
        if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) std::abort();
        *out = new Texture;
        return 0;
    }
    int CreateBitmap(CBitmap** out, const uint8_t* pixels, int width, int height, int extra) override {
        *out = new CBitmap(pixels, width, height, extra);
        return 0;
    }
    int SetTexture(int, ITexture* texture) override {
        if (!texture) std::abort();
        return 0;
    }
    int DrawPrimitives(IVertexBuffer* buffer, int firstQuad, int quadCount, int) override {
        auto* ours = static_cast<Buffer*>(buffer);
        if (firstQuad < 0 || quadCount <= 0 || size_t(firstQuad + quadCount) * 4 * sizeof(Vertex) > ours->size)
            std::abort();
        const auto* vertices = reinterpret_cast<const Vertex*>(ours->data) + size_t(firstQuad) * 4;
        for (int i = 0; i < quadCount * 4; ++i)
            if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y) || vertices[i].color == 0)
                std::abort();
        return 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchFile scratch(".pyro");
    const std::string& path = scratch.Write(data, size);

    EffectDefinition def;
    std::string error;
    const bool ok = ReadEffectFile(path, def, error);
    if (ok != error.empty()) std::abort();
    if (!ok) {
        if (!def.emitters.empty() || error.find(".pyro:") == std::string::npos) std::abort();
        return 0;
    }
    if (def.emitters.size() > size_t(kMaxEmitters) || def.textures.size() > size_t(kMaxTextures)) std::abort();
    std::set<int> numbers;
    for (const EmitterDef& e : def.emitters)
        if (!numbers.insert(e.number).second || e.colorKeys.empty() || e.alphaKeys.empty()) std::abort();

    CheckingDevice device;
    IPyroParticleLibrary* library = CreateParticleLibrary(kParticleLibraryVersion);
    library->SetDevice(&device);
    library->SetRandomSeed(uint32_t(size));
    IPyroFile* file = library->LoadPyroFile(path.c_str());
    if (!file) std::abort();
    file->CreateTextures();
    for (const EmitterDef& e : def.emitters) {
        IPyroParticleEmitter* instance = file->CreateEmitter(e.name.c_str());
        if (!instance) std::abort();
        float clock = 0;
        for (int step = 0; step < 12; ++step) {
            instance->Move(clock, 0.01f, 100 + 40 * float(step), 100, 0, true);
            instance->Prepare(clock, 0.01f);
            instance->EndStep();
            if (instance->GetNumParticles() > kMaxParticlesPerInstance) std::abort();
            instance->Render();
            clock += 0.01f;
        }
        instance->Destroy(true);
    }
    file->DestroyTextures();
    DestroyParticleLibrary(library);
    return 0;
}
