#include "game/data/TResources.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/PakInterface.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/FileSystem.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"

#include <algorithm>

namespace {

constexpr int kClientTypes = 10;

// The level's folders after the client and staff ones, and before its background.
const char* const kLevelFolders[] = {"data/images/gfx/chars/passers", "data/images/gfx/objects", "data/images/gfx/ui",
                                     "data/images/gfx/tasks",         "data/images/gui/ingame",  "data/images/gui/Statistic"};
constexpr const char* kPauseMenuFolder = "data/images/gui/PauseMenu";

// The entry names of a folder as the file layer lists them (archive, then disk).
std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    const std::string pattern = folder + "/*.*";
    if (Kivo::PakInterface* pak = Kivo::GetPakInterface()) {
        Kivo::PakFindData data;
        Kivo::PakFindHandle* handle = pak->FindFirstFile(pattern, &data);
        if (handle == Kivo::kInvalidFindHandle) return names;
        do {
            names.push_back(data.fileName);
        } while (pak->FindNextFile(handle, &data));
        pak->FindClose(handle);
        return names;
    }
    for (const Kivo::Platform::DirEntry& entry : Kivo::Platform::ListDirectory(pattern)) names.push_back(entry.name);
    return names;
}

// Names starting with '.' or '_', and those ending in "_" before a four-character extension, are not images to load.
bool Skipped(const std::string& name) {
    if (name.empty() || name[0] == '.' || name[0] == '_') return true;
    return name.size() >= 5 && name[name.size() - 5] == '_';
}

bool IsImage(const std::string& upperName) {
    return upperName.find(".PNG") != std::string::npos || upperName.find(".JPG") != std::string::npos;
}

std::string BackgroundFolder(int stage) { return Kivo::FormatToString("data/images/gfx/bgs/stage_%d", stage); }

} // namespace

TResources& TResources::GetInstance() {
    static TResources resources;
    return resources;
}

TResources::TResources()
    : TResources([](const std::string& name) {
          if (!Kivo::gKivoApp) return Kivo::SharedImageRef();
          bool isNew = false;
          Kivo::SharedImageRef ref = Kivo::gKivoApp->GetSharedImage(name, "", &isNew);
          // Loaded ahead of the level, the picture holds no pixels until it is drawn: many
          // (staff at devices not bought, looks not hired, clients' rare moods) never are.
          if (Kivo::MemoryImage* image = isNew ? ref.GetMemoryImage() : nullptr) image->DropRereadableBits();
          return ref;
      }) {}

TResources::TResources(ImageLoader loader) : mLoader(std::move(loader)) {}

int TResources::Walk(const std::string& path, bool load) {
    const std::string folder = Kivo::StringToUpper(path);
    int images = 0;
    for (const std::string& entry : ListFolder(folder)) {
        if (Skipped(entry)) continue;
        const std::string name = Kivo::StringToUpper(entry);
        if (name.find('.') == std::string::npos) {
            images += Walk(folder + "/" + name, load); // sub-folders depth-first, as met
            continue;
        }
        if (!IsImage(name)) continue;
        ++images;
        if (!load) continue;
        const std::string imageName = folder + "/" + name.substr(0, name.size() - 4);
        if (std::find(loadedNames.begin(), loadedNames.end(), imageName) != loadedNames.end()) {
            --total; // counted, but loaded before
            continue;
        }
        loadedNames.push_back(imageName);
        loadedImages.push_back(mLoader(imageName));
        if (!loadedImages.back().GetImage()) unreadable.push_back(imageName + Kivo::StringToLower(name.substr(name.size() - 4)));
        ++loaded;
    }
    return images;
}

void TResources::LoadImageFolder(const std::string& folder) { Walk(folder, true); }

int TResources::CountImageFolder(const std::string& folder) { return Walk(folder, false); }

std::vector<std::string> TResources::ClientFolders() const {
    std::vector<std::string> folders;
    const TXML_params* const params = TInstances::GetInstance().parameters;
    if (!params) return folders;
    const int stage = Levels_Manager::GetInstance().GetStageOfLevel(-1);
    for (int type = 0; type < kClientTypes; ++type) {
        const std::string& entry = params->Stages.At(type).At(stage - 1);
        // "-": the type does not come at this stage; an empty entry names no folder either.
        if (entry.empty() || entry == "-") continue;
        folders.push_back(Kivo::FormatToString("data/images/gfx/chars/clients/%d/%c", type + 1, entry[0]));
    }
    return folders;
}

std::vector<std::string> TResources::StaffFolders() const {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    int look = 1;
    if (profile.GetLevelValue(Kivo::FormatToString("Bonus_%0*d", 2, 13), false) == 1) look = 2;
    if (profile.GetLevelValue(Kivo::FormatToString("Bonus_%0*d", 2, 14), false) == 1) look = 3;
    return {Kivo::FormatToString("data/images/gfx/chars/staffs/man/%d", look),
            Kivo::FormatToString("data/images/gfx/chars/staffs/female/%d", look),
            Kivo::FormatToString("data/images/gfx/chars/staffs/blonde/%d", look)};
}

int TResources::LoadClientImages() {
    int images = 0;
    for (const std::string& folder : ClientFolders()) images += Walk(folder, true);
    return images;
}

int TResources::CountClientImages() {
    int images = 0;
    for (const std::string& folder : ClientFolders()) images += Walk(folder, false);
    return images;
}

int TResources::LoadStaffImages() {
    int images = 0;
    for (const std::string& folder : StaffFolders()) images += Walk(folder, true);
    return images;
}

int TResources::CountStaffImages() {
    int images = 0;
    for (const std::string& folder : StaffFolders()) images += Walk(folder, false);
    return images;
}

void TResources::DropClientAndStageImages() {
    for (const char* text : {"CLIENTS", "STAGE"}) {
        for (size_t i = 0; i < loadedNames.size();) {
            if (loadedNames[i].find(text) == std::string::npos) {
                ++i;
                continue;
            }
            loadedNames.erase(loadedNames.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < loadedImages.size()) loadedImages.erase(loadedImages.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void TResources::ReleaseImageFolder(const std::string& folder) {
    const std::string prefix = Kivo::StringToUpper(folder) + "/";
    for (size_t i = 0; i < loadedNames.size();) {
        if (loadedNames[i].rfind(prefix, 0) != 0) {
            ++i;
            continue;
        }
        loadedNames.erase(loadedNames.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < loadedImages.size()) loadedImages.erase(loadedImages.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TResources::ClearLoadedImages() { loadedImages.clear(); }

void TResources::LoadLevelImages() {
    loaded = 0;
    unreadable.clear();
    LoadImageFolder(kPauseMenuFolder);
    const int stage = Levels_Manager::GetInstance().GetStageOfLevel(-1);
    DropClientAndStageImages();
    LoadClientImages();
    LoadStaffImages();
    for (const char* folder : kLevelFolders) LoadImageFolder(folder);
    LoadImageFolder(BackgroundFolder(stage));
}

void TResources::CountLevelImages() {
    int sum = CountImageFolder(kPauseMenuFolder) + CountClientImages() + CountStaffImages();
    for (const char* folder : kLevelFolders) sum += CountImageFolder(folder);
    sum += CountImageFolder(BackgroundFolder(Levels_Manager::GetInstance().GetStageOfLevel(-1)));
    total = sum;
}
