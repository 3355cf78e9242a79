// A demo file from the input: the container is parsed, then every event of
// its stream is walked with the payload reads playback makes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/DemoFile.h"

using namespace Kivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DemoFile file;
    std::string error;
    // The version text is whatever the file says, so the rest gets parsed too.
    const size_t textLength = size >= 14 ? size_t(data[12] | data[13] << 8) : 0;
    const std::string expected =
        size >= 14 + textLength ? std::string(reinterpret_cast<const char*>(data + 14), textLength > 255 ? 255 : textLength)
                                : std::string();
    if (!file.Parse(data, size, expected, error)) return 0;

    DemoReader reader;
    reader.SetEvents(file.events);
    std::vector<uint8_t> bytes;
    while (reader.ReadHeader()) {
        reader.Consume();
        if (reader.compact) {
            reader.ReadBits(reader.type == 0 ? 12 : 4);
            continue;
        }
        switch (reader.type) {
        case DemoEvent::MouseMove: reader.ReadBits(24); break;
        case DemoEvent::Active: reader.ReadBits(1); break;
        case DemoEvent::Minimized:
        case DemoEvent::KeyDown:
        case DemoEvent::KeyUp:
        case DemoEvent::MouseWheel: reader.ReadBits(8); break;
        case DemoEvent::Char: reader.ReadBits(reader.ReadBits(1) ? 16 : 8); break;
        case DemoEvent::RegistryRead:
            if (reader.ReadBits(1)) {
                reader.ReadLong();
                reader.ReadBytes(reader.ReadLong(), bytes);
            }
            break;
        case DemoEvent::RegistryWrite: reader.ReadBits(1); break;
        case DemoEvent::FileRead:
            if (reader.ReadBits(1)) reader.ReadBytes(reader.ReadLong(), bytes);
            break;
        case DemoEvent::HTTPResult:
            reader.ReadLong();
            reader.ReadBits(8);
            reader.ReadBytes(uint32_t(reader.ReadShort()), bytes);
            break;
        case DemoEvent::SyncBuffer: reader.ReadBytes(reader.ReadLong(), bytes); break;
        case DemoEvent::DisplayInit: reader.ReadBits(16); break;
        default: break;
        }
    }
    return 0;
}
