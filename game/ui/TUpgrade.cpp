#include "game/ui/TUpgrade.h"

#include "game/data/TXML_params.h"
#include "game/ui/InGameUiHost.h"

void TUpgrade::Init() {
    const auto& layout = host.Params().UI_TUpgrade;
    indexInManager = 0;
    frames.clear();
    // Beyond the screen: the marker is never hovered, clicked or drawn.
    x = float(layout.x) + 1000.0f;
    y = float(layout.y);
    hitPriority = 101;
    hitX = layout.pic_x, hitY = layout.pic_y, hitWidth = layout.pic_wid, hitHeight = layout.pic_hei;
    marked = false;
}

void TUpgrade::LeaveUpgradeMode() {
    host.SetPaused(false);
    host.SetUpgradeHint(false, true);
    host.SoundCall("ResumeLoops");
}

void TUpgrade::ClearTableHighlight() {
    host.SetUpgradePreview(false);
    host.SetUpgradeHint(false, false);
    host.EndTablePreview();
}
