// The application's persistent settings under its key of the per-user
// settings store (the registry's stand-in), and the typed operations on it.

#include <cstring>

#include "engine/app/DemoFile.h"
#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/platform/SettingsStore.h"

namespace Kivo {

namespace {

constexpr uint32_t kRegSz = Platform::SettingType::String;
constexpr uint32_t kRegDword = Platform::SettingType::Number;

// "SOFTWARE\<key>" with one trailing separator removed, then the subkey part
// of a value name ("Test3D\RuntimeError" is "RuntimeError" under "...\Test3D").
void SplitValueName(const std::string& registryKey, const std::string& valueName, std::string& keyPath,
                    std::string& name) {
    keyPath = RemoveTrailingSlash("SOFTWARE\\" + registryKey);
    const size_t slash = valueName.rfind('\\');
    if (slash == std::string::npos) {
        name = valueName;
        return;
    }
    keyPath.append("\\").append(valueName, 0, slash);
    name = valueName.substr(slash + 1);
}

} // namespace

Platform::SettingsStore& KivoAppBase::GetSettingsStore() {
    return mSettingsStore ? *mSettingsStore : Platform::SettingsStore::ForCurrentUser();
}

bool KivoAppBase::RegistryWriteValue(const std::string& valueName, uint32_t type, const uint8_t* data,
                                     uint32_t length) {
    if (mRegKey.empty()) return false;
    if (mPlayingDemo) return DemoPlayRegistryWrite();
    std::string keyPath, name;
    SplitValueName(mRegKey, valueName, keyPath, name);
    const bool result = GetSettingsStore().WriteValue(keyPath, name, type, data, length);
    DemoRecordRegistryWrite(result);
    return result;
}

bool KivoAppBase::RegistryWriteString(const std::string& valueName, const std::string& text) {
    return RegistryWriteValue(valueName, kRegSz, reinterpret_cast<const uint8_t*>(text.data()),
                              uint32_t(text.size()));
}

bool KivoAppBase::RegistryWriteInteger(const std::string& valueName, int value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(uint32_t(value) >> (8 * i));
    return RegistryWriteValue(valueName, kRegDword, bytes, 4);
}

bool KivoAppBase::RegistryWriteBoolean(const std::string& valueName, bool value) {
    return RegistryWriteInteger(valueName, value ? 1 : 0);
}

bool KivoAppBase::RegistryReadValue(const std::string& valueName, uint32_t* type, uint8_t* data, uint32_t* length) {
    if (mRegKey.empty()) return false;
    if (mPlayingDemo) return DemoPlayRegistryRead(type, data, length);
    std::string keyPath, name;
    SplitValueName(mRegKey, valueName, keyPath, name);
    Platform::SettingsValue value;
    const bool found = GetSettingsStore().ReadValue(keyPath, name, &value);
    DemoRecordRegistryRead(found, value.type, reinterpret_cast<const uint8_t*>(value.data.data()),
                           uint32_t(value.data.size()));
    if (!found || value.data.size() > *length) return false;
    std::memcpy(data, value.data.data(), value.data.size());
    *type = value.type;
    *length = uint32_t(value.data.size());
    return true;
}

bool KivoAppBase::RegistryReadString(const std::string& valueName, std::string* text) {
    uint8_t bytes[1024];
    uint32_t type = 0;
    uint32_t length = 1023;
    if (!RegistryReadValue(valueName, &type, bytes, &length) || type != kRegSz) return false;
    bytes[length] = 0;
    *text = reinterpret_cast<const char*>(bytes);
    return true;
}

bool KivoAppBase::RegistryReadInteger(const std::string& valueName, int* value) {
    uint8_t bytes[4];
    uint32_t type = 0;
    uint32_t length = 4;
    if (!RegistryReadValue(valueName, &type, bytes, &length) || type != kRegDword || length != 4) return false;
    *value = int(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    return true;
}

bool KivoAppBase::RegistryReadBoolean(const std::string& valueName, bool* value) {
    int number = 0;
    if (!RegistryReadInteger(valueName, &number)) return false;
    *value = number != 0;
    return true;
}

void KivoAppBase::RegistryEraseValue(const std::string& valueName) {
    // Never part of a demo, and a replay must leave the stored settings alone.
    if (mRegKey.empty() || mPlayingDemo) return;
    std::string keyPath, name;
    SplitValueName(mRegKey, valueName, keyPath, name);
    GetSettingsStore().EraseValue(keyPath, name);
}

} // namespace Kivo
