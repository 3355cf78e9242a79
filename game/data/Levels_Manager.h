#pragma once

// The game mode, the story level the player has reached, the hand-over state
// between a level and the world map, and the stage of any level, from the
// stage ranges of the parameter record.

class Levels_Manager {
public:
    static Levels_Manager& GetInstance();
    Levels_Manager() = default;
    virtual ~Levels_Manager() = default;

    static constexpr int kStory = 0;
    static constexpr int kSurvival = 1;
    static constexpr int kRelax = 2;

    // Raises the current level to n when n is not below it, then loads n's row.
    bool LoadLevel(int n);
    // The next story level; the world map's choice is used up.
    void NextLevel();
    // The level chosen on the world map when that is a replay, else the current one.
    int GetPlayLevel() const;
    int GetPlayLevelClamped() const;
    int GetCurrentLevel() const { return currentLevel; }
    int GetLastLevel() const;
    // The profile's "Level" held to 1 .. the last level + 1 (the story done): a
    // value edited by hand neither opens every restaurant nor sizes the map's
    // tables by billions. Without a loaded record only the floor applies.
    int ClampReachedLevel(int level) const;
    // Stage 1 to 8 of a level, -1 for the level being played. Outside the story
    // the world map's choice is itself the stage.
    int GetStageOfLevel(int level) const;
    bool IsStageFirstLevel() const;
    bool IsOtherStage(int level) const;
    bool IsReplay() const;
    bool IsStoryMode() const { return mode == kStory; }
    bool IsSurvivalMode() const { return mode == kSurvival; }
    bool IsRelaxMode() const { return mode == kRelax; }
    void SetMode(int newMode) { mode = newMode; }
    bool HasReturnedFromLevel() const { return returnedFromLevel != 0; }
    void ClearReturnedFromLevel() { returnedFromLevel = 0; }

    // Written directly by the level ('l' lost; 'G', 'S', 'N' story; 'U' survival
    // or relax) and read by the world map.
    char resultLetter = 'n';
    // Set by the game manager when a finished level hands over to the world map.
    unsigned char returnedFromLevel = 0;
    int mode = kStory;
    int currentLevel = 0;

private:
    // The nesting depth is an argument, so that reads from the loading thread write nothing.
    int StageOfLevel(int level, int depth) const;
};
