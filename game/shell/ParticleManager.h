#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "engine/particles/PyroParticles.h"
#include "game/shell/EmitterGroup.h"

namespace Kivo {
class Graphics;
}
namespace PyroParticles {
class CGraphics_Vantor;
}

// Kinds of effect start.
namespace EffectKind {
inline constexpr char MovingWithImage = 'F';
inline constexpr char Moving = 'f';
inline constexpr char Stationary = 'e';
} // namespace EffectKind

// One running effect.
struct ParticleEffect {
    int id = 0;
    bool moving = false;
    float x = 0, y = 0;
    float targetX = 0, targetY = 0;
    float speed = 0; // pixels per update at 50 pixels from the target and more
    bool visible = false;
    float age = 0; // updates since arrival, grown by each smooth update's fraction
    int lifetime = 0;
    bool hasImage = false;
    Kivo::SharedImageRef image;
    int cell = 0;
    float cellCounter = 0; // updates on the current cel, grown by each smooth update's fraction
    int cellDelay = 0;
    bool following = false;
    bool stopRequested = false;
    const float* xSource = nullptr; // read every smooth update while following
    const float* ySource = nullptr;
};

// Plays the particle effects of the game's effect file: starts them by emitter
// number, moves them toward a target or after a position, counts their
// lifetimes and draws them, with an optional animated image on top. An ended
// effect's particles play out in the released groups.
//
// The owner calls Init once, Update every 10 ms update, UpdateF every smooth
// update and Draw every frame. Effect ids only grow, so an id never names a
// newer effect than the one it was given for.
class ParticleManager {
public:
    static constexpr const char* kEffectFileName = "data/particles/1.pyro";
    // The reader's error about the effect file at path, naming it by that path.
    static std::string EffectFileProblem(const std::string& path, const std::string& error);
    static constexpr float kClockStep = 0.01f;
    static constexpr float kPruneAfter = 2.0f;
    static constexpr int kEndless = 999999999;

    // Where the particle library comes from; tests hand in their own.
    struct LibraryEntry {
        PyroParticles::IPyroParticleLibrary* (*create)(unsigned version);
        void (*destroy)(PyroParticles::IPyroParticleLibrary* library);
    };

    ParticleManager();
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Creates the device and the library, seeds the library with one number of
    // the program's generator and loads the effect file. When the library or the
    // file fails, effects still get ids and records and nothing is drawn.
    void Init();
    void Init(const LibraryEntry& entry, const char* fileName = kEffectFileName);

    // A process whose data set does not change while it runs (a fuzz run that builds a
    // level per input) may keep each loaded effect file when its manager goes. The next
    // manager of the same library and file, from the same folder, takes it up with its
    // textures made: it is seeded and starts empty as a fresh one would, only the file is
    // not read again. Turning it off frees what is kept.
    static void KeepLoadedFiles(bool keep);

    void Update();
    void UpdateF(float fraction);
    void Draw(Kivo::Graphics* graphics);

    // kind 'F' carries the effect image, 'f' (and any other letter) does not.
    int StartMovingEffect(int emitterIndex, float x, float y, float targetX, float targetY, float speed, char kind);
    // Stays at (x, y) for lifetime updates; 999999 for an effect its owner ends.
    int StartEffect(int emitterIndex, float x, float y, int lifetime);
    // Follows the two floats until stopped.
    int StartFollowingEffect(int emitterIndex, const float* xSource, const float* ySource, bool withImage = false);

    // Only following effects react: they end at the next smooth update.
    void StopEffect(int id);
    void SetEffectLifetime(int id, int value);
    // Ends an arrived or stationary effect at the next smooth update.
    void SetEffectEndless(int id) { SetEffectLifetime(id, kEndless); }
    bool IsEffectAlive(int id) const;
    void SetEffectVisible(int id, bool visible);
    // The id the next effect gets.
    int NextEffectId() const { return nextId; }
    // Sets every live effect's drawing offset (the world map scrolls with it).
    void MoveAll(float x, float y);

    // Set by the owner before starting an effect that carries an image.
    Kivo::SharedImageRef effectImage;
    int effectCellDelay = 0;

    // For tools and tests.
    const std::vector<ParticleEffect>& GetEffects() const { return effects; }
    int GetReleasedGroupCount() const { return int(releasedGroups.size()); }
    const EmitterGroup* GetEffectGroup(int id) const;
    int CountParticles() const;
    PyroParticles::IPyroFile* GetEffectFile() const { return effectFile; }
    PyroParticles::IPyroParticleLibrary* GetLibrary() const { return library; }

private:
    int Start(ParticleEffect effect, int emitterIndex);
    ParticleEffect* Find(int id);
    const ParticleEffect* Find(int id) const;
    void EndEffect(size_t index);
    // A loaded library, file and device, between two managers.
    struct Kept;
    static std::vector<std::unique_ptr<Kept>>& KeptFiles();
    static bool keepLoadedFiles;

    PyroParticles::IPyroParticleLibrary* library = nullptr; // freed through destroyLibrary
    void (*destroyLibrary)(PyroParticles::IPyroParticleLibrary*) = nullptr;
    std::vector<std::unique_ptr<EmitterGroup>> releasedGroups;
    std::vector<std::unique_ptr<EmitterGroup>> effectGroups; // parallel to effectTimes and effects
    PyroParticles::IPyroFile* effectFile = nullptr;          // owned by the library
    std::unique_ptr<PyroParticles::CGraphics_Vantor> device;
    PyroParticles::IPyroParticleLibrary* (*createLibrary)(unsigned) = nullptr;
    std::string loadedFrom; // the effect file's path from the folder it was loaded in
    std::vector<float> effectTimes;
    std::vector<float> releasedTimes;
    float rampDistance = 50.0f;
    float minimumSpeed = 0.8f;
    std::vector<ParticleEffect> effects;
    int nextId = 0;
};
