// gfxdemo [-surface [-3d=force | -3d=record LOG.txt]] [-depth=32|16|15] [-probe=X,Y ...] OUT.png:
// draws the software drawing test card and writes it as PNG. With -surface the card
// is drawn into the screen image of a display of that depth (without a window) and
// read back from its surface; -3d=force draws it through the SDL render device
// whatever the capability test says, -3d=record through the recording device,
// whose call log goes to LOG.txt. Each -probe prints the card's pixel there
// (RRGGBB), for scripts.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DInterface.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/DisplayDevice.h"
#include "engine/platform/RecordingRenderDevice.h"
#include "tools/gfxdemo/TestCard.h"
#include "tools/support/ToolOptions.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: gfxdemo [-surface [-3d=force | -3d=record LOG.txt]] [-depth=32|16|15] [-probe=X,Y ...] OUT.png\n");
    return 2;
}

} // namespace

const ToolOptions::Spec kOptions{"gfxdemo",
                                 "usage: gfxdemo [-surface [-3d=force | -3d=record LOG.txt]] [-depth=32|16|15] [-probe=X,Y ...] OUT.png\n",
                                 {{"-surface"}, {"-3d", ToolOptions::Option::Text}, {"-depth", ToolOptions::Option::Number}, {"-probe", ToolOptions::Option::NumberList}},
                                 1, 2};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    bool surface = false;
    bool force3D = false;
    const char* recordPath = nullptr;
    int depth = 32;
    const char* outPath = nullptr;
    std::vector<std::pair<int, int>> probes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-surface") {
            surface = true;
        } else if (arg == "-3d=force") {
            force3D = true;
        } else if (arg == "-3d=record" && i + 1 < argc) {
            force3D = true;
            recordPath = argv[++i];
        } else if (arg.rfind("-depth=", 0) == 0) {
            const std::string value = arg.substr(7);
            if (value != "32" && value != "16" && value != "15") return Usage();
            depth = std::stoi(value);
        } else if (arg.rfind("-probe=", 0) == 0) {
            int x = -1, y = -1;
            char end = 0;
            if (std::sscanf(arg.c_str() + 7, "%d,%d%c", &x, &y, &end) != 2 || x < 0 || y < 0) return Usage();
            probes.emplace_back(x, y);
        } else if (!arg.empty() && arg[0] != '-' && !outPath) {
            outPath = argv[i];
        } else {
            return Usage();
        }
    }
    if (!outPath || (force3D && !surface)) return Usage();
    if (recordPath) {
        Kivo::D3DInterface::SetDeviceFactory([](uint32_t) {
            auto device = std::make_unique<Kivo::Platform::RecordingRenderDevice>();
            device->formats = {{32, 0x41, 32, 0xff0000, 0xff00, 0xff, 0xff000000},
                               {32, 0x41, 16, 0xf00, 0xf0, 0xf, 0xf000},
                               {32, 0x40, 16, 0xf800, 0x7e0, 0x1f, 0}};
            return std::unique_ptr<Kivo::Platform::RenderDevice>(std::move(device));
        });
    }

    Kivo::KivoAppBase app;
    Kivo::MemoryImage* card = nullptr;
    std::unique_ptr<Kivo::MemoryImage> memoryCard;
    if (surface) {
        Kivo::Platform::DisplayDevice::SetDesktopDepth(depth);
        app.mWidth = 800;
        app.mHeight = 600;
        app.mFullscreenBits = depth == 15 ? 16 : depth;
        app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
        app.mDDInterface->mForce3D = force3D;
        if (app.mDDInterface->Init(0, true) != Kivo::RESULT_OK || !app.mDDInterface->GetScreenImage()) {
            std::fprintf(stderr, "gfxdemo: no display of depth %d: %s\n", depth, app.mDDInterface->mErrorText.c_str());
            return 1;
        }
        card = app.mDDInterface->GetScreenImage();
        Kivo::DrawTestCardInto(app, *card);
        if (force3D) {
            if (!Kivo::gDirect3DErrorText.empty())
                std::fprintf(stderr, "gfxdemo: renderer failure: %s\n", Kivo::gDirect3DErrorText.c_str());
            app.mDDInterface->mD3D->Flush();
        }
        if (recordPath) {
            auto& device = static_cast<Kivo::Platform::RecordingRenderDevice&>(*app.mDDInterface->mD3D->mDevice);
            std::FILE* log = std::fopen(recordPath, "w");
            if (!log) {
                std::fprintf(stderr, "gfxdemo: cannot write %s\n", recordPath);
                return 1;
            }
            const std::string text = device.FormatLog();
            std::fwrite(text.data(), 1, text.size(), log);
            std::fclose(log);
        }
    } else {
        app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
        app.mDDInterface->SetFormat32();
        memoryCard = Kivo::DrawTestCard(app);
        card = memoryCard.get();
    }
    const uint32_t* bits = card->GetBits();
    if (!bits) {
        std::fprintf(stderr, "gfxdemo: the card cannot be read back\n");
        return 1;
    }
    Kivo::ImageLib::Image out(card->mWidth, card->mHeight);
    std::memcpy(out.GetBits(), bits, sizeof(uint32_t) * size_t(card->mWidth) * size_t(card->mHeight));
    if (!Kivo::ImageLib::WritePNGImage(outPath, out)) {
        std::fprintf(stderr, "gfxdemo: cannot write %s\n", outPath);
        return 1;
    }
    std::printf("%s: %dx%d, checksum %016llx\n", outPath, card->mWidth, card->mHeight,
                static_cast<unsigned long long>(Kivo::PixelChecksum(*card)));
    for (const auto& [x, y] : probes) {
        if (x >= card->mWidth || y >= card->mHeight) {
            std::fprintf(stderr, "gfxdemo: probe %d,%d lies outside the card\n", x, y);
            return 1;
        }
        std::printf("probe %d,%d: %06x\n", x, y, bits[size_t(y) * size_t(card->mWidth) + size_t(x)] & 0xFFFFFFu);
    }
    return 0;
}
