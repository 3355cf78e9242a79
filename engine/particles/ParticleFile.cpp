#include "engine/particles/ParticleFile.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/Debug.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/particles/EmitterInstance.h"
#include "engine/particles/ParticleLibrary.h"

namespace PyroParticles {

using namespace PyroGraphics;

namespace {

template <typename Key, typename Read>
float Sample(const std::vector<Key>& keys, float time, Read read) {
    if (time <= keys.front().time) return read(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
            return read(keys[i - 1]) + (read(keys[i]) - read(keys[i - 1])) * f;
        }
    }
    return read(keys.back());
}

uint32_t Channel(float value) { return uint32_t(std::clamp(std::lround(value), 0L, 255L)); }

} // namespace

ParticleFile::ParticleFile(ParticleLibrary& library, EffectDefinition definitionIn)
    : library(library), definition(std::move(definitionIn)) {
    int highest = -1;
    for (const EmitterDef& def : definition.emitters) highest = std::max(highest, def.number);
    emitters.resize(size_t(highest + 1));
    for (const EmitterDef& def : definition.emitters) {
        Emitter& emitter = emitters[size_t(def.number)];
        emitter.def = &def;
        for (int i = 0; i <= kLookSteps; ++i) {
            const float t = float(i) / kLookSteps;
            const uint32_t r = Channel(Sample(def.colorKeys, t, [](const ColorKey& k) { return k.red; }));
            const uint32_t g = Channel(Sample(def.colorKeys, t, [](const ColorKey& k) { return k.green; }));
            const uint32_t b = Channel(Sample(def.colorKeys, t, [](const ColorKey& k) { return k.blue; }));
            const uint32_t a = Channel(Sample(def.alphaKeys, t, [](const AlphaKey& k) { return k.alpha; }));
            emitter.colors[size_t(i)] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    textures.resize(definition.textures.size());
    for (size_t i = 0; i < textures.size(); ++i) {
        textures[i].columns = definition.textures[i].columns;
        textures[i].rows = definition.textures[i].rows;
    }
}

ParticleFile::~ParticleFile() = default;

std::vector<uint8_t> ParticleFile::MakeDotPixels() {
    std::vector<uint8_t> pixels(kDotSize * kDotSize * 4);
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (float(x) + 0.5f - kDotSize / 2.0f) / (kDotSize / 2.0f);
            const float dy = (float(y) + 0.5f - kDotSize / 2.0f) / (kDotSize / 2.0f);
            const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &pixels[size_t(y * kDotSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(255.0f * fall * fall));
        }
    }
    return pixels;
}

std::unique_ptr<ITexture> ParticleFile::MakeTexture(const std::vector<uint8_t>& pixels, int width, int height) {
    IDevice* device = library.GetDevice();
    if (!device) return nullptr;
    CBitmap* bitmapOut = nullptr;
    if (device->CreateBitmap(&bitmapOut, pixels.data(), width, height, 0) != 0 || !bitmapOut) return nullptr;
    const std::unique_ptr<CBitmap> bitmap(bitmapOut);
    ITexture* texture = nullptr;
    if (device->CreateTexture(&texture, bitmap.get(), 0) != 0) return nullptr;
    return std::unique_ptr<ITexture>(texture);
}

void ParticleFile::CreateTextures() {
    DestroyTextures();
    warnings.clear();
    dot.texture = MakeTexture(MakeDotPixels(), kDotSize, kDotSize);
    for (size_t i = 0; i < textures.size(); ++i) {
        const TextureDef& def = definition.textures[i];
        const std::unique_ptr<Kivo::ImageLib::Image> image = Kivo::ImageLib::GetImage(def.path);
        if (!image || image->mWidth <= 0 || image->mHeight <= 0) {
            const std::string warning =
                "texture \"" + def.name + "\" (line " + std::to_string(def.line) + "): image \"" + def.path +
                "\" not found, drawing a soft dot";
            Kivo::DebugPrint("Particles: %s\n", warning.c_str());
            warnings += warning + "\n";
            continue;
        }
        // The device takes bytes red, green, blue, alpha.
        std::vector<uint8_t> pixels(size_t(image->mWidth) * size_t(image->mHeight) * 4);
        const uint32_t* source = image->GetBits();
        for (size_t p = 0; p < size_t(image->mWidth) * size_t(image->mHeight); ++p) {
            pixels[p * 4 + 0] = uint8_t(source[p] >> 16);
            pixels[p * 4 + 1] = uint8_t(source[p] >> 8);
            pixels[p * 4 + 2] = uint8_t(source[p]);
            pixels[p * 4 + 3] = uint8_t(source[p] >> 24);
        }
        textures[i].texture = MakeTexture(pixels, image->mWidth, image->mHeight);
    }
}

void ParticleFile::DestroyTextures() {
    for (Texture& texture : textures) texture.texture.reset();
    dot.texture.reset();
}

IPyroParticleEmitter* ParticleFile::CreateEmitter(const char* name) {
    if (!name) return nullptr;
    for (const Emitter& emitter : emitters)
        if (emitter.def && emitter.def->name == name)
            return new EmitterInstance(*this, emitter, library.NextInstanceSeed());
    return nullptr;
}

IPyroFileEmitter* ParticleFile::GetFileEmitter(int index) {
    if (index < 0 || index >= int(emitters.size()) || !emitters[size_t(index)].def) return nullptr;
    return &emitters[size_t(index)];
}

const ParticleFile::Texture& ParticleFile::TextureOf(const EmitterDef& def) const {
    if (def.texture >= 0 && size_t(def.texture) < textures.size() && textures[size_t(def.texture)].texture)
        return textures[size_t(def.texture)];
    return dot;
}

} // namespace PyroParticles
