#pragma once

// The particle library's interfaces, shaped like a run-time library's: the
// program creates the library, hands it a render device, loads an effect file
// and makes emitter instances from the file's emitters.
//
// Time: every call that takes (time, dt) reads the caller's clock in seconds;
// particles move only in whole steps of dt, and emission follows the clock,
// never the number of calls. Drawing draws no random numbers.

#include <cstdint>
#include <string>

#include "engine/particles/PyroGraphics.h"

namespace PyroParticles {

inline constexpr unsigned kParticleLibraryVersion = 0x1010A;
inline constexpr int kMaxParticlesPerInstance = 4096;

// One running copy of an emitter with its own particles and random generator.
class IPyroParticleEmitter {
public:
    // Draws at most maxParticles of its particles; extra is added to that budget.
    virtual void Render(int maxParticles, int extra) = 0;
    // Draws all of them.
    virtual void Render() = 0;
    // With emit true the emitter moves to (x, y, z) and emits what is due up to
    // time since its last emission; with false nothing happens.
    virtual void Move(float time, float dt, float x, float y, float z, bool emit) = 0;
    // Advances the living particles by one step of dt.
    virtual void Prepare(float time, float dt) = 0;
    // Ends the update: particles whose life has run out go.
    virtual void EndStep() = 0;
    virtual int GetNumParticles() const = 0;
    // Drawing offset, added to every particle when drawn.
    virtual void SetOffset(float x, float y, float z) = 0;
    // Frees the instance; the flag is part of the interface and ignored.
    virtual void Destroy(bool freeNow) = 0;

protected:
    virtual ~IPyroParticleEmitter() = default;
};

// An emitter as the file describes it.
class IPyroFileEmitter {
public:
    virtual const char* GetName() const = 0;

protected:
    virtual ~IPyroFileEmitter() = default;
};

// A loaded effect file; owned by the library.
class IPyroFile {
public:
    // Reads the textures' images and makes them through the device.
    virtual void CreateTextures() = 0;
    virtual void DestroyTextures() = 0;
    // A new instance of the emitter of that name, null for an unknown name.
    virtual IPyroParticleEmitter* CreateEmitter(const char* name) = 0;
    // The emitter numbered index, null when the file has none.
    virtual IPyroFileEmitter* GetFileEmitter(int index) = 0;
    virtual int GetNumFileEmitters() const = 0;
    // What went wrong while making the textures (missing images), one per line.
    virtual const std::string& GetWarnings() const = 0;

protected:
    virtual ~IPyroFile() = default;
};

class IPyroParticleLibrary {
public:
    // Null when the file cannot be read; GetLastError then says why.
    virtual IPyroFile* LoadPyroFile(const char* fileName) = 0;
    virtual void SetDevice(PyroGraphics::IDevice* device) = 0;
    // Seeds the generator that seeds every new instance.
    virtual void SetRandomSeed(uint32_t seed) = 0;
    virtual const std::string& GetLastError() const = 0;

protected:
    virtual ~IPyroParticleLibrary() = default;
    friend void DestroyParticleLibrary(IPyroParticleLibrary* library);
};

// Null for any version but kParticleLibraryVersion.
IPyroParticleLibrary* CreateParticleLibrary(unsigned version);
// Frees the library with every file it loaded.
void DestroyParticleLibrary(IPyroParticleLibrary* library);

} // namespace PyroParticles
