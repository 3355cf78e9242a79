#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/MersenneTwister.h"
#include "engine/particles/PyroParticles.h"

namespace PyroParticles {

class ParticleFile;

// The library behind CreateParticleLibrary: it owns the files it loaded and
// the one vertex buffer every instance draws through.
class ParticleLibrary final : public IPyroParticleLibrary {
public:
    // Quads written to the device's buffer at a time.
    static constexpr int kQuadsPerBatch = 512;

    ParticleLibrary();
    ~ParticleLibrary() override;
    ParticleLibrary(const ParticleLibrary&) = delete;
    ParticleLibrary& operator=(const ParticleLibrary&) = delete;

    IPyroFile* LoadPyroFile(const char* fileName) override;
    void SetDevice(PyroGraphics::IDevice* newDevice) override;
    void SetRandomSeed(uint32_t seed) override;
    const std::string& GetLastError() const override { return lastError; }

    PyroGraphics::IDevice* GetDevice() const { return device; }
    uint64_t NextInstanceSeed();
    // Scratch space for one instance's quads, reused so drawing allocates nothing.
    std::vector<PyroGraphics::Vertex>& Staging() { return staging; }
    // Submits quads (four vertices each) with one texture and blend.
    void DrawQuads(PyroGraphics::ITexture* texture, bool additive, const PyroGraphics::Vertex* vertices,
                   int quadCount);

private:
    PyroGraphics::IDevice* device = nullptr; // not owned
    std::unique_ptr<PyroGraphics::IVertexBuffer2> buffer;
    bool bufferFailed = false;
    Kivo::MersenneTwister random;
    std::vector<std::unique_ptr<ParticleFile>> files;
    std::vector<PyroGraphics::Vertex> staging;
    std::string lastError;
};

} // namespace PyroParticles
