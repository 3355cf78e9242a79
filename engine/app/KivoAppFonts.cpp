// The application's image copies and its error popup, as the fonts use them.

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/Window.h"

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
    if (mIsScreenSaver) {
        LogScreenSaverError(text);
        return;
    }
    // Bracketed even while shutting down, so a full-screen display is handed back the same way.
    BeginPopup();
    if (!mShutdown) {
        static const char* const kOk[] = {"OK"};
        Platform::ShowMessageBox(GetString("FATAL_ERROR", "FATAL ERROR"), text, Platform::MessageBoxIcon::Error, 1, kOk);
    }
    EndPopup();
}

} // namespace Kivo
