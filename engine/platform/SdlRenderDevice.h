#pragma once

// The render device over SDL's renderer: streaming textures with a memory shadow
// each (SDL's locks are write-only, and reading back needs the texels), geometry
// drawn with SDL_RenderGeometry into a target texture the size of the display's
// draw surface, blend pairs mapped to SDL's blend modes, and the picture read back
// into the draw surface whenever the memory side needs it. Main thread only; a
// texture released on another thread is destroyed on the main thread later.

#include <memory>
#include <string>

#include "engine/platform/RenderDevice.h"

namespace Kivo::Platform {

struct SdlRenderOptions {
    uint32_t windowId = 0;    // borrow this window's renderer; 0 or none: a hidden window of our own
    std::string rendererName; // SDL's render-driver hint for a renderer of our own; empty: SDL's choice
};

// None when SDL can give no renderer; `error` then says why.
std::unique_ptr<RenderDevice> CreateSdlRenderDevice(const SdlRenderOptions& options, std::string* error = nullptr);

// The renderer's name ("opengl", "software", ...) of a device made above; empty for others.
std::string GetSdlRendererName(RenderDevice& device);

} // namespace Kivo::Platform
