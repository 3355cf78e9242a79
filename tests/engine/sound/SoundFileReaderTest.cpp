#include "engine/sound/SoundFileReader.h"

#include "engine/sound/SoundSource.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

using namespace Kivo::Test;

bool ReadWav(const std::string& bytes, DecodedSound* sound, uint64_t diskTime = 0) {
    MemorySoundSource source(bytes.data(), bytes.size());
    return ReadWavSound(source, sound, [diskTime](const std::string&) { return diskTime; });
}

bool ReadAu(const std::string& bytes, DecodedSound* sound) {
    MemorySoundSource source(bytes.data(), bytes.size());
    return ReadAuSound(source, sound);
}

std::string AuFile(uint32_t size, uint32_t encoding, const std::string& data, uint32_t offset = 24) {
    return ".snd" + Be32(offset) + Be32(size) + Be32(encoding) + Be32(8000) + Be32(1) +
           std::string(offset > 24 && offset < 64 ? offset - 24 : 0, '\0') + data;
}

std::string DepChunk(const std::string& name, uint64_t time, const std::string& extra = "") {
    return Chunk("dep ", Le16(static_cast<uint32_t>(name.size())) + name + Le32(time & 0xFFFFFFFF) + Le32(time >> 32) +
                             extra);
}

TEST(WavReader, WithoutFmtChunkPlaysAs16BitMonoAt22050) {
    DecodedSound sound;
    ASSERT_TRUE(ReadWav(Riff(Chunk("data", "\x01\x02\x03\x04")), &sound));
    EXPECT_EQ(sound.format.channels, 1);
    EXPECT_EQ(sound.format.samplesPerSecond, 22050);
    EXPECT_EQ(sound.format.bitsPerSample, 16);
    EXPECT_EQ(sound.data, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(WavReader, ReadsFormatSkipsUnknownChunksAndFailsWithoutData) {
    DecodedSound sound;
    ASSERT_TRUE(ReadWav(Riff(FmtChunk(2, 44100, 8) + Chunk("LIST", "abcd") + Chunk("data", "\x80\x81")), &sound));
    EXPECT_EQ(sound.format.channels, 2);
    EXPECT_EQ(sound.format.samplesPerSecond, 44100);
    EXPECT_EQ(sound.format.bitsPerSample, 8);
    EXPECT_EQ(sound.data.size(), 2u);

    EXPECT_FALSE(ReadWav(Riff(FmtChunk(1, 22050, 16)), &sound));
    EXPECT_FALSE(ReadWav(Riff(FmtChunk(1, 22050, 16, 3) + Chunk("data", "ab")), &sound));  // not PCM
    EXPECT_FALSE(ReadWav("RIFX" + Le32(4) + "WAVE", &sound));
    EXPECT_FALSE(ReadWav(Riff(FmtChunk(6, 22050, 16) + Chunk("data", "ab")), &sound));  // channels we cannot play
}

TEST(WavReader, OddSizedChunksAreNotPadded) {
    DecodedSound sound;
    // An odd chunk followed directly by the next one reads well...
    EXPECT_TRUE(ReadWav(Riff(Chunk("odd ", "abc") + Chunk("data", "xy")), &sound));
    // ...while a padding byte after it puts every later chunk out of step.
    EXPECT_FALSE(ReadWav(Riff(Chunk("odd ", "abc") + std::string(1, '\0') + Chunk("data", "xy")), &sound));
}

TEST(WavReader, DataSizeBeyondTheFileIsRefused) {
    DecodedSound sound;
    const std::string claimsMore = Riff("data" + Le32(0x7FFFFFF0) + "abcd");
    EXPECT_FALSE(ReadWav(claimsMore, &sound));
    EXPECT_TRUE(sound.data.empty());
    EXPECT_FALSE(ReadWav(Riff("data" + Le32(0xFFFFFFFF) + "abcd"), &sound));
}

TEST(SoundReaders, EmptyDataIsAnEmptySound) {
    // A data chunk of size 0 reads nothing, from no buffer at all.
    DecodedSound wav;
    ASSERT_TRUE(ReadWav(Riff(FmtChunk(1, 22050, 16) + Chunk("data", "")), &wav));
    EXPECT_TRUE(wav.data.empty());
    DecodedSound au;
    ASSERT_TRUE(ReadAu(AuFile(0, 2, ""), &au));
    EXPECT_TRUE(au.data.empty());
}

TEST(WavReader, DependencyAndScrambleChunksOfTheCache) {
    const std::string scrambled = Riff(FmtChunk(1, 22050, 8) + DepChunk("sounds/a.ogg", 0x123456789) +
                                       Chunk("xor ", "\x5A") + Chunk("data", std::string("\x5A\x5B", 2)));
    DecodedSound sound;
    ASSERT_TRUE(ReadWav(scrambled, &sound, 0x123456789));
    EXPECT_EQ(sound.data, (std::vector<uint8_t>{0, 1}));
    EXPECT_FALSE(ReadWav(scrambled, &sound, 0x123456788));  // the source changed: stale
    EXPECT_FALSE(ReadWav(scrambled, &sound, 0x223456789));

    // A name over 255 bytes is never valid, and the reader skips the chunk by its size.
    const std::string longName = Riff(DepChunk(std::string(300, 'n'), 0) + Chunk("data", "ab"));
    EXPECT_FALSE(ReadWav(longName, &sound, 0));
    const std::string padded = Riff(DepChunk("a.ogg", 7, "extra bytes") + Chunk("data", "ab"));
    EXPECT_TRUE(ReadWav(padded, &sound, 7));
}

TEST(AuReader, MuLawValues) {
    struct Case { uint8_t byte; int16_t sample; };
    const Case cases[] = {{0xFF, 0}, {0x7F, 0}, {0xF0, 120}, {0x80, 31616}, {0x00, -31616}};
    for (const Case& c : cases) EXPECT_EQ(MuLawToLinear(c.byte), c.sample) << int(c.byte);
}

TEST(AuReader, Encodings) {
    DecodedSound sound;
    ASSERT_TRUE(ReadAu(AuFile(2, 1, std::string("\xF0\x00", 2), 28), &sound));
    EXPECT_EQ(sound.format.bitsPerSample, 16);
    EXPECT_EQ(sound.format.samplesPerSecond, 8000);
    ASSERT_EQ(sound.data.size(), 4u);
    int16_t first, second;
    std::memcpy(&first, &sound.data[0], 2);
    std::memcpy(&second, &sound.data[2], 2);
    EXPECT_EQ(first, 120);
    EXPECT_EQ(second, -31616);

    // 8-bit linear is signed in the file and unsigned in the buffer.
    ASSERT_TRUE(ReadAu(AuFile(2, 2, std::string("\x00\xFF", 2)), &sound));
    EXPECT_EQ(sound.format.bitsPerSample, 8);
    EXPECT_EQ(sound.data, (std::vector<uint8_t>{0x80, 0x7F}));

    EXPECT_FALSE(ReadAu(AuFile(2, 3, "ab"), &sound));  // 16-bit linear is not read
    EXPECT_FALSE(ReadAu(".snx" + AuFile(2, 1, "ab").substr(4), &sound));
}

TEST(AuReader, SizesBeyondTheFileAreRefusedWithoutOverflow) {
    DecodedSound sound;
    EXPECT_FALSE(ReadAu(AuFile(3, 1, "ab"), &sound));
    EXPECT_FALSE(ReadAu(AuFile(0x80000001u, 1, "ab"), &sound));  // twice this is past 32 bits
    EXPECT_FALSE(ReadAu(AuFile(0xFFFFFFFFu, 2, "ab"), &sound));
    EXPECT_FALSE(ReadAu(AuFile(2, 1, "ab", 0xFFFFFF00u), &sound));  // data offset past the end
}

TEST(OggReader, DecodesTheFixture) {
    auto source = PakSoundSource::Open(std::string(KIVO_SOURCE_DIR) + "/tests/fixtures/sound/tone.ogg");
    ASSERT_TRUE(source);
    DecodedSound sound;
    ASSERT_TRUE(ReadOggSound(*source, &sound));
    EXPECT_EQ(sound.format.channels, 1);
    EXPECT_EQ(sound.format.samplesPerSecond, 22050);
    EXPECT_EQ(sound.data.size(), 22050u * 2);
    int peak = 0;
    for (size_t i = 0; i + 1 < sound.data.size(); i += 2) {
        int16_t sample;
        std::memcpy(&sample, &sound.data[i], 2);
        peak = std::max(peak, std::abs(int(sample)));
    }
    EXPECT_NEAR(peak, 16000, 1500);

    const std::string notOgg = "OggS but not really";
    MemorySoundSource bad(notOgg.data(), notOgg.size());
    EXPECT_FALSE(ReadOggSound(bad, &sound));
}

} // namespace
} // namespace Kivo
