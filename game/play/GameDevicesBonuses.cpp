// The bonuses' answers: the candy plate and its stand, the promoter's staff
// spot, the sauce bottle's role, and a candy for the clients under the plate.

#include <memory>

#include "engine/foundation/Color.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/characters/Bonus_candies.h"
#include "game/characters/Bonus_clown.h"
#include "game/characters/Bonus_sauce.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "game/characters/TBonuses_manager.h"
#include "game/play/GameDevices.h"
#include "game/play/TGame.h"

namespace {

bool Inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

class BonusAnswers : public LevelDevices {
public:
    explicit BonusAnswers(TGame& game) : game(game) {}

    DeviceRole RoleOf(const TDevice* device) override {
        if (!device) return DeviceRole::Other;
        if (dynamic_cast<const Bonus_candies*>(device)) return DeviceRole::CandyBonus;
        if (dynamic_cast<const Bonus_clown*>(device)) return DeviceRole::ClownBonus;
        if (dynamic_cast<const Bonus_sauce*>(device)) return DeviceRole::SauceBonus;
        return DeviceRole::Other;
    }
    TDevice* CandyBonus() override {
        TBonuses_manager* m = Manager();
        return m ? m->GetCandiesDevice() : nullptr;
    }
    int CandyPlateNumber() override {
        TBonuses_manager* m = Manager();
        return m ? m->GetCandiesPlateNumber() : 0;
    }
    void ReturnCandyPlate() override {
        if (Bonus_candies* candies = Candies()) candies->ReturnPlate();
    }
    bool ClownHasStaff() override {
        Bonus_clown* clown = Clown();
        return clown && clown->IsStaffed();
    }
    // A member sent to the promoter's spot flies to where he will stand.
    void StaffStandOffset(const TDevice* device, int look, float& dx, float& dy) override {
        if (RoleOf(device) != DeviceRole::ClownBonus) return;
        dx = float(device->GetStaffOffsetX(look)), dy = float(device->GetStaffOffsetY(look));
    }
    void ClearHoverFlags() override {
        if (Bonus_clown* clown = Clown()) clown->ResetHighlight();
    }
    void DrawCandyPlateAt(Kivo::Graphics* g, int x, int y) override {
        if (Bonus_candies* candies = Candies()) candies->DrawPlateAt(g, x, y);
    }
    // While a member is carried, a free promoter spot shows where he may go.
    void DrawClownSpot(Kivo::Graphics* g) override {
        Bonus_clown* clown = Clown();
        if (!clown || clown->IsStaffed()) return;
        Kivo::GraphicsStateScope scope(*g);
        if (Kivo::Image* spot = clown->signImage.GetImage()) g->DrawImage(spot, clown->signX, clown->signY);
        if (Kivo::Image* glow = clown->glowImage.GetImage()) {
            g->SetColorizeImages(true);
            g->SetColor(Kivo::Color(255, 255, 255, clown->signAlpha));
            g->DrawImage(glow, clown->signX, clown->signY);
        }
    }
    // Every client at a place or charmed, and standing, takes a candy when the
    // point is in his own box (bottom centre at his position) or in one of his zones.
    void GiveCandies(int x, int y) override {
        Clients_manager* clients = game.Clients();
        if (!clients) return;
        for (const std::unique_ptr<Client>& client : clients->clients) {
            if (!client || (client->state != 'f' && client->state != 'c') || client->moving) continue;
            bool hit = Inside(x, y, int(client->x) - client->hitWidth / 2, int(client->y) - client->hitHeight,
                              client->hitWidth, client->hitHeight);
            for (size_t i = 0; !hit && i < client->zones.size(); ++i) {
                const TDevice& zone = *client->zones[i];
                hit = Inside(x, y, int(zone.x) + zone.hitX, int(zone.y) + zone.hitY, zone.hitWidth, zone.hitHeight);
            }
            if (hit) client->TakeCandy();
        }
    }

private:
    TBonuses_manager* Manager() const { return dynamic_cast<TBonuses_manager*>(game.bonusesManager.get()); }
    Bonus_candies* Candies() const {
        TBonuses_manager* m = Manager();
        return m ? m->GetCandiesBonus() : nullptr;
    }
    Bonus_clown* Clown() const {
        TBonuses_manager* m = Manager();
        return m ? m->GetClownBonus() : nullptr;
    }

    TGame& game;
};

} // namespace

std::unique_ptr<LevelDevices> MakeBonusAnswers(TGame& game) { return std::make_unique<BonusAnswers>(game); }
