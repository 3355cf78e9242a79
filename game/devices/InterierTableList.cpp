#include "game/devices/InterierTableList.h"

#include <cstdio>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"

namespace {

// The item's picture must lie inside the stage's articles folder.
bool IsSafeItemPath(const std::string& path) {
    if (path.empty()) return true;
    if (path[0] == '/' || path[0] == '\\') return false;
    if (path.size() > 1 && path[1] == ':') return false;
    return path.find("..") == std::string::npos;
}

} // namespace

void InterierTable::Init(int n) {
    indexInManager = n;
    hitPriority = 0;
    frames.clear();
    if (!parameters) return;
    const auto& items = parameters->InterierTable;
    const DevicePlacement& p = items.Table.At(n);
    x = float(p.x), y = float(p.y);
    hitX = p.pic_x, hitY = p.pic_y, hitWidth = p.pic_wid, hitHeight = p.pic_hei;
    const std::string& name = items.img_path.At(n);
    if (!IsSafeItemPath(name)) {
        const std::string line = "interior item " + std::to_string(n + 1) + ": picture \"" + name +
                                 "\" lies outside the stage folder; not drawn";
        if (level) level->WriteConsole(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    char folder[96];
    std::snprintf(folder, sizeof folder, "data/images/gfx/bgs/stage_%d/articles/", Levels_Manager::GetInstance().GetStageOfLevel(-1));
    frames.push_back(LoadDeviceImage(folder + name));
    if (Kivo::Image* image = frames[0].GetImage()) {
        const IntPair grid = items.grid.At(n);
        image->mNumRows = grid.x > 0 ? grid.x : 1, image->mNumCols = grid.y > 0 ? grid.y : 1;
    }
}

void InterierTable::Draw(Kivo::Graphics* g) {
    if (!frames.empty() && frames[0].GetImage()) DrawFrame(g, 0, 0);
}

InterierTableList::~InterierTableList() = default;

void InterierTableList::Init() {
    Build();
    Place();
}

void InterierTableList::Build() {
    tables.clear();
    TXML_params* params = TInstances::GetInstance().parameters;
    const int count = params ? params->InterierTable.Table.Size() : 0;
    for (int i = 0; i < count; ++i) tables.push_back(std::make_unique<InterierTable>());
}

void InterierTableList::Place() {
    for (size_t i = 0; i < tables.size(); ++i) tables[i]->Init(int(i));
}

void InterierTableList::CollectDrawables(std::vector<Object*>& list) {
    for (auto& item : tables) list.push_back(item.get());
}
