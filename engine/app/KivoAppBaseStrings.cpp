// The string table and the typed settings tables, filled from properties
// files, and the whole-file read they (and demo replays) go through.

#include <cstdio>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/app/ResourceManager.h"
#include "engine/foundation/Buffer.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/PakInterface.h"
#include "engine/foundation/PropertiesParser.h"
#include "engine/foundation/PropertyStore.h"

namespace Kivo {

namespace {

// What the properties reader fills: the application's tables.
class AppPropertyStore final : public PropertyStore {
public:
    explicit AppPropertyStore(KivoAppBase& app) : mApp(app) {}
    void SetString(const std::string& id, const WString& value) override { mApp.SetString(id, WideToText(value)); }
    void SetBoolean(const std::string& id, bool value) override { mApp.SetBoolean(id, value); }
    void SetInteger(const std::string& id, int value) override { mApp.SetInteger(id, value); }
    void SetDouble(const std::string& id, double value) override { mApp.SetDouble(id, value); }
    bool InsertStringArray(const std::string& id, const std::vector<std::string>& value) override {
        return mApp.mStringVectorProperties.emplace(id, value).second;
    }

private:
    KivoAppBase& mApp;
};

} // namespace

void KivoAppBase::SetBoolean(const std::string& id, bool value) { mBoolProperties[id] = value; }
void KivoAppBase::SetInteger(const std::string& id, int value) { mIntProperties[id] = value; }
void KivoAppBase::SetDouble(const std::string& id, double value) { mDoubleProperties[id] = value; }

bool KivoAppBase::CheckSignature(const Buffer&, const std::string&) {
    // No signature format is defined for this program.
    return false;
}

bool KivoAppBase::LoadPropertiesFile(const std::string& path, bool required, bool checkSignature) {
    Buffer buffer;
    if (!ReadBufferFromFile(path, &buffer, false)) {
        if (!required) return true;
        ShowPopup(GetString("UNABLE_OPEN_PROPERTIES", "Unable to open properties file ") + path);
        return false;
    }
    if (checkSignature && !CheckSignature(buffer, path)) {
        ShowPopup(GetString("PROPERTIES_SIG_FAILED", "Signature check failed on ") + path + "'");
        return false;
    }
    AppPropertyStore store(*this);
    PropertiesParser parser(store);
    if (parser.ReadPropertiesFile(buffer)) return true;
    ShowPopup(path + ": " + parser.GetErrorText());
    return false;
}

bool KivoAppBase::LoadDefaultProperties() {
    return LoadPropertiesFile("data\\properties\\default.xml", true, false);
}

void KivoAppBase::LoadResourceManifest() {
    if (!mResourceManager->ReadManifestFile("data\\properties\\resources.xml")) ShowResourceError(true);
}

void KivoAppBase::ShowResourceError(bool exitApp) {
    ShowPopup(mResourceManager->GetErrorText());
    if (exitApp) ExitApp(0);
}

bool KivoAppBase::ReadBufferFromFile(const std::string& path, Buffer* buffer, bool noDemo) {
    const bool inDemo = !noDemo && (mRecordingDemo || mPlayingDemo);
    if (inDemo && mPlayingDemo) return DemoPlayFileRead(buffer);

    bool found = false;
    std::vector<uint8_t> bytes;
    if (PakFileHandle* file = PakFileOpen(path, "rb")) {
        PakFileSeek(file, 0, SEEK_END);
        const int length = PakFileTell(file);
        PakFileSeek(file, 0, SEEK_SET);
        if (length >= 0) {
            bytes.resize(size_t(length));
            const size_t got = length > 0 ? PakFileRead(bytes.data(), 1, length, file) : 0;
            bytes.resize(got);
            found = true;
        }
        PakFileClose(file);
    }
    if (found) {
        buffer->Clear();
        buffer->SetData(bytes);
    }
    if (inDemo) DemoRecordFileRead(found, bytes);
    return found;
}

} // namespace Kivo
