#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/foundation/Color.h"
#include "engine/widgets/Widget.h"
#include "game/data/LevelSelection.h"
#include "game/shell/StageActor.h"
#include "game/shell/StageListener.h"
#include "game/shell/TransitionListener.h"

class GameManager;

namespace Kivo {
class MemoryImage;
}

namespace GameTheater {

// The one full-window widget every screen of the game is pushed onto, by name,
// and popped from with a result code that its listener receives. Requests may
// be carried out behind a black fade. It also carries the level chosen on the
// world map and the running game manager.
//
// Each request made with a transition keeps its own operation, carried out once
// at its own fade's black moment, in the order asked; a pop remembers the entry
// that was on top when it was asked and does nothing once that entry has gone.
//
// A screen that leaves (closed, or covered by another) leaves its picture under the
// stage's widgets while a fade is still to bring the next screen: a fade over a screen
// that draws nothing darkens that picture drawn afresh each frame, so its darkness
// follows the update count and not how many frames the machine drew. A screen that
// leaves at a fade's black moment leaves black. With no fade to come the picture goes.
class Stage : public Kivo::Widget, public Transitions::TransitionListener, public LevelSelection {
public:
    enum Operation { OpPop = 0, OpPopTo = 1, OpPush = 2, OpNone = 3 };
    enum TransitionKind { NoTransition = 0, DefaultTransition = -1 };
    // The code of an entry closed because its screen deleted itself while covered.
    static constexpr int kCoveredAway = -1;

    static Stage& GetInstance();
    Stage();
    ~Stage() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void Draw(Kivo::Graphics* g) override;

    virtual void Push(std::string name, Kivo::Widget* widget, StageListener* listener, bool exclusive, int transition);
    virtual void Pop(int code, int transition);
    virtual void PopTo(std::string name, int code, int transition);
    virtual void DoPop(int code);
    virtual void DoPush(StageActor actor);
    virtual void StartTransition(int kind);
    virtual void RemoveAllActors();
    virtual Kivo::Color GetBackgroundColor() const { return backgroundColor; }
    virtual void SetBackgroundColor(int red, int green, int blue, int alpha);

    void OnTransitionEnd() override;

    int GetSelectedLevel() const override { return selectedLevel; }
    void SetSelectedLevel(int level) override { selectedLevel = level; }

    void SetGameManager(GameManager* manager) { gameManager = manager; }
    GameManager* GetGameManager() const { return gameManager; }

    // The entries, bottom first, for those that inspect the stack.
    size_t GetActorCount() const { return actors.size(); }
    const StageActor& GetActor(size_t index) const { return actors[index].actor; }
    size_t GetPendingCount() const { return pending.size(); }

    // The level the world map chose for the next play; -10 means none.
    int selectedLevel = 0;
    GameManager* gameManager = nullptr; // not owned

private:
    struct Entry {
        StageActor actor;
        uint64_t serial = 0; // tells an entry apart from a later one of the same name
    };
    struct Request {
        int operation = OpNone;
        StageActor actor;       // push
        int code = -1;          // pop, pop-to
        std::string targetName; // pop-to
        uint64_t topSerial = 0; // pop, pop-to: the entry on top when asked
    };

    // Keeps the request until its own fade turns black; a pop notes the entry on top now.
    void AskBehind(Request request, int transition);
    void CarryOut(const Request& request);
    bool TopIs(uint64_t serial) const { return !actors.empty() && actors.back().serial == serial; }
    bool Holds(uint64_t serial) const;
    void PopUntil(const std::string& name, int code);
    // Closes the covered entries whose screens went when an exclusive entry covered
    // them (a screen that deletes itself on leaving the window): their listeners hear
    // code kCoveredAway, and no later rebuild puts a deleted widget back.
    void CloseDeletedCovered();

    // Before a screen's widget leaves: what the stage shows, or black at a fade's black moment.
    void HoldPicture();
    void DropPicture();

    Kivo::Color backgroundColor{0, 0, 0, 255};
    std::unique_ptr<Kivo::MemoryImage> heldPicture; // drawn under the widgets while held
    bool holdsBlack = false;       // held: the background colour instead of a picture
    bool atBlackMoment = false;    // a fade's request is being carried out
    int heldSince = 0;             // the update count when held
    bool removingAll = false;      // the stack is being emptied: nothing is held
    std::deque<Entry> actors; // the back is the top
    std::deque<Request> pending; // one per fade still short of its black moment, oldest first
    uint64_t nextSerial = 1;
};

} // namespace GameTheater
