#pragma once

// The decoded-sound cache: sounds that had to be decoded are kept as PCM WAVE
// files (with the source's name and time in a "dep " chunk and scrambled
// samples) so that later runs read them instead of decoding again.

#include "engine/platform/AudioMixer.h"

#include <cstdint>
#include <string>

namespace Kivo {

// The scramble byte of every cache file this program writes.
inline constexpr uint8_t kSoundCacheScramble = 0x5A;

// The cache file of a sound name (no extension) under the cache folder, or
// empty: no folder, a name that is short or absolute, or a name whose ".."
// components would lead out of the cache folder.
std::string GetSoundCachePath(const std::string& cacheFolder, const std::string& name);

// A file's last-write time on disk in 100 ns units since 1601-01-01; 0 and
// false when it is not on disk. Looks at the disk only, never the archive.
bool GetFileWriteTime(const std::string& fileName, uint64_t* fileTime);
uint64_t GetFileWriteTime(const std::string& fileName);

// Writes a cache file (folders along the path are created). Returns success.
bool WriteSoundCacheFile(const std::string& cachePath, const Platform::AudioFormat& format, const uint8_t* data,
                         uint32_t length, const std::string& sourceName, uint64_t sourceTime);

// Writes a plain PCM WAVE file ("fmt " and "data" only). Returns success.
bool WritePcmWaveFile(const std::string& path, const Platform::AudioFormat& format, const uint8_t* data,
                      uint32_t length);

} // namespace Kivo
