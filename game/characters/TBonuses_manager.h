#pragma once

#include <memory>
#include <vector>

#include "game/devices/TDevice.h"
#include "game/devices/LevelPart.h"

class CharactersHost;
class Bonus_candies;
class Bonus_clown;
class Bonus_coffee;
class Bonus_music;

// The bonuses the player won on the map, for one level: coffee, music, candies,
// clown and sauce, and the passive ones that only mark ownership. It creates
// them from the profile, ticks them, answers who owns what, and opens each
// bonus's explanation window once per player while the bonus blinks.
class TBonuses_manager : public LevelPart {
public:
    // A bonus of the level; the passive ones are plain entries with their kind.
    class sBonus : public TDevice {
    public:
        explicit sBonus(CharactersHost& host);
        ~sBonus() override;
        virtual void Init() {}
        virtual void Update() {}
        virtual void UpdateF(float fraction) { (void)fraction; }
        // Frame 0's cel: tinted to the manager's blink alpha while bonus `blinkKind` blinks,
        // and, while highlighted, drawn again additively at `litAlpha`.
        void DrawBlinkingCel(Kivo::Graphics* g, int blinkKind, int cel, int litAlpha);

        CharactersHost& host;
        TBonuses_manager* manager = nullptr; // not owned
        int kind = -1;
        bool active = false;
        bool charged = false;
        bool tutorialShown = false;
    };
    // The candy plate's drop zone: a click there with the plate in hand returns it.
    class sZones : public TDevice {
    public:
        explicit sZones(TBonuses_manager& manager);
        ~sZones() override;
        void OnClick() override;
        TBonuses_manager& manager;
    };

    explicit TBonuses_manager(CharactersHost& host);
    ~TBonuses_manager() override;

    void Init() override;
    void Update() override;
    void UpdateF(float fraction) override;
    void Draw(Kivo::Graphics* g) override;
    void CollectDrawables(std::vector<Object*>& list) override;
    void ResetHighlight();
    void ShowBonusTutorial();
    void StepBlink();

    sBonus* FindBonus(int kind) const;
    bool HasBonus(int kind) const { return FindBonus(kind) != nullptr; }
    bool IsBonusActive(int kind) const;
    bool IsBonusCharged(int kind) const;
    Bonus_candies* GetCandiesBonus() const;
    Bonus_music* GetMusicBonus() const;
    Bonus_coffee* GetCoffeeBonus() const;
    Bonus_clown* GetClownBonus() const;
    TDevice* GetCandiesDevice() const;
    int GetCandiesPlateNumber() const;

    CharactersHost& host;
    bool blinking = false;
    int cycleLimit = 5, cyclesDone = 0, alpha = 255, alphaStep = -7, tickCounter = 0, ticksPerStep = 1;
    int blinkingKind = -1;
    std::vector<std::unique_ptr<sBonus>> bonuses;
    std::vector<std::unique_ptr<sZones>> zones;
};
