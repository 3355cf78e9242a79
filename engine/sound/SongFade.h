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

// The update loop both back ends share over their songs by id: each fade
// moves a step; stop(id, song) when a stopping fade has just reached silence,
// then send(id, song) passes the new volume on.
template <class Songs, class Stop, class Send>
void AdvanceFades(Songs& songs, Stop stop, Send send) {
    for (auto& [id, song] : songs) {
        const SongFade::Step step = song.Advance();
        if (step == SongFade::Step::None) continue;
        if (step == SongFade::Step::Silenced && song.stopOnFade) stop(id, song);
        send(id, song);
    }
}

// Every song fades out at the speed, stopping at silence when told.
template <class Songs>
void FadeOutEvery(Songs& songs, bool stopWhenSilent, double speed) {
    for (auto& [id, song] : songs) {
        song.fadeStep = -speed;
        song.stopOnFade = stopWhenSilent;
    }
}

} // namespace Kivo
