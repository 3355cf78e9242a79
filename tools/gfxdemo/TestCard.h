#pragma once

#include <cstdint>
#include <memory>

namespace Kivo {

class Image;
class KivoAppBase;
class MemoryImage;

// The fixed test card of every software drawing path, drawn into a new 800 x 600
// memory image. The same card is drawn on every run.
std::unique_ptr<MemoryImage> DrawTestCard(KivoAppBase& app);
// The same card drawn into an existing 800 x 600 image (a surface image, say).
void DrawTestCardInto(KivoAppBase& app, Image& dest);

// FNV-1a over the card's pixels, for the golden check.
uint64_t PixelChecksum(MemoryImage& image);

} // namespace Kivo
