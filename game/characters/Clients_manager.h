#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "game/characters/ClientsPart.h"

class CharactersHost;
class Client;
class PlaceClient;

// The clients of one running level: reads the level's arrival and order lists,
// spawns a client whenever the level clock reaches the next arrival, hands out
// the orders in turn, ticks the clients, counts the active ones, keeps the mood
// pictures, limits the voices playing at once and runs the interior's mood
// preview and blink. Clients are never removed: their index is their identity.
class Clients_manager : public ClientsPart {
public:
    explicit Clients_manager(CharactersHost& host);
    ~Clients_manager() override;

    void Init() override;
    void Update() override;
    void UpdateF(float dt) override;
    void CollectDrawables(std::vector<Object*>& list) override;
    int GetActiveClientCount() override { return activeCount; }
    void Reset() override {}

    // The level's lists from the clients and orders files of the mode.
    void LoadLevelLists(int level);
    void CheckArrival();
    void AdvanceArrival();
    // Refused while a client waits at the door; answers the client made.
    Client* SpawnClient();
    void SpawnTutorialClient(int step);

    int CountClientsWalkingToPlace() const;
    void SetAllCharmed(bool on);
    void BeginMoodPreview();
    void EndMoodPreview();
    void StartBlink() { blinkActive = true; }
    void StepMoodPreview();
    void ApplyInteriorPatience(int comfort);

    // The types allowed at the level's stage; -1 when none is.
    int PickClientType();
    // The next type of the in-turn cycle allowed at the stage; -1 when none is.
    int NextCycleType();
    std::vector<int> ListAllowedClientTypes() const;
    int GetOrderIndex() const { return orderIndex; }
    void NextOrderIndex();
    // The empty order when the list has none.
    std::string GetOrder(int i) const;
    void PlayClientVoice(int soundId);
    int GetMoodBarWidth() const { return 26; }
    // Entry n of the mood list ('u', 'm' or 'd').
    Kivo::SharedImageRef MoodImage(char mood, int n) const;
    // A survival client's heart interval after the shortening so far.
    int ShortenForSurvival(int interval);
    Client* ClientAt(int index) const;
    // The client at index as a client place sees it; null when there is none.
    PlaceClient* PlaceClientAt(int index);

    CharactersHost& host;
    std::vector<std::unique_ptr<Client>> clients;
    std::vector<Kivo::SharedImageRef> moodDown, moodMiddle, moodUp;
    int barAlpha = 255;
    bool previewFlag = false, shownPreviewPhase = false, blinkActive = false, blinkPhase = false;
    bool previewPhase = false, appliedBlinkPhase = false;
    int typeCycleIndex = 0;
    std::vector<int> typeCycle;
    int survivalCounter = 0, clientIndexLimit = 0, smileDeltaTime = 0, survivalStep = 0, smileTimeMin = 0;
    std::vector<int> arrivals;
    int arrivalIndex = 0, arrivalBase = 0;
    std::vector<std::string> orders;
    int orderIndex = 0;
    bool tutorialSpawned = false;
    int blinkTimer = 30, blinkPeriod = 30, blinkCount = 0, blinkCountLimit = 4;
    std::vector<int> playingVoices;
    int activeCount = -1;

private:
    struct PlaceView;
    std::vector<std::unique_ptr<PlaceView>> placeViews;
};
