#include "game/shell/ParticleManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/Debug.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/FileSystem.h"
#include "game/shell/ParticleDevice.h"

using namespace PyroParticles;

std::string ParticleManager::EffectFileProblem(const std::string& path, const std::string& error) {
    // The reader names the file by its name alone; the game folder's path says where it lies.
    const std::string name = Kivo::GetFileName(path);
    return error.rfind(name, 0) == 0 ? path + error.substr(name.size()) : path + ": " + error;
}

struct ParticleManager::Kept {
    Kept(PyroParticles::IPyroParticleLibrary* (*create)(unsigned), void (*destroy)(PyroParticles::IPyroParticleLibrary*),
         std::string loadedFrom, PyroParticles::IPyroParticleLibrary* library, PyroParticles::IPyroFile* file,
         std::unique_ptr<PyroParticles::CGraphics_Vantor> device)
        : create(create), destroy(destroy), loadedFrom(std::move(loadedFrom)), library(library), file(file),
          device(std::move(device)) {}
    // What is still kept at the end of the run goes as its manager would have freed it.
    ~Kept() {
        if (file) file->DestroyTextures();
        device.reset();
        if (library && destroy) destroy(library);
    }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

    PyroParticles::IPyroParticleLibrary* (*create)(unsigned);
    void (*destroy)(PyroParticles::IPyroParticleLibrary*);
    std::string loadedFrom;
    PyroParticles::IPyroParticleLibrary* library;
    PyroParticles::IPyroFile* file;
    std::unique_ptr<PyroParticles::CGraphics_Vantor> device;
};

bool ParticleManager::keepLoadedFiles = false;

std::vector<std::unique_ptr<ParticleManager::Kept>>& ParticleManager::KeptFiles() {
    static std::vector<std::unique_ptr<Kept>> kept;
    return kept;
}

void ParticleManager::KeepLoadedFiles(bool keep) {
    keepLoadedFiles = keep;
    if (!keep) KeptFiles().clear();
}

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager() {
    effectGroups.clear();
    releasedGroups.clear();
    // A few at once: the level, its bottom bar and a screen over it each hold one.
    constexpr size_t kMostKept = 8;
    if (keepLoadedFiles && !loadedFrom.empty() && library && effectFile && destroyLibrary && KeptFiles().size() < kMostKept) {
        KeptFiles().push_back(
            std::make_unique<Kept>(createLibrary, destroyLibrary, loadedFrom, library, effectFile, std::move(device)));
        return;
    }
    if (effectFile) effectFile->DestroyTextures();
    device.reset();
    if (library && destroyLibrary) destroyLibrary(library);
}

void ParticleManager::Init() { Init(LibraryEntry{CreateParticleLibrary, DestroyParticleLibrary}); }

void ParticleManager::Init(const LibraryEntry& entry, const char* fileName) {
    rampDistance = 50.0f;
    minimumSpeed = 0.8f;
    createLibrary = entry.create;
    if (keepLoadedFiles) {
        loadedFrom = Kivo::Platform::GetCurrentDir() + "/" + fileName;
        std::vector<std::unique_ptr<Kept>>& kept = KeptFiles();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            Kept& found = **it;
            if (found.create != entry.create || found.destroy != entry.destroy || found.loadedFrom != loadedFrom) continue;
            library = std::exchange(found.library, nullptr);
            destroyLibrary = found.destroy;
            effectFile = std::exchange(found.file, nullptr);
            device = std::move(found.device);
            kept.erase(it);
            // The one draw of the program's generator a fresh manager makes, and its seed.
            library->SetRandomSeed(uint32_t(Kivo::RandomInt()));
            library->SetDevice(device.get());
            return;
        }
    }
    device = std::make_unique<CGraphics_Vantor>(Kivo::gKivoApp);
    library = entry.create(kParticleLibraryVersion);
    destroyLibrary = entry.destroy;
    // Drawn also without a library, so a replay draws the same numbers either way.
    const uint32_t seed = uint32_t(Kivo::RandomInt());
    if (!library) {
        Kivo::DebugPrint("Particles: the particle library could not be created; running without particles\n");
    } else {
        library->SetRandomSeed(seed);
        library->SetDevice(device.get());
        effectFile = library->LoadPyroFile(fileName);
        if (!effectFile) {
            // A level without its effects plays wrong (no sparks on a sale, no stars on the
            // map): a game refuses the file, as datacheck does.
            const std::string problem = EffectFileProblem(fileName, library->GetLastError());
            if (Kivo::gKivoApp) Kivo::gKivoApp->RefuseData(problem);
            else Kivo::DebugPrint("Particles: %s; running without particles\n", problem.c_str());
        } else {
            effectFile->CreateTextures();
        }
    }
}

int ParticleManager::Start(ParticleEffect effect, int emitterIndex) {
    effect.id = nextId++;
    effect.visible = true;
    effect.stopRequested = false;
    if (effect.hasImage) {
        effect.image = effectImage;
        effect.cellDelay = effectCellDelay;
    }
    const char* name = nullptr;
    if (effectFile)
        if (IPyroFileEmitter* emitter = effectFile->GetFileEmitter(emitterIndex)) name = emitter->GetName();
    effectTimes.push_back(0.0f);
    auto group = std::make_unique<EmitterGroup>(-1, 0);
    // Made off screen; the first smooth update places it.
    if (name) group->AddEmitter(effectFile, name, 0.0f, -100, -100, 0);
    effectGroups.push_back(std::move(group));
    effects.push_back(std::move(effect));
    return effects.back().id;
}

int ParticleManager::StartMovingEffect(int emitterIndex, float x, float y, float targetX, float targetY,
                                       float speed, char kind) {
    ParticleEffect effect;
    effect.moving = true;
    effect.x = x;
    effect.y = y;
    effect.targetX = targetX;
    effect.targetY = targetY;
    effect.speed = speed;
    effect.lifetime = 0;
    effect.hasImage = kind == EffectKind::MovingWithImage;
    return Start(std::move(effect), emitterIndex);
}

int ParticleManager::StartEffect(int emitterIndex, float x, float y, int lifetime) {
    ParticleEffect effect;
    effect.moving = true;
    effect.x = effect.targetX = x;
    effect.y = effect.targetY = y;
    effect.speed = 0;
    effect.lifetime = lifetime;
    return Start(std::move(effect), emitterIndex);
}

int ParticleManager::StartFollowingEffect(int emitterIndex, const float* xSource, const float* ySource,
                                          bool withImage) {
    ParticleEffect effect;
    effect.following = true;
    effect.xSource = xSource;
    effect.ySource = ySource;
    effect.hasImage = withImage;
    return Start(std::move(effect), emitterIndex);
}

ParticleEffect* ParticleManager::Find(int id) {
    for (ParticleEffect& effect : effects)
        if (effect.id == id) return &effect;
    return nullptr;
}

const ParticleEffect* ParticleManager::Find(int id) const {
    for (const ParticleEffect& effect : effects)
        if (effect.id == id) return &effect;
    return nullptr;
}

void ParticleManager::StopEffect(int id) {
    ParticleEffect* effect = Find(id);
    if (!effect) return;
    effect->stopRequested = true;
    // What it followed may go with the stop (a tip coin is erased right after): it is not read again.
    effect->xSource = effect->ySource = nullptr;
}

void ParticleManager::SetEffectLifetime(int id, int value) {
    if (ParticleEffect* effect = Find(id)) effect->age = float(value);
}

bool ParticleManager::IsEffectAlive(int id) const { return Find(id) != nullptr; }

void ParticleManager::SetEffectVisible(int id, bool visible) {
    if (ParticleEffect* effect = Find(id)) effect->visible = visible;
}

const EmitterGroup* ParticleManager::GetEffectGroup(int id) const {
    for (size_t i = 0; i < effects.size(); ++i)
        if (effects[i].id == id) return effectGroups[i].get();
    return nullptr;
}

int ParticleManager::CountParticles() const {
    int total = 0;
    for (const auto* groups : {&effectGroups, &releasedGroups})
        for (const auto& group : *groups)
            for (const EmitterGroup::Item& item : group->GetItems()) total += item.instance->GetNumParticles();
    return total;
}

void ParticleManager::MoveAll(float x, float y) {
    for (auto& group : effectGroups) group->Offset(x, y, 0.0f);
}

void ParticleManager::Update() {
    for (size_t i = 0; i < effectGroups.size(); ++i) effectGroups[i]->Advance(effectTimes[i], kClockStep);
    for (size_t i = 0; i < releasedGroups.size(); ++i) releasedGroups[i]->Advance(releasedTimes[i], kClockStep);
    for (size_t i = 0; i < effectGroups.size(); ++i) effectGroups[i]->Step(effectTimes[i], kClockStep, false, 0);
    for (size_t i = 0; i < releasedGroups.size(); ++i)
        releasedGroups[i]->Step(releasedTimes[i], kClockStep, false, 0);
    for (size_t i = 0; i < effectGroups.size(); ++i) effectGroups[i]->Prune(effectTimes[i], kPruneAfter);
    // Released groups are pruned too, and go with their clock once empty, so
    // effects started all game long do not pile up.
    for (size_t i = 0; i < releasedGroups.size();) {
        releasedGroups[i]->Prune(releasedTimes[i], kPruneAfter);
        if (releasedGroups[i]->GetCount() == 0) {
            releasedGroups.erase(releasedGroups.begin() + std::ptrdiff_t(i));
            releasedTimes.erase(releasedTimes.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    if (!effectGroups.empty() || !releasedGroups.empty()) {
        for (float& time : effectTimes) time += kClockStep;
        for (float& time : releasedTimes) time += kClockStep;
    }
}

void ParticleManager::EndEffect(size_t index) {
    releasedGroups.push_back(std::move(effectGroups[index]));
    releasedTimes.push_back(effectTimes[index]);
    effectGroups.erase(effectGroups.begin() + std::ptrdiff_t(index));
    effectTimes.erase(effectTimes.begin() + std::ptrdiff_t(index));
    effects.erase(effects.begin() + std::ptrdiff_t(index));
}

void ParticleManager::UpdateF(float fraction) {
    for (size_t i = 0; i < effects.size();) {
        ParticleEffect& effect = effects[i];
        const float time = effectTimes[i];
        IPyroParticleEmitter* emitter = effectGroups[i]->GetFirst();
        bool ended = false;
        if (effect.moving) {
            const float dx = effect.targetX - effect.x, dy = effect.targetY - effect.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float ux = distance > 0 ? dx / distance : 0, uy = distance > 0 ? dy / distance : 0;
            const float r = std::min(distance, rampDistance);
            const float v = r * (effect.speed - minimumSpeed) / rampDistance + minimumSpeed;
            effect.x += ux * v * fraction;
            effect.y += uy * v * fraction;
            if (emitter) emitter->Move(time, kClockStep, effect.x, effect.y, 0.0f, true);
            if (r <= minimumSpeed) {
                // Lifetimes count 10 ms updates, whatever the frame rate.
                effect.age += fraction;
                ended = effect.age >= float(effect.lifetime);
            }
        } else if (effect.following) {
            if (effect.xSource) effect.x = *effect.xSource;
            if (effect.ySource) effect.y = *effect.ySource;
            if (emitter) emitter->Move(time, kClockStep, effect.x, effect.y, 0.0f, true);
            ended = effect.stopRequested;
        }
        if (ended) {
            EndEffect(i);
            continue;
        }
        if (effect.hasImage) {
            const Kivo::Image* image = effect.image.GetImage();
            // Cels count updates, like the age: a smooth update adds its fraction of one,
            // and a cel lasts delay + 1 updates whatever the frame rate.
            effect.cellCounter += fraction;
            const float celTime = float(effect.cellDelay + 1);
            if (effect.cellCounter >= celTime) {
                effect.cellCounter -= celTime;
                ++effect.cell;
            }
            if (image && effect.cell >= image->mNumRows * image->mNumCols) effect.cell = 0;
        }
        ++i;
    }
}

void ParticleManager::Draw(Kivo::Graphics* graphics) {
    if (!graphics) return;
    Kivo::GraphicsStateScope scope(*graphics);
    if (device) device->SetGraphics(graphics);
    for (size_t i = 0; i < effectGroups.size(); ++i)
        if (effects[i].visible) effectGroups[i]->Render();
    for (auto& group : releasedGroups) group->Render();
    if (device) device->SetGraphics(nullptr);
    graphics->SetDrawMode(Kivo::kDrawModeNormal);
    for (const ParticleEffect& effect : effects) {
        Kivo::Image* image = effect.image.GetImage();
        if (!effect.visible || !effect.hasImage || !image) continue;
        const int columns = std::max(1, image->mNumCols), rows = std::max(1, image->mNumRows);
        graphics->DrawImageCel(image, int(effect.x - float(image->mWidth / (columns * 2))),
                               int(effect.y - float(image->mHeight / (rows * 2))), effect.cell);
    }
}
