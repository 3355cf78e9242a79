// The application's image copies and its error popup, as the fonts use them.

#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/graphics/Graphics.h"

namespace Kivo {

DDImage* KivoAppBase::CopyImage(Image* image, const Rect& rect) {
    auto* copy = new DDImage(mDDInterface.get());
    copy->Create(rect.mWidth, rect.mHeight);
    Graphics g(copy);
    g.DrawImage(image, -rect.mX, -rect.mY);
    copy->CopyAttributes(*image);
    return copy;
}

DDImage* KivoAppBase::CopyImage(Image* image) {
    return CopyImage(image, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void KivoAppBase::ShowPopup(const std::string& text) {
    // No window system answers here yet: the message goes to the error stream.
    std::fprintf(stderr, "FATAL ERROR: %s\n", text.c_str());
}

} // namespace Kivo
