// Demo files reach the program as a bit stream in a Buffer. Reads of any bytes
// must stay in bounds, and any mix of writes at any bit offset must read back.

#include "engine/foundation/Buffer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using Kivo::Buffer;

namespace {

// One operation per selector byte; each consumes value bytes from the input.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    uint8_t Next() { return pos < size ? data[pos++] : 0; }
    int NextInt() { return int(uint32_t(Next()) | uint32_t(Next()) << 8 | uint32_t(Next()) << 16 | uint32_t(Next()) << 24); }
};

void ReadEverything(const uint8_t* data, size_t size) {
    Buffer buffer;
    buffer.SetData(data, int(size));
    Reader ops{data, size};
    for (int step = 0; step < 64 && !buffer.AtEnd(); ++step) {
        const int before = buffer.GetReadBitPos();
        switch (ops.Next() % 7) {
        case 0: buffer.ReadByte(); break;
        case 1: buffer.ReadBits(ops.Next() % 40, ops.Next() & 1); break;
        case 2: buffer.ReadBoolean(); break;
        case 3: buffer.ReadShort(); break;
        case 4: buffer.ReadLong(); break;
        case 5: buffer.ReadString(); break;
        case 6: {
            uint8_t sink[16];
            buffer.ReadBytes(sink, ops.Next() % 16);
            break;
        }
        }
        if (buffer.GetReadBitPos() < before) std::abort();
    }
}

void RoundTrip(const uint8_t* data, size_t size) {
    struct Op { int kind, bits, value; std::string text; };
    Reader input{data, size};
    std::vector<Op> ops;
    Buffer buffer;
    while (input.pos < input.size && ops.size() < 64) {
        Op op{input.Next() % 6, 0, 0, {}};
        switch (op.kind) {
        case 0: op.value = input.Next(); buffer.WriteByte(uint8_t(op.value)); break;
        case 1:
            op.bits = input.Next() % 33;
            op.value = input.NextInt();
            buffer.WriteBits(op.value, op.bits);
            break;
        case 2: op.value = int16_t(input.NextInt()); buffer.WriteShort(op.value); break;
        case 3: op.value = input.NextInt(); buffer.WriteLong(op.value); break;
        case 4: op.value = input.Next() & 1; buffer.WriteBoolean(op.value != 0); break;
        case 5:
            for (int n = input.Next() % 8; n > 0; --n) op.text += char(input.Next());
            buffer.WriteString(op.text);
            break;
        }
        ops.push_back(op);
    }
    for (const Op& op : ops) {
        bool same = true;
        switch (op.kind) {
        case 0: same = buffer.ReadByte() == op.value; break;
        case 1: {
            const uint32_t mask = op.bits == 32 ? ~0u : ((1u << op.bits) - 1);
            same = (uint32_t(buffer.ReadBits(op.bits, false)) & mask) == (uint32_t(op.value) & mask);
            break;
        }
        case 2: same = buffer.ReadShort() == op.value; break;
        case 3: same = buffer.ReadLong() == op.value; break;
        case 4: same = buffer.ReadBoolean() == (op.value != 0); break;
        case 5: same = buffer.ReadString() == op.text; break;
        }
        if (!same) std::abort();
    }
    if (!buffer.AtEnd()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadEverything(data, size);
    RoundTrip(data, size);
    return 0;
}
