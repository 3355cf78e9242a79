#pragma once

namespace Kivo {

// The volume and fade of one song, kept alike by both music back ends. Each
// update moves the volume by the fade step, held between 0 and the song's
// maximum; the fade ends at either bound.
struct SongFade {
    double volume = 0.0;
    double fadeStep = 0.0;
    double maxVolume = 1.0;
    bool stopOnFade = false; // a fade that reaches silence stops the song

    enum class Step { None, Moved, Silenced };
    // Silenced: the fade just reached 0 (the back end stops the song when stopOnFade says so).
    Step Advance() {
        if (fadeStep == 0) return Step::None;
        volume += fadeStep;
        if (volume > maxVolume) {
            volume = maxVolume;
            fadeStep = 0;
        } else if (volume < 0) {
            volume = 0;
            fadeStep = 0;
            return Step::Silenced;
        }
        return Step::Moved;
    }
};

} // namespace Kivo
