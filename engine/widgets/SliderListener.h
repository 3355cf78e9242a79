#pragma once

namespace Kivo {

class SliderListener {
public:
    // value from 0 to 1
    virtual void SliderValueChanged(int id, double value) { (void)id; (void)value; }
};

} // namespace Kivo
