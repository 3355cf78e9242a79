#pragma once

#include <memory>
#include <vector>

#include "game/devices/TBody.h"
#include "game/devices/TDevice.h"

class Staff_manager;
class WindowAnimation;

// One hired worker. He belongs to one device and sits in the staff list of
// that device's family; the staff manager dispatches him and moves him
// between lists. He walks with an owned body and shows his animations by
// letter; the device he works at draws his work animation.
class Staff : public TDevice {
public:
    // The walking body; the member draws himself.
    class sBody : public TBody {
    public:
        ~sBody() override;
    };

    Staff();
    ~Staff() override;

    void Init(int id, TDevice* device);
    void LoadAnimations(int level);
    void Draw(Kivo::Graphics* g) override;
    void Update();
    void UpdateF(float dt);
    void OnClick() override;
    void OnDrop() override;
    void OnMouseOver() override;
    void PlaceAtDevice(TDevice* target);
    void GoToDevice(TDevice* target);
    void TakeFood(int& handId);
    int GetAnchorOffsetX() const;
    int GetAnchorOffsetY() const;
    char GetAnimLetter() const;
    Kivo::Image* SelectAnimImage(char letter);
    // The door animation entry shown on a door leg; -1 for none.
    int DoorEntry() const;
    // The walking speed by the staff level and the coffee boost.
    float CurrentSpeed() const;
    void RestartAnimation();
    // The carried food of a waiter, at his hand for the carry direction.
    void DrawCarriedFood(Kivo::Graphics* g);
    // The member's badge on the bib of `body`, a picture of him drawn with its cel's top-left at
    // (bodyX, bodyY): by himself, and by the device he works at.
    void DrawBadge(Kivo::Graphics* g, const Kivo::Image& body, int bodyX, int bodyY) const;

    Kivo::SharedImageRef standImage, standBackImage, standFrontImage;
    std::vector<Kivo::SharedImageRef> inOutImages;
    Kivo::SharedImageRef walkSouthImage, walkNorthImage, walkEastImage, walkWestImage;
    Kivo::SharedImageRef traySouthImage, trayNorthImage, trayEastImage, trayWestImage;
    Kivo::SharedImageRef greetImage, winImage;
    std::unique_ptr<WindowAnimation> coffeeIcon;
    int idleCounter = 0;
    int frameRows = 1, frameColumns = 1;
    bool arrivalNotified = false;
    Kivo::SharedImageRef shadowImage;
    int shadowOffsetX = 0, shadowOffsetY = 0;
    sBody body;
    bool working = false; // dispatched, working, or on a delivery
    TDevice* device = nullptr; // the device he belongs to or walks to; not owned
    bool hidden = false;       // picked up: not drawn, not moved, never dispatched
    TDevice* sourceCounter = nullptr;
    int targetClient = -1;
    bool carriesSideDish = false;
    int sideDishCode = -1;
    bool frontLook = false, backLook = false;
    bool coffeeIconPlaying = false;
    bool greeting = false;
    // The badge he wears (0-based), chosen when he is created and kept when he moves to another
    // family while nobody there wears it; -1 for none.
    int badge = -1;
    // The manager that made him; not owned.
    Staff_manager* manager = nullptr;

private:
    Staff_manager* Manager() const;
};
