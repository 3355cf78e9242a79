#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/devices/TDevice.h"

struct StaffWorkAnimParams;

// The image layer's shared copy of a file; empty outside the application.
Kivo::SharedImageRef LoadDeviceImage(const std::string& path);
// A path pattern with up to two integers.
std::string DevicePath(const char* pattern, int a, int b = 0);

// What stoves and food-upgrade machines share: a duration by level and the
// coffee bonus, the staff of their family at them, the work images of the
// three looks, and the drawing of the carried member's preview and of the
// working member's animation.
class CookingDevice : public TDevice {
public:
    ~CookingDevice() override = 0;

    // Member of `staff` at this device; unless counted, not the one the player carries.
    bool HasStaffIn(const std::vector<std::unique_ptr<Staff>>& staff, bool countSelected) const;
    // Duration by the level's time, or the bonus time while the coffee bonus runs; a running
    // process keeps its elapsed share.
    void ApplyDurationOf(int levelTime, int bonusTime);
    // The three looks' work images from "<look folder>/<level>/<folder>/<name>", on the record's grids.
    void LoadWorkImages(const char* folder, const char* namePattern, const StaffWorkAnimParams& anim);
    // Where a member of his look stands at this device.
    float StandX(const Staff& member) const;
    float StandY(const Staff& member) const;
    // Takes the member as the one on his way and routes him to his standing point: one point
    // when he stands there, else a step out to S, a walk to W and a step in, both door legs
    // showing the door animations from `doorCode` on.
    void RouteStaff(Staff& member, int doorCode, char doorLetter, float sx, float sy, float wx, float wy);
    void DrawCarriedPreview(Kivo::Graphics* g);
    void DrawWorkAnimation(Kivo::Graphics* g, const Staff* member, const StaffWorkAnimParams& anim);
    // A click while the hand carries a staff member: refused with his look's error sound when
    // the device is staffed already, else he is sent here.
    void TakeCarriedStaff(bool staffed);

    // A carried member was sent here; the family's staff work leaves the device to him.
    bool staffSent = false;
};
