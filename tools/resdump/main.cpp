// resdump [-data=DIR] MANIFEST GROUP...: reads a resource manifest, loads the named
// groups through the resource manager and prints each resource with its kind and size.
// It runs in the game folder (DIR, else the one found beside the program, as the game
// finds it): the manifest and the paths in it are taken from there, as the game takes them.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/app/ResourceManager.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Font.h"
#include "tools/support/GameFolder.h"
#include "tools/support/ToolOptions.h"
#include "engine/graphics/Image.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/FileSystem.h"
#include "engine/sound/DSoundManager.h"

using namespace Kivo;

namespace {

void PrintEntry(const ResourceManager::BaseRes& res, DSoundManager& sounds) {
    switch (res.mKind) {
    case ResourceKind_Image: {
        const auto& image = static_cast<const ResourceManager::ImageRes&>(res);
        const Image* loaded = image.mImage.GetImage();
        if (!loaded) {
            std::printf("image %s (supplied by the program)\n", res.mId.c_str());
            break;
        }
        // A manifest may give any grid; the product is taken wide.
        std::printf("image %s %dx%d cels %lld\n", res.mId.c_str(), loaded->GetWidth(), loaded->GetHeight(),
                    static_cast<long long>(loaded->GetCelColumns()) * loaded->GetCelRows());
        break;
    }
    case ResourceKind_Sound: {
        const auto& sound = static_cast<const ResourceManager::SoundRes&>(res);
        std::printf("sound %s length %d bytes\n", res.mId.c_str(),
                    sound.mSoundId >= 0 ? sounds.GetDataLength(unsigned(sound.mSoundId)) : 0);
        break;
    }
    case ResourceKind_Font: {
        const auto& font = static_cast<const ResourceManager::FontRes&>(res);
        const char* form = font.mSysFont ? "face" : res.mPath.rfind("!ref:", 0) == 0 ? "copy" : "descriptor";
        std::printf("font %s %s %s height %d\n", res.mId.c_str(), form, res.mPath.c_str(),
                    font.mFont ? font.mFont->GetHeight() : 0);
        break;
    }
    }
}

} // namespace

const ToolOptions::Spec kOptions{"resdump", "usage: resdump [-data=DIR] MANIFEST GROUP...\n",
                                 {{"-data", ToolOptions::Option::Text}}, 2, INT_MAX};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    std::string data;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-data=", 0) == 0) data = arg.substr(6);
        else args.push_back(arg);
    }
    // A folder given is taken as it is (a manifest of its own); the game's must hold the game.
    if (data.empty()) {
        if (!GameFolder::Enter("resdump", data)) return 1;
    } else {
        std::error_code error;
        std::filesystem::current_path(data, error);
        if (error) {
            std::fprintf(stderr, "resdump: cannot enter %s: %s\n", data.c_str(), error.message().c_str());
            return 1;
        }
    }
    const std::string manifest = args[0];
    // The mixer outlives the sound manager the application owns.
    Platform::AudioMixer mixer(false);
    KivoAppBase app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    auto soundManager = std::make_unique<DSoundManager>(mixer, false);
    DSoundManager& sounds = *soundManager;
    app.mSoundManager = std::move(soundManager);

    int status = 0;
    {
        ResourceManager manager(&app);
        if (!manager.ReadManifestFile(manifest)) {
            const std::string why = Platform::DescribeUnreadable(manifest);
            std::fprintf(stderr, "%s%s\n", manager.GetErrorText().c_str(), why.empty() ? "" : (" (" + why + ")").c_str());
            status = 1;
        }
        for (size_t i = 1; status == 0 && i < args.size(); ++i) {
            const std::string& group = args[i];
            if (!manager.GetGroupList(group)) {
                std::fprintf(stderr, "no group \"%s\" in %s\n", group.c_str(), manifest.c_str());
                status = 1;
                break;
            }
            if (!manager.LoadGroup(group)) {
                std::fprintf(stderr, "%s\n", manager.GetErrorText().c_str());
                status = 1;
                break;
            }
            std::printf("group %s: %d resources\n", group.c_str(), manager.GetNumResources(group));
            if (const ResourceManager::ResList* list = manager.GetGroupList(group))
                for (const ResourceManager::BaseRes* res : *list) PrintEntry(*res, sounds);
        }
    }
    app.mSoundManager.reset();
    return status;
}
