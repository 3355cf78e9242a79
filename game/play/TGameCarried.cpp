// The carried thing at the cursor and the things flying to devices.

#include "engine/foundation/Color.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/Staff.h"
#include "game/play/HandObject.h"
#include "game/play/LevelDevices.h"
#include "game/play/TGame.h"

namespace {

Kivo::Image* First(const HandObject& thing) { return thing.frames.empty() ? nullptr : thing.frames[0].GetImage(); }

float PartX(const std::vector<float>& parts, size_t i) { return i < parts.size() ? parts[i] : 0.0f; }

// A carried staff member shows the first cel of his stand image, not its whole grid.
void DrawFirstCel(Kivo::Graphics* g, Kivo::Image* image, float x, float y) {
    if (image) g->DrawImageF(image, x, y, image->GetCelRect(0));
}

// The member in the hand or in flight wears his badge as he does where he stands, so the
// player sees which of a family's look he moves.
void DrawCarriedBadge(Kivo::Graphics* g, TDevice* member, Kivo::Image* body, float x, float y) {
    if (auto* staff = dynamic_cast<Staff*>(member); staff && body) staff->DrawBadge(g, *body, int(x), int(y));
}

} // namespace

bool TGame::DrawCarriedThings(Kivo::Graphics* g) {
    HandObject* held = FindHandObject(heldHandId);
    if (held) {
        float px, py;
        HandCursor(px, py);
        Kivo::GraphicsStateScope scope(*g);
        g->SetScale(held->scale, held->scale, px, py);
        switch (held->kind) {
        case 'f':
            DrawDraggedItem(g, held->handId);
            if (hoverDevice) {
                g->SetColor(Kivo::Color(255, 255, 255));
                hoverDevice->DrawItem(g, held->handId);
            }
            break;
        case 'c': DrawDraggedItem(g, held->handId); break;
        case 'p': {
            const IntPair offset = params ? params->Personnel.Cursor.At(held->item) : IntPair{};
            px += float(offset.x), py += float(offset.y);
            g->SetScale(held->scale, held->scale, px, py);
            g->SetColorizeImages(true);
            g->SetColor(Kivo::Color(255, 255, 255, 150));
            DrawFirstCel(g, First(*held), px, py);
            DrawCarriedBadge(g, devices->SelectedStaff(), First(*held), px, py);
            g->SetColorizeImages(false);
            devices->DrawClownSpot(g);
            break;
        }
        default:
            if (Kivo::Image* image = First(*held)) g->DrawImageF(image, px, py);
            break;
        }
    }
    for (const Flight& flight : flights) {
        const auto [fx, fy] = flight.mover->GetPosition();
        HandObject* thing = FindHandObject(flight.handId);
        switch (flight.kind) {
        case 'f': DrawCarriedBurger(g, flight.handId, int(fx - PartX(pickupPartX, 0)), int(fy - PartX(pickupPartY, 0))); break;
        case 'c': devices->DrawCandyPlateAt(g, int(fx), int(fy)); break;
        case 'p':
            if (thing && First(*thing)) {
                Kivo::GraphicsStateScope scope(*g);
                g->SetScale(thing->scale, thing->scale, fx, fy);
                DrawFirstCel(g, First(*thing), fx, fy);
                DrawCarriedBadge(g, flight.staff, First(*thing), fx, fy);
            }
            break;
        default: break;
        }
    }
    return !held || held->kind == 'f';
}

void TGame::DrawDraggedItem(Kivo::Graphics* g, int handId) {
    HandObject* thing = FindHandObject(handId);
    if (!thing) return;
    float px, py;
    HandCursor(px, py);
    const int x = int(px - pickupOffsetX), y = int(py - pickupOffsetY);
    const int partX = int(PartX(pickupPartX, 0)), partY = int(PartX(pickupPartY, 0));
    if (thing->kind == 'c') {
        devices->DrawCandyPlateAt(g, x + partX, y + partY);
        return;
    }
    if (thing->kind != 'f') return;
    if (thing->item < 10) {
        Kivo::GraphicsStateScope scope(*g);
        DrawCarriedBurger(g, handId, x, y);
        return;
    }
    Kivo::GraphicsStateScope scope(*g);
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, hoverDevice ? 150 : 255));
    if (Kivo::Image* image = First(*thing)) g->DrawImage(image, x + partX, y + partY);
}

void TGame::DrawCarriedBurger(Kivo::Graphics* g, int handId, int x, int y) {
    HandObject* thing = FindHandObject(handId);
    if (!thing) return;
    Kivo::GraphicsStateScope scope(*g);
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, hoverDevice ? 150 : 255));
    if (thing->item >= 10) {
        if (Kivo::Image* image = First(*thing))
            g->DrawImage(image, x + int(PartX(pickupPartX, 0)), y + int(PartX(pickupPartY, 0)));
        return;
    }
    if (pickupPartX.empty()) return;
    // Each part in its slot of the pick-up flight, which stays put once it has landed.
    auto slot = [&](size_t i, Kivo::Image* image) {
        if (image && i < pickupPartX.size()) g->DrawImage(image, x + int(pickupPartX[i]), y + int(pickupPartY[i]));
    };
    g->SetScale(1.0f, 1.0f, float(x) + pickupPartX[0], float(y) + pickupPartY[0]);
    slot(0, thing->bottomImage.GetImage());
    slot(1, First(*thing));
    size_t next = 2;
    for (size_t n = 0; n < thing->layers.size(); ++n)
        if (thing->layers[n]) slot(next++, n < thing->layerImages.size() ? thing->layerImages[n].GetImage() : nullptr);
    const size_t last = pickupPartX.size() - 1;
    slot(last, thing->topImage.GetImage());
    if (thing->sauced && thing->dropImage.GetImage())
        g->DrawImage(thing->dropImage.GetImage(), x + int(pickupPartX[last]) + thing->dropX, y + int(pickupPartY[last]) + thing->dropY);
}
