#include "game/shell/GameConsole.h"

#include "engine/app/KivoAppBase.h"
#include "engine/platform/DebugOutput.h"

namespace GameConsole {

void WriteConsole(const std::string& text) { Kivo::Platform::DebugOutput(text.c_str()); }

void ShowSystemCursor(bool show) {
    if (Kivo::gKivoApp) Kivo::gKivoApp->SetCursor(show ? 0 : 11);
}

} // namespace GameConsole
