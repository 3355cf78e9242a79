// Feeds arbitrary bytes to the music library as a tracker module held in
// memory; a module that loads plays a few mixer buffers, from its start and
// from a later order, before it is freed.
#include <cstddef>
#include <cstdint>

#include "engine/platform/MusicLibraryApi.h"

extern "C" {
void KivoMusic_AttachMixer(const KivoMusicMixerLink* link);
int BASS_Init(int device, uint32_t frequency, uint32_t flags, void* window, void* classId);
uint32_t BASS_MusicLoad(int inMemory, const void* file, uint64_t offset, uint32_t length, uint32_t flags,
                        uint32_t frequency);
int BASS_MusicFree(uint32_t handle);
int BASS_ChannelPlay(uint32_t handle, int restart);
int BASS_ChannelSetPosition(uint32_t handle, uint64_t position);
}

namespace {

// A mixer of one stream that the harness calls itself.
KivoMusicRenderFn gRender = nullptr;
int AddStream(void*, KivoMusicRenderFn function, void*) {
    gRender = function;
    return 1;
}
void RemoveStream(void*, int) { gRender = nullptr; }
const KivoMusicMixerLink kLink{nullptr, AddStream, RemoveStream};

void Play(int buffers) {
    static int16_t out[2 * 256];
    for (int i = 0; i < buffers && gRender; ++i) gRender(nullptr, out, 256);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (KivoMusic_AttachMixer(&kLink), BASS_Init(1, 44100, 0, nullptr, nullptr), true);
    (void)ready;
    if (size == 0 || size > (1u << 20)) return 0;
    const uint32_t handle = BASS_MusicLoad(1, data, 0, uint32_t(size), 0, 44100);
    if (!handle) return 0;
    BASS_ChannelPlay(handle, 1);
    Play(2);
    BASS_ChannelSetPosition(handle, 0x80000000u | 1u);
    Play(1);
    BASS_MusicFree(handle);
    return 0;
}
