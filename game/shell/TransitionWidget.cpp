#include "game/shell/TransitionWidget.h"

#include "engine/app/KivoAppBase.h"
#include "engine/widgets/WidgetManager.h"

namespace Transitions {

TransitionWidget::TransitionWidget(int fadeStep, const Kivo::Color& fadeColor, TransitionListener* fadeListener)
    : step(fadeStep), listener(fadeListener), color(fadeColor) {}

void TransitionWidget::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
    hasAlpha = true; // what lies under it is redrawn as it changes
}

void TransitionWidget::RemovedFromManager(Kivo::WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    Kivo::gKivoApp->DeferDelete(this);
}

} // namespace Transitions
