// The client's order, patience, mood, payment and voices.
#include "game/characters/Client.h"

#include <algorithm>
#include <string>

#include "engine/foundation/MersenneTwister.h"
#include "game/characters/Clients_manager.h"
#include "game/data/TXML_params.h"
#include "game/shell/PathMover.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/SoundIds.h"

namespace {

using Kivo::RandomFloat;
using Kivo::RandomInt;

bool IsRandomLetter(char c) { return c == 'R' || c == 'r'; }
} // namespace

void Client::TickThinking() {
    if (!thinking || !holdThinkingFrame) return;
    if (++thinkCounter >= thinkTime - host.PlaceThinkTime(place)) {
        holdThinkingFrame = false;
        host.ClearPlaceThinking(place);
    }
}

void Client::EndThinking() {
    thinking = false;
    BuildOrder();
}

void Client::BuildOrder() {
    const int taken = manager.GetOrderIndex();
    manager.NextOrderIndex();
    const std::string order = manager.GetOrder(taken);

    std::vector<int> kinds, layers, sides;
    for (int n = 0; n < 10; ++n)
        if (host.IsStovePresent(n)) kinds.push_back(n);
    for (int n = 0; n < 3; ++n)
        if (host.IsFoodUpgradePresent(n)) layers.push_back(n);
    std::vector<int> machineKinds;
    for (int n = 0; n < host.SideDishMachineCount(); ++n) {
        if (!host.IsSideDishMachinePresent(n)) continue;
        const int k = host.SideDishMachineKind(n);
        machineKinds.push_back(k);
        for (int b = 0; b < 3; ++b) sides.push_back(3 * k + 10 + b);
    }
    auto has = [](const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); };
    wantedBurgers.clear();
    requiredLayers.clear();

    std::vector<std::string> items;
    size_t start = 0;
    for (size_t i = 0; i <= order.size(); ++i) {
        if (i == order.size() || order[i] == ',') {
            items.push_back(order.substr(start, i - start));
            start = i + 1;
        }
    }

    bool leaveOutThird = false;
    for (const std::string& item : items) {
        if (item.empty()) continue;
        auto at = [&item](size_t i) { return i < item.size() ? item[i] : '\0'; };
        if (item[0] == 's') {
            std::vector<int> list;
            for (size_t i = 0; i < machineKinds.size(); ++i)
                if (!(leaveOutThird && i == 2)) list.push_back(machineKinds[i]);
            int kindDigit = at(1) - '0', button = -1;
            if (IsRandomLetter(at(1))) {
                const int offer = host.PickOrderItemForTask(1);
                if (offer != -1) {
                    kindDigit = offer / 10;
                    button = offer % 10;
                } else {
                    kindDigit = list.empty() ? 3 : list[size_t(RandomInt(uint32_t(list.size())))] + 1;
                    if (kindDigit == 3) leaveOutThird = true;
                }
            }
            int buttonDigit = at(2) - '0';
            if (IsRandomLetter(at(2))) buttonDigit = button != -1 ? button : RandomInt(3) + 1;
            const int code = kindDigit * 3 + buttonDigit + 6;
            if (has(sides, code)) {
                sideItems.push_back(code);
                host.AppendPlaceSide(place, code);
            }
            continue;
        }
        int kindDigit = item[0] - '0';
        int taskLayers = -1;
        if (IsRandomLetter(item[0])) {
            const int offer = host.PickOrderItemForTask(0);
            if (offer != -1) {
                kindDigit = offer / 1000;
                taskLayers = offer % 1000;
            } else if (kinds.empty()) {
                continue; // no stove bought: nothing to pick from
            } else {
                kindDigit = kinds[size_t(RandomInt(uint32_t(kinds.size() * 100)) / 100)] + 1;
            }
        }
        bool wanted[3] = {false, false, false};
        auto taskRule = [&]() {
            for (int d = 0; d < 3; ++d) {
                const int digit = (taskLayers / (d == 0 ? 100 : d == 1 ? 10 : 1)) % 10;
                if (digit == 1) wanted[d] = true;
            }
        };
        auto want = [&](int m) {
            if (m >= 0 && m < 3) wanted[m] = true;
        };
        bool randomMode = false;
        for (size_t m = 0; m + 1 < item.size(); ++m) {
            const char c = item[m + 1];
            if (IsRandomLetter(c)) {
                if (randomMode) continue;
                if (taskLayers >= 0) {
                    if (m == 0) taskRule();
                } else if (has(layers, int(m)) && RandomInt(100) >= 50) {
                    want(int(m));
                }
            } else if (c == '5') {
                randomMode = true;
                if (taskLayers >= 0) {
                    if (m == 0) taskRule();
                    continue;
                }
                const char countChar = at(m + 2);
                int count = countChar - '0';
                if (countChar == 'R') count = RandomInt(uint32_t(layers.size())) + 1;
                std::vector<int> remaining = layers;
                for (int k = 0; k < count && !remaining.empty(); ++k) {
                    const size_t j = size_t(RandomInt(uint32_t(remaining.size())));
                    want(remaining[j]);
                    remaining.erase(remaining.begin() + long(j));
                }
            } else if (c == '1') {
                if (!randomMode) want(int(m));
            }
        }
        const int kind = kindDigit - 1;
        if (!has(kinds, kind)) continue;
        wantedBurgers.push_back(kind);
        for (int l = 0; l < 3; ++l)
            if (wanted[l] && has(layers, l)) requiredLayers.push_back(l);
    }

    if (wantedBurgers.empty() && sideItems.empty() && !kinds.empty())
        wantedBurgers.push_back(kinds[size_t(RandomInt(uint32_t(kinds.size())))]);

    if (host.IsTutorialActive()) {
        const int tutorial = host.TutorialNumber();
        if (tutorial == 1) {
            // The first guest orders while the welcome is still read (step 2) or after it (3).
            if (host.TutorialStep() == 2 || host.TutorialStep() == 3) {
                wantedBurgers = {0};
                host.NextTutorialStep();
            }
            const int step = host.TutorialStep();
            if (step >= 6 && step <= 15) {
                wantedBurgers = {1};
                host.NextTutorialStep();
            }
        } else if (tutorial == 2) {
            // The guest asks for what this tutorial teaches: the burger topped at the first
            // machine, so the bubble shows the layer the player is about to add.
            wantedBurgers = {1};
            if (has(layers, 0)) requiredLayers = {0};
        } else if (tutorial == 3) {
            wantedBurgers.clear();
            sideItems = {10};
            host.AppendPlaceSide(place, 10);
        }
    }
    host.SetPlaceOrder(place, GetWantedBurger(), requiredLayers);
    if (wantedBurgers.empty() && sideItems.empty()) LeaveUnserved();
}

void Client::LeaveUnserved() {
    // Nothing on the order can be made here: the client goes without a smile.
    PlayVoice(1);
    GoByLine(SlotOfThisClient());
    host.ClearPlaceOrder(place);
    takeaway = true;
    state = 'x';
    pathX.clear();
    pathY.clear();
    WalkTo(host.ExitX(), host.ExitY());
}

int Client::FindWantedItem(int handId, int ignored, int sideCode) const {
    (void)ignored;
    int found = -1;
    const int item = host.GetHandObjectItem(handId);
    if (item >= 0 && !wantedBurgers.empty() && wantedBurgers.front() == item) found = 0;
    if (sideCode != -1) {
        for (size_t i = 0; i < sideItems.size(); ++i)
            if (sideItems[i] == sideCode) return int(i) + 1;
    }
    return found;
}

bool Client::ReceiveItem(char kind, int slot) {
    PlayVoice(GetMood() == 'u' ? 4 : 5);
    if (kind == 'f' && !wantedBurgers.empty()) wantedBurgers.erase(wantedBurgers.begin());
    if (kind == 's' && slot >= 0 && size_t(slot) < sideItems.size()) sideItems.erase(sideItems.begin() + slot);
    deliveryUnderWay = false;
    if (!wantedBurgers.empty() || !sideItems.empty()) return false;
    orderServed = true;
    if (GetMood() == 'd') {
        ChooseTable();
        GoByLine(0);
        return true;
    }
    state = 'j';
    frameIndex = frameTimer = 0;
    return false;
}

int Client::GetFoodPrice(int handId) const {
    const TXML_params& p = host.Params();
    const int c = host.GetHandObjectItem(handId);
    if (c < 0) return 0;
    if (c >= 10) {
        const int level = host.SideDishLevelFor(c);
        return p.Simple_Food_cost.At((c - 10) / 3).At(level - 1);
    }
    int price = p.FoodCost_meat_cost.At(c);
    const std::vector<int> carried = host.GetHandObjectLayers(handId);
    for (size_t l = 0; l < carried.size(); ++l)
        if (carried[l]) price += p.Upgrade_upg_cost.At(long(l));
    if (host.IsHandObjectSauced(handId)) price += p.Sauce_cost;
    return price;
}

void Client::LaunchCoin(float startX, float startY) {
    if (coinFlying) {
        // One coin per client: the one still flying pays now rather than never.
        host.PlaySound("Money_fly");
        host.AddMoney(coinPrice);
    }
    coinPrice = pendingPrice;
    coinEffect = -1;
    if (ParticleManager* particles = host.Particles()) {
        particles->effectImage = host.GetImage("data/images/gfx/ui/coin");
        if (Kivo::Image* im = particles->effectImage.GetImage()) im->mNumRows = 4, im->mNumCols = 5;
        particles->effectCellDelay = 10;
        const TXML_params& p = host.Params();
        coinEffect = particles->StartMovingEffect(0, startX, startY, float(p.Money.pyro_money_x),
                                                  float(p.Money.pyro_money_y), 6.0f, 'F');
    }
    coinFlying = true;
}

void Client::CheckCoinPayout() {
    if (!coinFlying) return;
    ParticleManager* particles = host.Particles();
    if (particles && particles->IsEffectAlive(coinEffect)) return;
    host.PlaySound("Money_fly");
    coinFlying = false;
    host.AddMoney(coinPrice);
}

void Client::TakeCandy() {
    const int value = host.GiveCandy();
    patience = std::max(0, patience - value);
    BuildMoodBubble(true);
}

char Client::GetMood() const {
    const int interval = heartInterval, counter = patience;
    if (counter >= interval * 2 / 3) return 'd';
    if (counter >= interval / 3) return 'm';
    return 'u';
}

void Client::TickPatience() {
    if (patience <= 0 || patience % std::max(heartInterval, 1) != 0) return;
    patience = 1;
    if (--heartIndex >= 0) return;
    patience = heartInterval + 1;
    LeaveAngrily();
}

void Client::LeaveAngrily() {
    PlayVoice(1);
    if (state == 'f') {
        GoByLine(SlotOfThisClient());
        host.ClearPlaceOrder(place);
    } else if (state == 'w') {
        host.SetClientWaiting(false);
    }
    eating = false;
    SetState('x');
}

void Client::ShowSmileBubble() {
    const char mood = GetMood();
    if (mood == 'm') return;
    const TXML_params& p = host.Params();
    SmileFlight flight;
    flight.mover = std::make_unique<PathMover>();
    flight.mover->SetParams(0.02f, 1.0f, 20.0f);
    flight.mover->Start({bubbleX + 18.0f, bubbleY + 31.0f},
                        {float(p.Attract_smile.pyro_smile_x), float(p.Attract_smile.pyro_smile_y)});
    // A smile curves up along x, a frown along y.
    flight.mover->curveMode = mood == 'u' ? 1 : -1;
    if (ParticleManager* particles = host.Particles()) {
        particles->effectImage = host.GetImage(mood == 'u' ? "data/images/gfx/ui/smile" : "data/images/gfx/ui/smile_down");
        flight.effect = particles->StartFollowingEffect(6, flight.mover->CurrentX(), flight.mover->CurrentY(), true);
    }
    smileFlights.push_back(std::move(flight));
}

void Client::StepSmileFlights(float dt) {
    for (size_t i = 0; i < smileFlights.size();) {
        if (!smileFlights[i].mover->Step(dt)) {
            ++i;
            continue;
        }
        if (ParticleManager* particles = host.Particles()) particles->StopEffect(smileFlights[i].effect);
        smileFlights.erase(smileFlights.begin() + std::ptrdiff_t(i));
    }
}

void Client::CheckSmilePayout() {
    if (!smileFlights.empty() || !exitLinePending) return;
    exitLinePending = false;
    GiveSmiles();
}

void Client::GiveSmiles() {
    const int left = std::max(heartIndex, 0);
    if (left > 0) host.AddSmiles(left);
    const char mood = GetMood();
    if (mood == 'u') {
        host.PlaySound("Smile");
        host.AddSmiles(1);
    } else if (mood == 'd') {
        host.PlaySound("Anti_smile");
        host.LoseSmiles(1);
    }
}

void Client::PlayVoice(int kind) {
    if (type < 0 || type >= ClientVoices::kTypes || kind < 0 || kind >= ClientVoices::kKinds) return;
    std::vector<int> ids;
    for (int id : ClientVoices::ClientVoiceIds[type][kind])
        if (id != -1) ids.push_back(id);
    if (ids.empty()) return; // this type has no voice of the kind
    manager.PlayClientVoice(ids[size_t(RandomInt(uint32_t(ids.size())))]);
}
