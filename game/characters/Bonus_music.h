#pragma once

#include <memory>
#include <vector>

#include "game/characters/TimedBonus.h"

class PathMover;

// The music box: while it plays, the clients at their places dance and their
// patience stands still, and notes fly off toward the left edge.
class Bonus_music : public TimedBonus {
public:
    Bonus_music(CharactersHost& host, bool upgraded);
    ~Bonus_music() override;
    void Init() override;
    void Update() override;
    void UpdateF(float fraction) override;
    void OnClick() override;
    void Draw(Kivo::Graphics* g) override;

    void DrawNextNoteInterval();
    void LaunchNote();

    std::vector<int> watchList;
    // The notes in flight from the box to the left edge, each with its image number.
    std::vector<std::unique_ptr<PathMover>> notes;
    std::vector<int> noteImageNumbers;
    int noteCounter = 0, nextNote = 0, noteMin = 60, noteMax = 150;
    std::vector<Kivo::SharedImageRef> noteImages;
};
