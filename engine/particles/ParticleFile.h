#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/EffectFile.h"
#include "engine/particles/PyroParticles.h"

namespace PyroParticles {

class ParticleLibrary;

// A loaded effect file: its emitters by number, its textures once made, and
// each emitter's colour over life as a table, so drawing only looks values up.
class ParticleFile final : public IPyroFile {
public:
    static constexpr int kLookSteps = 64;
    static constexpr int kDotSize = 8;

    // What an emitter draws with.
    struct Texture {
        std::unique_ptr<PyroGraphics::ITexture> texture; // null until made
        int columns = 1;
        int rows = 1;
    };
    // An emitter of the file with its colour table (ARGB, kLookSteps + 1 entries).
    struct Emitter final : IPyroFileEmitter {
        const EmitterDef* def = nullptr;
        std::array<uint32_t, kLookSteps + 1> colors{};
        const char* GetName() const override { return def ? def->name.c_str() : ""; }
        ~Emitter() override = default;
    };

    ParticleFile(ParticleLibrary& library, EffectDefinition definition);
    ~ParticleFile() override;
    ParticleFile(const ParticleFile&) = delete;
    ParticleFile& operator=(const ParticleFile&) = delete;

    void CreateTextures() override;
    void DestroyTextures() override;
    IPyroParticleEmitter* CreateEmitter(const char* name) override;
    IPyroFileEmitter* GetFileEmitter(int index) override;
    int GetNumFileEmitters() const override { return int(definition.emitters.size()); }
    const std::string& GetWarnings() const override { return warnings; }

    ParticleLibrary& GetLibrary() const { return library; }
    const EffectDefinition& GetDefinition() const { return definition; }
    // The texture an emitter draws with: its own, or the soft dot when it names
    // none or its image was missing.
    const Texture& TextureOf(const EmitterDef& def) const;

    // The built-in soft dot, 8 x 8 pixels of red, green, blue, alpha bytes.
    static std::vector<uint8_t> MakeDotPixels();

private:
    std::unique_ptr<PyroGraphics::ITexture> MakeTexture(const std::vector<uint8_t>& pixels, int width, int height);

    ParticleLibrary& library;
    EffectDefinition definition;
    std::vector<Emitter> emitters;     // index = number; def null where the file has none
    std::vector<Texture> textures;     // parallel to the definition's textures
    Texture dot;
    std::string warnings;
};

} // namespace PyroParticles
