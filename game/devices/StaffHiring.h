#pragma once

#include <string>

// What the staff manager answers the hire button. The staff manager of the
// devices implements it; the level forwards to it.
class StaffHiring {
public:
    virtual ~StaffHiring() = default;
    // The price of the next hire: the price list at the hire counter, 0 past its end.
    virtual int GetHirePrice() = 0;
    // Devices that still have no staff member.
    virtual int CountFreeDevices() = 0;
    virtual void RaiseHireCounter() = 0;
    // An empty code hires for the first device without staff.
    virtual void CreateStaffFromCode(int count, const std::string& code) = 0;
};
