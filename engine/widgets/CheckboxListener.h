#pragma once

namespace Kivo {

class CheckboxListener {
public:
    virtual void CheckboxToggled(int id, bool checked) { (void)id; (void)checked; }
};

} // namespace Kivo
