#include "game/devices/Client_Article.h"

#include <algorithm>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/devices/TBody.h"
#include "game/data/TXML_params.h"
#include "game/devices/Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/PlaceClient.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/shell/WindowAnimation.h"

namespace {

// The pop-ins end on this vertical key; drawing subtracts it so they settle on their point.
float LastVerticalKey(const WindowAnimation& a) {
    if (a.active.size() <= WindowAnimation::OffsetY) return 0;
    const WindowAnimationChannel& c = a.active[WindowAnimation::OffsetY];
    return c.targets.empty() ? c.value : c.targets.back();
}

Kivo::SharedImageRef SideDishImage(int number) {
    return LoadDeviceImage(DevicePath("data/images/gfx/objects/SingleFoodMaker/foods/sfood_%d", number));
}

} // namespace

Client_Article::Client_Article(Client_Article_Manager& owner) : owner(owner) {
    balloon = std::make_unique<WindowAnimation>();
    burgerPop = std::make_unique<WindowAnimation>();
    tick = std::make_unique<WindowAnimation>();
    for (auto& pop : sideDishPops) pop = std::make_unique<WindowAnimation>();
    // Drawn at the points the place gives each time.
    for (WindowAnimation* a : {balloon.get(), burgerPop.get(), tick.get()}) a->baseX = a->baseY = 0;
    for (auto& pop : sideDishPops) pop->baseX = pop->baseY = 0;
}

Client_Article::~Client_Article() = default;

void Client_Article::Init(int i) {
    indexInManager = i;
    capacity = 1;
    occupied = 0;
    places.assign(3, -1);
    placePositions.assign(3, {0, 0});
    int stage = 1;
    if (parameters) {
        const TXML_params& p = *parameters;
        const DevicePlacement& d = p.Client_Articles.Client_Article.At(i);
        PlaceAt(d);
        TakeStaffPoints(d);
        for (int s = 0; s < 3 && s < p.TurnList.Size(); ++s)
            placePositions[size_t(s)] = {d.x + p.TurnList.At(s).x, d.y + p.TurnList.At(s).y};
        balloonX = p.Orders.balloon_x, balloonY = p.Orders.balloon_y;
        bookX = p.Thinking_menu_book.x, bookY = p.Thinking_menu_book.y;
        bookDelay = p.Thinking_menu_book.delay;
    }
    if (level) stage = std::max(1, level->Stage());
    frames.clear();
    frames.push_back(LoadDeviceImage(DevicePath("data/images/gfx/bgs/stage_%d/articles/client_article_0", stage)));
    balloon->image = LoadDeviceImage("data/images/gfx/chars/clients/order_bg_1");
    tick->image = LoadDeviceImage("data/images/gfx/objects/articles/tick");
    menuBook = LoadDeviceImage("data/images/gfx/chars/clients/menu");
    if (Kivo::Image* book = menuBook.GetImage()) book->mNumRows = kBookRows, book->mNumCols = kBookColumns;
    for (int n = 0; n < 15; ++n) sideDishImages[n] = SideDishImage(n + 1);
    ResetBalloon();
    tick->SetPresetPopB();
}

PlaceClient* Client_Article::ClientHere() const {
    return clientAtOrderPoint == -1 ? nullptr : owner.ClientAt(clientAtOrderPoint);
}

void Client_Article::ResetBalloon() {
    balloon->SetPresetPopA();
    burgerPop->SetPresetPopA();
    for (auto& pop : sideDishPops) pop->SetPresetPopA();
    burgerLift = LastVerticalKey(*burgerPop);
    sideDishLift = LastVerticalKey(*sideDishPops[0]);
}

void Client_Article::SetOrder(FoodCode burger, const std::vector<int>& layers, const std::vector<int>& sideItems) {
    (void)sideItems; // the client appends its side dishes itself
    order.SetOrder(burger, layers);
}

int Client_Article::FindPlaceOfClient(int clientIndex) const {
    for (size_t s = 0; s < places.size(); ++s)
        if (places[s] == clientIndex) return int(s);
    return -1;
}

int Client_Article::GetThinkTime() const { return (kBookRows * kBookColumns - 17) * bookDelay; }

void Client_Article::OnClick() {
    DeviceHost* host = Host();
    if (!host || !level) return;
    if (host->GetHandObjectKind(level->HeldHandId()) == 'c')
        if (PlaceClient* client = ClientHere()) client->TakeCandy();
}

void Client_Article::OnStaffArrived(int staffId) {
    deliverFlag = true;
    arrivedWaiter = staffId;
    if (Staff* w = owner.FindWaiter(staffId)) w->backLook = true, w->working = false;
}

void Client_Article::Update() {
    if (clientAtOrderPoint != -1 && !arrivingStaff) {
        Article* counter = owner.FindMatchingCounter(order.burger, order.layers, order.sideDishes);
        if (counter && owner.PlaceOfCounter(counter->placedHandId) == this) {
            if (!Staff_manager::FindWaiterForPlace(counter, owner.waiters)) DispatchWaiter(*counter);
        } else if (!counter && keptWaiter) {
            Staff* kept = keptWaiter;
            keptWaiter = nullptr;
            ReturnWaiter(kept);
        }
    }
    // A waiter with no counter to go back to tries again until one is free.
    if (strandedWaiter && strandedWaiter->device == this && !strandedWaiter->working) ReturnWaiter(strandedWaiter);
    else strandedWaiter = nullptr;
    if (deliverFlag) {
        deliverFlag = false;
        DeliverFood();
    }
    if (clientAtOrderPoint != -1 && !balloonOpen && balloon->IsFinished()) balloonOpen = true;
    if (bookRunning && ++bookTimer >= bookDelay) {
        bookTimer = 0;
        ++bookCel;
        if (loopMode) {
            if (bookCel == 17) bookCel = 8;
        } else if (bookCel >= kBookRows * kBookColumns) {
            bookCel = 0;
            bookRunning = false;
        }
    }
    DeviceHost* host = Host();
    if (host && level && host->IsTutorialActive() && clientAtOrderPoint != -1) {
        const int tutorial = level->TutorialNumber();
        // The first guest reaching the counter counts his step; in the first tutorial the
        // welcome he walks in under stays open until it is read and closed with its OK.
        if (tutorial == 1 && level->TutorialStep() == 1) host->NextTutorialStep();
        else if (tutorial == 3 && level->TutorialStep() == 1) host->AdvanceTutorial();
    }
}

void Client_Article::UpdateF(float dt) {
    if (clientAtOrderPoint == -1) {
        restart = true;
        loopMode = true;
    } else {
        if (restart) {
            restart = false;
            bookRunning = true;
            bookCel = bookTimer = 0;
        }
        balloon->Update(dt);
        if (PlaceClient* client = ClientHere()) {
            const bool burger = client->WantedBurger() != -1;
            const std::vector<int> sides = client->SideItems();
            if (burger || !sides.empty()) {
                if (burger) burgerPop->Update(dt);
                if (!burger || burgerPop->IsFinished()) {
                    sideDishPops[0]->Update(dt);
                    for (int k = 1; k < 4; ++k)
                        if (sideDishPops[k - 1]->IsFinished()) sideDishPops[k]->Update(dt);
                }
            }
            // The pictures follow what is still wanted.
            for (size_t k = 0; k < 4; ++k) {
                const int code = k < sides.size() ? sides[k] : -1;
                sideDishPops[k]->image = FoodCodes::IsSideDish(code) && code <= FoodCodes::LastSideDish
                                             ? sideDishImages[code - FoodCodes::FirstSideDish]
                                             : Kivo::SharedImageRef();
            }
        }
    }
    if (tickShown) tick->Update(dt);
}

void Client_Article::DispatchWaiter(Article& counter) {
    Staff_manager* staff = owner.StaffManager();
    Staff* w = staff ? staff->FindNearestFreeStaff(&counter) : nullptr;
    if (w) {
        counter.arrivingStaff = w;
        if (DeviceHost* host = Host())
            if (TDevice* food = host->FindHandObject(counter.placedHandId)) food->present = false;
        counter.claimed = true;
        arrivingStaff = w;
        owner.RouteWaiter(*w);
        if (PlaceClient* client = ClientHere()) client->SetDeliveryUnderWay(true);
        owner.ClearKeptWaiter(w);
        if (strandedWaiter == w) strandedWaiter = nullptr;
    }
    if (keptWaiter && keptWaiter != w) ReturnWaiter(keptWaiter);
    keptWaiter = nullptr;
}

void Client_Article::ReturnWaiter(Staff* waiter) {
    if (!waiter) return;
    Article* counter = owner.FindCounterWithoutWaiter(0);
    if (!counter) {
        // Every counter has a waiter: he waits here and tries again at the next update.
        strandedWaiter = waiter;
        return;
    }
    if (strandedWaiter == waiter) strandedWaiter = nullptr;
    waiter->GoToDevice(counter);
    owner.RouteWaiter(*waiter);
    // Routed to where he already stands he gets the front look, but he carries
    // nothing back: with it no client could ever send him again.
    waiter->frontLook = false;
}

void Client_Article::DeliverFood() {
    if (clientAtOrderPoint == -1) return;
    Staff* w = owner.FindWaiter(arrivedWaiter);
    if (!w) return;
    PlaceClient* client = ClientHere();
    const int answer = client ? client->FindWantedItem(w->placedHandId, w->sideDishCode) : -1;
    const bool there = client && client->Body().IsNear(1.0f, float(placePositions[0].first), float(placePositions[0].second));
    if (!there || answer == -1) {
        RefuseDelivery(*w, client);
        return;
    }
    bool leaves = false;
    if (answer == 0) {
        order.DeliverBurger();
        leaves = client->ReceiveItem('f', 0);
    } else {
        order.DeliverSideDish(answer - 1);
        leaves = client->ReceiveItem('s', answer - 1);
    }
    client->SetPayment(client->GetFoodPrice(w->placedHandId));
    SpawnCoin(*client);
    if (level) level->CountSoldFood(w->placedHandId);
    if (leaves) ReleaseClient();
    else if (client->State() == 'j') tickShown = true;
    arrivingStaff = nullptr;
    const int delivered = w->placedHandId;
    w->placedHandId = -1;
    w->carriesSideDish = false, w->sideDishCode = -1, w->frontLook = false, w->backLook = false;
    if (DeviceHost* host = Host()) host->FreeHandObject(delivered);
    bool more = false;
    for (size_t i = 0; i < 3 && i < owner.places.size() && !more; ++i) {
        const OrderRecord& r = owner.places[i]->order;
        more = owner.FindMatchingCounter(r.burger, r.layers, r.sideDishes) != nullptr;
    }
    if (more) keptWaiter = w;
    else ReturnWaiter(w);
}

void Client_Article::RefuseDelivery(Staff& w, PlaceClient* client) {
    // The client keeps its place and order; its patience runs again.
    if (client) client->SetDeliveryUnderWay(false);
    if (w.placedHandId != -1) {
        DeviceHost* host = Host();
        auto* source = dynamic_cast<Article*>(w.sourceCounter);
        // The rest of his stack still lies on its counter: the item rejoins it there,
        // and whatever that counter is doing for another place goes on.
        if (source && source->placedHandId == w.placedHandId) {
            if (host) host->ChangeFoodCount(w.placedHandId, 1);
        } else {
            if (!source || source->placedHandId != -1) source = owner.FindFreeCounter();
            if (source) {
                if (host) host->ChangeFoodCount(w.placedHandId, 1);
                source->PutItem(w.placedHandId);
                source->claimed = false;
                source->arrivingStaff = nullptr;
                if (host)
                    if (TDevice* food = host->FindHandObject(w.placedHandId)) food->present = true;
            }
        }
    }
    arrivingStaff = nullptr;
    w.placedHandId = -1;
    w.carriesSideDish = false, w.sideDishCode = -1, w.frontLook = false, w.backLook = false;
    ReturnWaiter(&w);
}

void Client_Article::SpawnCoin(PlaceClient& client) {
    const Kivo::Image* frame = frames.empty() ? nullptr : frames[0].GetImage();
    client.LaunchCoin(x + float(frame ? frame->GetWidth() / 2 : 0), y);
}

void Client_Article::ReleaseClient() {
    ReleasePlace();
    clientAtOrderPoint = -1;
    ResetBalloon();
    tickShown = false;
    balloonOpen = false;
    tick->SetPresetPopB();
}

void Client_Article::LoadSideDishImage(int kind, int levelOfMachine) {
    (void)levelOfMachine; // every level shows the same pictures
    for (int b = 0; b < 3; ++b) {
        const int entry = 3 * kind + b;
        if (entry >= 0 && entry < 15) sideDishImages[entry] = SideDishImage(entry + 1);
    }
}

void Client_Article::Draw(Kivo::Graphics* g) {
    if (!frames.empty())
        if (Kivo::Image* image = frames[0].GetImage()) g->DrawImage(image, int(x), int(y));
}

bool Client_Article::BalloonHasContent(PlaceClient& client) const {
    if (tickShown || FoodCodes::IsBurger(client.WantedBurger()) || !client.SideItems().empty()) return true;
    bool noSides = true;
    for (int code : order.sideDishes) noSides = noSides && code == -1;
    return order.burger == -1 && noSides && bookRunning;
}

void Client_Article::DrawBalloon(Kivo::Graphics* g) {
    PlaceClient* client = ClientHere();
    if (client && !(level && level->IsUpgradeWindowOpen()) && BalloonHasContent(*client)) {
        // The bubble shows once its pop has run and its order can be drawn in it: never empty.
        if (balloonOpen) {
            balloon->Draw(g, -1, int(x) + balloonX, int(y) + balloonY);
            DrawOrder(g, *client);
        }
    }
    if (tickShown) tick->Draw(g, -1, int(x) + balloonX + 7, int(y) + balloonY + 40 - int(LastVerticalKey(*tick)));
}

const Kivo::SharedImageRef& Client_Article::OrderPicture(const std::string& path) {
    for (const auto& [name, picture] : orderPictures)
        if (name == path) return picture;
    // A picture that is not there yet is asked for again next time.
    Kivo::SharedImageRef picture = LoadDeviceImage(path);
    if (!picture.GetImage()) {
        static const Kivo::SharedImageRef none;
        return none;
    }
    orderPictures.emplace_back(path, std::move(picture));
    return orderPictures.back().second;
}

void Client_Article::DrawOrder(Kivo::Graphics* g, PlaceClient& client) {
    const int burger = client.WantedBurger();
    const std::vector<int> sides = client.SideItems();
    const TXML_params* p = parameters;
    if (!p) return;
    if (FoodCodes::IsBurger(burger)) {
        const float cx = x + float(sides.empty() ? p->Burger_Food.x_1 : p->Burger_Food.xs_1);
        const float cy = y + float(sides.empty() ? p->Burger_Food.y_1 : p->Burger_Food.ys_1);
        std::vector<const Kivo::SharedImageRef*> parts{&OrderPicture("data/images/gfx/objects/foods/bottom"),
                                                       &OrderPicture(DevicePath("data/images/gfx/objects/foods/foods_%d_1", burger + 1))};
        std::vector<int> layers = client.WantedLayers();
        std::sort(layers.begin(), layers.end());
        for (int l : layers)
            if (l >= 0 && l < 3) parts.push_back(&OrderPicture(DevicePath("data/images/gfx/objects/foods/foods_upg_%d", l + 1)));
        parts.push_back(&OrderPicture("data/images/gfx/objects/foods/top"));
        const float s = burgerPop->Value(WindowAnimation::ScaleX);
        const float dy = burgerPop->Value(WindowAnimation::OffsetY) - burgerLift;
        Kivo::GraphicsStateScope scope(*g);
        g->SetScale(s, s, cx, cy + dy);
        g->SetColorizeImages(true);
        g->SetColor(Kivo::Color(255, 255, 255, std::clamp(int(burgerPop->Value(WindowAnimation::Alpha)), 0, 255)));
        for (size_t k = 0; k < parts.size(); ++k)
            if (Kivo::Image* image = parts[k]->GetImage())
                g->DrawImage(image, int(cx) - image->GetWidth() / 2,
                             int(cy + dy) - image->GetHeight() / 2 - int(k) * p->Food_dY);
    }
    const int n = int(std::min<size_t>(sides.size(), 4));
    const bool withBurger = FoodCodes::IsBurger(burger);
    for (int k = 0; k < n; ++k) {
        IntPair at;
        switch (n) {
        case 1: at = withBurger ? p->Simple_Food_num_1_s.At(0) : p->Simple_Food_num_1.At(0); break;
        case 2: at = withBurger ? p->Simple_Food_num_2_s.At(k) : p->Simple_Food_num_2.At(k); break;
        case 3: at = p->Simple_Food_num_3.At(k); break;
        default: at = p->Simple_Food_num_4.At(k); break;
        }
        const WindowAnimation& pop = *sideDishPops[k];
        if (const Kivo::Image* image = pop.image.ToImage())
            pop.Draw(g, -1, int(x) + at.x - image->GetWidth() / 2, int(y) + at.y - image->GetHeight() / 2 - int(sideDishLift));
    }
    bool noSides = true;
    for (int code : order.sideDishes) noSides = noSides && code == -1;
    if (order.burger == -1 && noSides && bookRunning)
        if (Kivo::Image* book = menuBook.GetImage()) g->DrawImageCel(book, int(x) + bookX, int(y) + bookY, bookCel);
}
