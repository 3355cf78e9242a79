#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/sound/MusicInterface.h"
#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"

namespace ShellTest {

// Recording fakes of the engine's sound: every call is logged as text.
class FakeInstance : public Kivo::SoundInstance {
public:
    FakeInstance(int id, std::vector<std::string>& log) : id(id), log(log) {}
    void Release() override { released = true, playing = false, Log("Release"); }
    void SetBaseVolume(double v) override { Log("SetBaseVolume " + std::to_string(v)); }
    void SetBasePan(int) override {}
    void AdjustPitch(double steps) override { Log("AdjustPitch " + std::to_string(int(steps))); }
    void SetVolume(double v) override { volume = v; }
    void SetPan(int pan) override { Log("SetPan " + std::to_string(pan)); }
    bool Play(bool looping, bool autoRelease) override {
        playing = true;
        Log(std::string("Play") + (looping ? " loop" : "") + (autoRelease ? " auto" : ""));
        return true;
    }
    void Stop() override { playing = false; }
    bool IsPlaying() override { return playing; }
    bool IsReleased() override { return released; }
    double GetVolume() override { return volume; }

    int id;
    std::vector<std::string>& log;
    bool playing = false, released = false;
    double volume = 1.0;

private:
    void Log(const std::string& what) { log.push_back(std::to_string(id) + ":" + what); }
};

class FakeSoundManager : public Kivo::SoundManager {
public:
    std::vector<std::string> log;
    std::vector<std::unique_ptr<FakeInstance>> instances;
    std::set<std::string> files; // names that load
    std::map<int, std::string> loaded;
    std::map<int, double> baseVolumes;
    bool noChannel = false;

    bool Initialized() override { return true; }
    int LoadSound(const std::string&) override { return -1; }
    bool LoadSound(unsigned id, const std::string& name) override {
        if (!files.count(name)) return false;
        loaded[int(id)] = name;
        return true;
    }
    void ReleaseSound(unsigned) override {}
    void SetVolume(double) override {}
    bool SetBaseVolume(unsigned id, double v) override {
        baseVolumes[int(id)] = v;
        return true;
    }
    bool SetBasePan(unsigned, int) override { return true; }
    Kivo::SoundInstance* GetSoundInstance(unsigned id) override {
        if (noChannel) return nullptr;
        instances.push_back(std::make_unique<FakeInstance>(int(id), log));
        return instances.back().get();
    }
    void ReleaseSounds() override {}
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return 1; }
    void SetMasterVolume(double) override {}
    void NoOp() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override {}
    int GetFreeSoundId() override {
        for (int id = 0; id < 1024; ++id)
            if (!loaded.count(id)) return id;
        return -1;
    }
    int GetNumSounds() override { return int(loaded.size()); }
};

class FakeMusic : public Kivo::MusicInterface {
public:
    std::vector<std::string> log;
    std::set<int> playing;
    bool LoadMusic(int song, const std::string& file) override {
        log.push_back("Load " + std::to_string(song) + " " + file);
        return false;
    }
    bool IsPlaying(int song) override { return playing.count(song) > 0; }
    void FadeIn(int song, int offset, double speed, bool noLoop) override {
        playing.insert(song);
        log.push_back("FadeIn " + std::to_string(song) + " " + std::to_string(offset) + " " + std::to_string(speed) +
                      (noLoop ? " once" : ""));
    }
    void FadeOutAll(bool stop, double speed) override {
        log.push_back(std::string("FadeOutAll ") + (stop ? "stop " : "") + std::to_string(speed));
    }
    void SetVolume(double) override {}
};

} // namespace ShellTest
