#pragma once

// A particle library that logs every call the particle manager makes, one
// line each, and whose instances show as many particles as the test says.

#include <map>
#include <string>
#include <vector>

#include "engine/foundation/Common.h"
#include "engine/particles/PyroParticles.h"

namespace ParticleManagerTest {

using namespace PyroParticles;

class RecordingLibrary;

// Kept by the test; the library functions reach it through this pointer.
inline RecordingLibrary* gLibrary = nullptr;

class RecordingInstance final : public IPyroParticleEmitter {
public:
    RecordingInstance(RecordingLibrary& library, int id) : library(library), id(id) {}
    void Render(int maxParticles, int extra) override;
    void Render() override;
    void Move(float time, float dt, float x, float y, float z, bool emit) override;
    void Prepare(float time, float dt) override;
    void EndStep() override;
    int GetNumParticles() const override;
    void SetOffset(float x, float y, float z) override;
    void Destroy(bool freeNow) override;

    RecordingLibrary& library;
    int id;
};

class RecordingFileEmitter final : public IPyroFileEmitter {
public:
    std::string name;
    const char* GetName() const override { return name.c_str(); }
};

class RecordingLibrary final : public IPyroParticleLibrary, public IPyroFile {
public:
    RecordingLibrary() {
        for (int i = 0; i < 36; ++i) emitters[i].name = "e" + std::to_string(i);
    }
    // The library.
    IPyroFile* LoadPyroFile(const char* fileName) override {
        Log(std::string("load ") + fileName);
        return fileFails ? nullptr : this;
    }
    void SetDevice(PyroGraphics::IDevice* device) override { Log(device ? "device" : "no device"); }
    void SetRandomSeed(uint32_t seed) override { Log("seed " + std::to_string(seed)); }
    const std::string& GetLastError() const override { return error; }
    // The file.
    void CreateTextures() override { Log("textures"); }
    void DestroyTextures() override { Log("release textures"); }
    IPyroParticleEmitter* CreateEmitter(const char* name) override {
        Log(std::string("make ") + name);
        ++live;
        return new RecordingInstance(*this, nextInstance++);
    }
    IPyroFileEmitter* GetFileEmitter(int index) override {
        Log("emitter " + std::to_string(index));
        auto it = emitters.find(index);
        return it == emitters.end() ? nullptr : &it->second;
    }
    int GetNumFileEmitters() const override { return int(emitters.size()); }
    const std::string& GetWarnings() const override { return error; }

    void Log(const std::string& line) { log.push_back(line); }
    // The lines logged since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    std::map<int, RecordingFileEmitter> emitters;
    std::map<int, int> particles; // per instance id; absent: defaultParticles
    int defaultParticles = 1;
    int nextInstance = 0;
    int live = 0;
    bool fileFails = false;
    std::string error = "1.pyro:3: a fault";
};

inline std::string Time(float t) { return Kivo::FormatToString("%.2f", double(t)); }

inline void RecordingInstance::Render(int maxParticles, int extra) {
    library.Log("render " + std::to_string(id) + " " + std::to_string(maxParticles) + "+" + std::to_string(extra));
}
inline void RecordingInstance::Render() { library.Log("render " + std::to_string(id)); }
inline void RecordingInstance::Move(float time, float, float x, float y, float, bool emit) {
    library.Log(Kivo::FormatToString("move %d %s %.1f,%.1f %s", id, Time(time).c_str(), double(x), double(y),
                                     emit ? "emit" : "stay"));
}
inline void RecordingInstance::Prepare(float time, float) {
    library.Log("prepare " + std::to_string(id) + " " + Time(time));
}
inline void RecordingInstance::EndStep() { library.Log("end " + std::to_string(id)); }
inline int RecordingInstance::GetNumParticles() const {
    auto it = library.particles.find(id);
    return it == library.particles.end() ? library.defaultParticles : it->second;
}
inline void RecordingInstance::SetOffset(float x, float y, float) {
    library.Log(Kivo::FormatToString("offset %d %.1f,%.1f", id, double(x), double(y)));
}
inline void RecordingInstance::Destroy(bool) {
    library.Log("destroy " + std::to_string(id));
    --library.live;
    delete this;
}

inline IPyroParticleLibrary* CreateRecording(unsigned version) {
    if (gLibrary) gLibrary->Log(Kivo::FormatToString("create %x", version));
    return gLibrary;
}
inline void DestroyRecording(IPyroParticleLibrary*) {
    if (gLibrary) gLibrary->Log("destroy library");
}

} // namespace ParticleManagerTest
