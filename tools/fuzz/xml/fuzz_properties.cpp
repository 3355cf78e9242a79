// The properties reader on a buffer, into a store that keeps nothing.

#include "engine/foundation/Buffer.h"
#include "engine/foundation/PropertiesParser.h"
#include "engine/foundation/PropertyStore.h"

#include <cstddef>
#include <cstdint>

namespace {

class DiscardingStore final : public Kivo::PropertyStore {
public:
    void SetString(const std::string&, const Kivo::WString&) override {}
    void SetBoolean(const std::string&, bool) override {}
    void SetInteger(const std::string&, int) override {}
    void SetDouble(const std::string&, double) override {}
    bool InsertStringArray(const std::string&, const std::vector<std::string>&) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    Kivo::Buffer buffer;
    buffer.SetData(data, static_cast<int>(size));
    DiscardingStore store;
    Kivo::PropertiesParser parser(store);
    parser.ReadPropertiesFile(buffer);
    return 0;
}
