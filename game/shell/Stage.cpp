#include "game/shell/Stage.h"

#include <algorithm>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/TransitionFade.h"

namespace GameTheater {

Stage& Stage::GetInstance() {
    static Stage stage;
    // The game's own stack keeps the level choice the level tables read.
    static const bool kept = (LevelSelection::Register(&stage), true);
    (void)kept;
    return stage;
}

Stage::Stage() { clip = false; }

Stage::~Stage() {
    if (LevelSelection::Current() == this) LevelSelection::Register(nullptr);
    RemoveAllActors();
}

void Stage::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
}

void Stage::RemovedFromManager(Kivo::WidgetManager* theManager) {
    RemoveAllActors();
    Widget::RemovedFromManager(theManager);
}

void Stage::Draw(Kivo::Graphics* g) {
    if (!children.empty() && !holdsBlack) {
        if (heldPicture) g->DrawImage(heldPicture.get(), 0, 0);
        return;
    }
    g->SetColor(backgroundColor);
    g->FillRect(0, 0, width, height);
}

void Stage::Update() {
    Widget::Update();
    // With no fade to come, what shows now draws itself. A screen that draws nothing
    // asks for the next one with a fade in its first update, after this one.
    if ((heldPicture || holdsBlack) && pending.empty() && updateCount - heldSince >= 2) DropPicture();
}

void Stage::HoldPicture() {
    if (removingAll) return;
    heldSince = updateCount;
    if (atBlackMoment) {
        holdsBlack = true;
        heldPicture.reset();
        return;
    }
    if (!manager || width <= 0 || height <= 0) return;
    // Over the background colour, so that the picture is opaque; what was held
    // before is part of what the stage shows now.
    auto picture = std::make_unique<Kivo::MemoryImage>();
    picture->Create(width, height);
    {
        Kivo::Graphics g(picture.get());
        g.SetColor(backgroundColor);
        g.FillRect(0, 0, width, height);
    }
    picture->ForceAlphaFlags(false, false); // drawn into as the opaque screen is
    manager->DrawWidgetInto(this, picture.get());
    heldPicture = std::move(picture);
    holdsBlack = false;
}

void Stage::DropPicture() {
    heldPicture.reset();
    holdsBlack = false;
}

void Stage::SetBackgroundColor(int red, int green, int blue, int alpha) {
    backgroundColor = Kivo::Color(red, green, blue, alpha);
}

void Stage::Push(std::string name, Kivo::Widget* widget, StageListener* listener, bool exclusive, int transition) {
    if (!listener) listener = dynamic_cast<StageListener*>(widget);
    StageActor actor(std::move(name), widget, listener, exclusive);
    if (transition == NoTransition) {
        DoPush(actor);
        return;
    }
    Request request;
    request.operation = OpPush;
    request.actor = actor;
    AskBehind(request, transition);
}

void Stage::AskBehind(Request request, int transition) {
    if (request.operation != OpPush) request.topSerial = actors.back().serial;
    pending.push_back(std::move(request));
    StartTransition(transition);
}

void Stage::Pop(int code, int transition) {
    if (actors.empty()) return;
    if (transition == NoTransition) {
        DoPop(code);
        return;
    }
    Request request;
    request.operation = OpPop;
    request.code = code;
    AskBehind(request, transition);
}

void Stage::PopTo(std::string name, int code, int transition) {
    if (actors.empty()) return;
    if (transition == NoTransition) {
        PopUntil(name, code);
        return;
    }
    Request request;
    request.operation = OpPopTo;
    request.code = code;
    request.targetName = std::move(name);
    AskBehind(request, transition);
}

void Stage::PopUntil(const std::string& name, int code) {
    while (!actors.empty() && actors.back().actor.GetName() != name) DoPop(code);
}

bool Stage::Holds(uint64_t serial) const {
    for (const Entry& entry : actors)
        if (entry.serial == serial) return true;
    return false;
}

void Stage::DoPush(StageActor actor) {
    if (actor.IsExclusive() && actor.GetWidget() && !children.empty()) HoldPicture();
    else if (actor.IsExclusive() && actor.GetWidget()) DropPicture();
    if (!actors.empty() && actors.back().actor.GetListener())
        actors.back().actor.GetListener()->OnActorCovered(actors.back().actor.GetName());
    actors.push_back(Entry{actor, nextSerial++});
    if (actor.GetListener()) actor.GetListener()->OnActorAdded(actor.GetName());
    if (actor.IsExclusive() && actor.GetWidget()) {
        RemoveAllWidgets(false, false);
        CloseDeletedCovered();
    }
    if (actor.GetWidget()) AddWidget(actor.GetWidget());
}

void Stage::CloseDeletedCovered() {
    if (!Kivo::gKivoApp) return;
    // One at a time from the bottom: a listener may push or pop meanwhile.
    for (;;) {
        auto gone = std::find_if(actors.begin(), actors.end(), [](const Entry& entry) {
            return entry.actor.GetWidget() && !entry.actor.GetWidget()->parent &&
                   Kivo::gKivoApp->IsDeletePending(entry.actor.GetWidget());
        });
        if (gone == actors.end()) return;
        const StageActor closed = gone->actor;
        actors.erase(gone);
        if (closed.GetListener()) closed.GetListener()->OnActorClosed(closed.GetName(), kCoveredAway);
    }
}

void Stage::DoPop(int code) {
    if (actors.empty()) return;
    const StageActor closed = actors.back().actor;
    if (closed.IsExclusive() && closed.GetWidget()) HoldPicture();
    if (closed.GetWidget()) RemoveWidget(closed.GetWidget());
    actors.pop_back();
    if (closed.GetListener()) closed.GetListener()->OnActorClosed(closed.GetName(), code);
    if (!actors.empty() && actors.back().actor.GetListener())
        actors.back().actor.GetListener()->OnActorUncovered(actors.back().actor.GetName(), code);
    if (!closed.IsExclusive() || actors.empty()) return;
    CloseDeletedCovered();
    if (actors.empty()) return;
    // The widgets of the entries from the nearest exclusive one to the top, in
    // stack order; a listener above may have pushed or popped meanwhile, so the
    // stage's children are rebuilt from the stack as it now stands.
    size_t first = actors.size();
    while (first > 0) {
        --first;
        if (actors[first].actor.IsExclusive()) break;
    }
    std::vector<Kivo::Widget*> shown;
    for (size_t i = first; i < actors.size(); ++i)
        if (Kivo::Widget* widget = actors[i].actor.GetWidget()) shown.push_back(widget);
    // Only the widgets no entry shows leave the stage; the others are put back in
    // order without being removed, since a screen that deletes itself when it is
    // removed must not go while its entry is still on the stack.
    std::vector<Kivo::Widget*> leaving;
    for (Kivo::Widget* child : children)
        if (std::find(shown.begin(), shown.end(), child) == shown.end()) leaving.push_back(child);
    for (Kivo::Widget* widget : leaving) RemoveWidget(widget);
    for (Kivo::Widget* widget : shown)
        if (!BringToFront(widget)) AddWidget(widget);
}

void Stage::StartTransition(int kind) {
    if (kind == DefaultTransition) {
        // Both default transitions are the fade; the draw is kept so that the
        // random sequence stays as every recorded run has it.
        static constexpr int kDefaults[2] = {DefaultTransition, DefaultTransition};
        kind = kDefaults[Kivo::RandomInt(2)];
    }
    if (kind != DefaultTransition) return;
    auto* fade = Transitions::TransitionFade::Create(25, Kivo::Color(0, 0, 0, 255), this);
    if (Kivo::gKivoApp && Kivo::gKivoApp->mWidgetManager) Kivo::gKivoApp->mWidgetManager->AddWidget(fade);
    else delete fade;
}

void Stage::OnTransitionEnd() {
    if (pending.empty()) return;
    const Request request = pending.front();
    pending.pop_front();
    const bool outer = atBlackMoment;
    atBlackMoment = true;
    CarryOut(request);
    atBlackMoment = outer;
}

void Stage::CarryOut(const Request& request) {
    switch (request.operation) {
    case OpPop:
        if (TopIs(request.topSerial)) DoPop(request.code);
        break;
    case OpPopTo:
        if (Holds(request.topSerial)) PopUntil(request.targetName, request.code);
        break;
    case OpPush:
        DoPush(request.actor);
        break;
    default:
        break;
    }
}

void Stage::RemoveAllActors() {
    // Pushes still waiting for their fade are carried out first, so that their
    // listeners hear of the close like every other entry's. Nothing is shown any
    // more: no picture is kept (it would outlive the application's images).
    const bool outer = removingAll;
    removingAll = true;
    std::deque<Request> waiting;
    waiting.swap(pending);
    for (const Request& request : waiting)
        if (request.operation == OpPush) DoPush(request.actor);
    RemoveAllWidgets(false, false);
    while (!actors.empty()) {
        const StageActor top = actors.back().actor;
        actors.pop_back();
        if (top.GetListener()) top.GetListener()->OnActorClosed(top.GetName(), -2);
    }
    removingAll = outer;
    DropPicture();
}

} // namespace GameTheater
