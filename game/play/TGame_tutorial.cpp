#include "game/play/TGame_tutorial.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/DialogButton.h"
#include "game/data/DataRegistry.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/play/HandObject.h"
#include "game/play/LevelDevices.h"
#include "game/play/TGame.h"
#include "game/play/TGameWidget.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"

namespace {

const char* const kLayoutFile = "data/properties/game_tutorial.xml";

Kivo::SharedImageRef Image(const std::string& path) {
    if (!Kivo::gKivoApp) return {};
    return Kivo::gKivoApp->GetSharedImage(path);
}

std::string String(const std::string& id) { return Kivo::gKivoApp ? Kivo::gKivoApp->GetString(id) : id; }

// The lowest of the heights (lowest first) that holds what is needed, else the tallest.
int LowestHolding(const std::vector<int>& heights, int needed) {
    for (int h : heights)
        if (h >= needed) return h;
    return heights.back();
}

} // namespace

TGame_tutorial::TGame_tutorial(int stepCount, int text, TGame& game) : step(stepCount), textIndex(text), level(game) {
    Init();
    noX = noY = -500;
    if (noButton) {
        noButton->Resize(-500, -500, noButton->width, noButton->height);
        noButton->SetVisible(false);
    }
    tickImage = Image("data/images/gui/map/ticks");
    skipText = String("IDS_GAME_TUTOR_SKIP_TEXT");
    closeOnAdd = closeOnAdd || (step != -500 && (step == -499 || IsFinished()));
    if (Kivo::gKivoApp) Kivo::gKivoApp->SetCursor(0);
}

void TGame_tutorial::Init() {
    windowImage = Image("data/images/gui/map/tut_window");
    animating = false;
    if (step == -499) return;
    if (step == -500) layout = TutorialLayout::Load(kLayoutFile, -1, textIndex);
    else layout = TutorialLayout::Load(kLayoutFile, Levels_Manager::GetInstance().GetPlayLevel(), -1);
    if (layout.steps.empty()) {
        closeOnAdd = true;
        return;
    }
    // The first tutorial's pictures come first: the mouse picture's card sizes its panel.
    if (level.GetTutorialNumber() == 1 && !IsBonusWindow()) {
        glowImages = {Image("data/images/gfx/tutorial/glow_money"), Image("data/images/gfx/tutorial/glow_smile"),
                      Image("data/images/gfx/tutorial/glow_task")};
        glowX = {0, 0, -10};
        glowY = {159, 109, 197};
        coverImage = Image("data/images/gfx/tutorial/text_cover");
        mouseImage = Image("data/images/gfx/tutorial/mouse2");
        if (Kivo::Image* mouse = mouseImage.ToImage()) {
            mouse->mNumCols = 2, mouse->mNumRows = 1;
            auto anim = std::make_unique<Kivo::AnimInfo>();
            anim->mAnimType = Kivo::AnimInfo::AnimType_Loop;
            anim->mFrameDelay = 70;
            anim->Compute(2);
            mouse->mAnimInfo = std::move(anim);
        }
    }
    PlaceWindow();
    okImages[0] = Image("data/images/gui/map/buttons/button_0");
    okImages[1] = Image("data/images/gui/map/buttons/button_1");
    if (yesButton) {
        yesButton->label = String("IDS_GAME_TUTOR_BUTTON_OK");
        yesButton->buttonImage = yesButton->disabledImage = okImages[0].ToImage();
        yesButton->overImage = yesButton->downImage = okImages[1].ToImage();
        // The window's opening draws the button from this face too, not from the plain dialog's.
        yesButton->componentImage = okImages[0].ToImage();
        yesButton->normalRect = yesButton->overRect = yesButton->downRect = yesButton->disabledRect =
            Kivo::Rect(11, 12, 73, 39);
    }
    face = Kivo::Rect(11, 12, 73, 39);
    pointerImage = Image("data/images/gui/map/direction");
    glowAlpha = 0, glowStep = 5, glowCounter = 1, glowDelay = 0;
    level.tutorialAllowed.clear();
    if (!IsBonusWindow()) ChooseAllowedObjects();
}

void TGame_tutorial::ChooseAllowedObjects() {
    if (!level.devices) return;
    LevelDevices& devices = *level.devices;
    std::vector<Object*>& allowed = level.tutorialAllowed;
    // What cannot be found now is simply not added.
    auto member = [&](DeviceRole role, size_t n) {
        const std::vector<TDevice*> family = devices.Family(role);
        if (n < family.size() && family[n]) allowed.push_back(family[n]);
    };
    auto lastPlacedOn = [&](DeviceRole role, size_t n) {
        const std::vector<TDevice*> family = devices.Family(role);
        if (n >= family.size() || !family[n]) return;
        const std::vector<int> items = devices.ItemsOf(family[n]);
        if (items.empty()) return;
        if (HandObject* thing = level.GetHandObject(items.back())) allowed.push_back(thing);
    };
    // A device that holds one food names it by its placed id.
    auto placedOn = [&](DeviceRole role, size_t n) {
        const std::vector<TDevice*> family = devices.Family(role);
        if (n >= family.size() || !family[n]) return;
        if (HandObject* thing = level.GetHandObject(family[n]->placedHandId)) allowed.push_back(thing);
    };
    auto zone = [&](DeviceRole role, int n) {
        if (TDevice* z = devices.ClickZone(role, n)) allowed.push_back(z);
    };
    auto firstSideDish = [&]() -> TDevice* {
        const std::vector<TDevice*> family = devices.Family(DeviceRole::SideDish);
        return family.empty() ? nullptr : family[0];
    };
    const int number = level.GetTutorialNumber();
    if (number == 1) {
        switch (textIndex) {
        case 3: member(DeviceRole::Stove, 0); break;
        case 5: lastPlacedOn(DeviceRole::Stove, 0); break;
        case 6:
            member(DeviceRole::OrderCounter, 0);
            member(DeviceRole::OrderCounter, 1);
            break;
        case 9:
        case 12: member(DeviceRole::Stove, 1); break;
        case 11:
        case 14: lastPlacedOn(DeviceRole::Stove, 1); break;
        case 15: member(DeviceRole::Recycler, 0); break;
        default: break;
        }
    } else if (number == 2) {
        switch (textIndex) {
        case 0: member(DeviceRole::FolderButton, 0); break;
        case 4: member(DeviceRole::Stove, 1); break;
        case 6: lastPlacedOn(DeviceRole::Stove, 1); break;
        case 7:
            member(DeviceRole::FoodUpgrade, 0);
            zone(DeviceRole::FoodUpgrade, 0);
            break;
        case 9: {
            const std::vector<TDevice*> cooks = devices.StaffOf(DeviceRole::Stove);
            if (cooks.size() > 1 && cooks[1]) allowed.push_back(cooks[1]);
            break;
        }
        case 10:
            placedOn(DeviceRole::FoodUpgrade, 0);
            member(DeviceRole::FoodUpgrade, 0);
            zone(DeviceRole::FoodUpgrade, 0);
            break;
        case 12: placedOn(DeviceRole::FoodUpgrade, 0); break;
        default: break;
        }
    } else if (number == 3) {
        TDevice* machine = firstSideDish();
        switch (textIndex) {
        case 2:
            if (TDevice* button = machine ? devices.OrderButton(machine, 0) : nullptr) allowed.push_back(button);
            break;
        case 4:
            if (machine)
                if (HandObject* dish = level.GetHandObject(devices.SlotItem(machine, 0))) allowed.push_back(dish);
            break;
        case 5:
            member(DeviceRole::OrderCounter, 0);
            member(DeviceRole::OrderCounter, 1);
            break;
        default: break;
        }
    }
}

bool TGame_tutorial::PassClickToGame(int x, int y, int clickCount) {
    std::vector<Object*>& allowed = level.tutorialAllowed;
    for (size_t i = 0; i < allowed.size(); ++i) {
        Object* object = allowed[i];
        const int left = int(object->x) + object->hitX, top = int(object->y) + object->hitY;
        if (x < left || x >= left + object->hitWidth || y < top || y >= top + object->hitHeight) continue;
        // The first tutorial's sending step wants the right button, every other step the left.
        const bool wantsRight = level.GetTutorialNumber() == 1 && textIndex == 11;
        if ((clickCount < 0) != wantsRight) return false;
        level.MouseDown(x, y, clickCount);
        auto* device = dynamic_cast<TDevice*>(object);
        if (!device || !device->tutorialClicked) return false;
        device->tutorialClicked = false;
        allowed.erase(allowed.begin() + std::ptrdiff_t(i));
        return true;
    }
    return false;
}

const TutorialStep* TGame_tutorial::CurrentStep() const {
    const size_t index = IsBonusWindow() ? 0 : size_t(textIndex);
    if (textIndex < 0 || index >= layout.steps.size()) return nullptr;
    return &layout.steps[index];
}

void TGame_tutorial::PlaceWindow() {
    const TutorialStep* r = CurrentStep();
    if (!r) return;
    windowX = r->x;
    windowY = r->y;
    if (animation) {
        animation->baseX = windowX;
        animation->baseY = windowY;
    }
    if (IsBonusWindow()) FitBonusWindowToText();
    else FitPanelToText();
    level.panelGlide.targetX = float(r->x);
    level.panelGlide.targetY = float(r->y) - 34.0f;
    // A lower panel keeps its top and band: what stands below its text rises with its bottom.
    if (r->ok) {
        yesX = layout.okX;
        yesY = layout.okY - panelDrop;
    }
}

void TGame_tutorial::FitPanelToText() {
    panelDrop = level.tutorialPanelDrop = 0;
    const TutorialStep* r = CurrentStep();
    const std::vector<int>& heights = DataRegistry::TutorialPanelHeights();
    if (!r || heights.empty() || !Res::FONT_ARIAL_11) return;
    const int tallest = heights.back();
    const int room = !r->ok && layout.textAloneHeight > 0 ? layout.textAloneHeight : layout.textHeight;
    Kivo::Graphics measure;
    measure.SetFont(Res::FONT_ARIAL_11);
    int needed = tallest - room + measure.GetWordWrappedHeight(TextWidth(), Text(), -1);
    // The mouse picture's card stands in the panel beside the text, clear of the skip box below it.
    if (ShowsMouseHint())
        if (const Kivo::Image* cover = coverImage.ToImage())
            needed = std::max(needed, layout.coverY + cover->GetHeight() + 4 + tallest - layout.skipY);
    const int height = LowestHolding(heights, needed);
    panelDrop = tallest - height;
    level.tutorialPanelDrop = panelDrop;
    if (level.tutorialPointer && Kivo::gKivoApp)
        level.tutorialPointer->image = Kivo::gKivoApp->GetSharedImage(DataRegistry::TutorialPanelImage(height));
}

// A bonus window has no band: its text starts near its top, and the window is the lowest of
// its heights that holds the text, its OK rising with its bottom.
void TGame_tutorial::FitBonusWindowToText() {
    panelDrop = 0;
    const std::vector<int>& heights = DataRegistry::BonusWindowHeights();
    if (heights.empty() || !Res::FONT_ARIAL_11) return;
    const int tallest = heights.back();
    Kivo::Graphics measure;
    measure.SetFont(Res::FONT_ARIAL_11);
    // Below the text's room the window keeps what the tallest has: the OK and the margin under it.
    const int needed = TextTop() + measure.GetWordWrappedHeight(TextWidth(), Text(), -1) + tallest -
                       (layout.textY + layout.textHeight);
    const int height = LowestHolding(heights, needed);
    panelDrop = tallest - height;
    windowImage = Image(DataRegistry::BonusWindowImage(height));
}

int TGame_tutorial::TextWidth() const {
    if (IsBonusWindow() || layout.panelTextWidth <= 0) return layout.textWidth;
    int width = layout.panelTextWidth;
    // The mouse picture's card stands in the panel at the text's right: the text stops short of it.
    if (ShowsMouseHint() && coverImage.ToImage())
        width = std::min(width, layout.coverX - (windowX + layout.textX) - kCardGap);
    return width;
}

int TGame_tutorial::TextTop() const { return IsBonusWindow() && layout.bonusTextY > 0 ? layout.bonusTextY : layout.textY; }

std::string TGame_tutorial::Text() const {
    const int number = level.GetTutorialNumber();
    std::string id = "IDS_GAME_BONUS_WINDOW_";
    int n = textIndex;
    if (level.IsTutorialActive() && !IsBonusWindow() && number >= 1 && number <= 3) {
        id = number == 1 ? "IDS_GAME_TUTOR_STEP_" : number == 2 ? "IDS_GAME_TUTOR2_STEP_" : "IDS_GAME_TUTOR3_STEP_";
    } else if (n > 54) {
        n = 55; // the tips share one text
    }
    return String(id + std::to_string(n));
}

bool TGame_tutorial::IsFinished() {
    bool finished = textIndex >= int(layout.steps.size());
    if (level.skipTicked) {
        finished = true;
        GamePlay::Profile& profile = level.GetProfile();
        profile.SetInteger("Tutorial_Skip", 1);
        profile.SaveUser();
    }
    return finished;
}

void TGame_tutorial::AddedToManager(Kivo::WidgetManager* manager) {
    TMyDialog::AddedToManager(manager);
    if (closeOnAdd) {
        level.mouseButton = 'n';
        return;
    }
    if (animation) {
        animation->SetPresetZoomB();
        animation->baseX = windowX;
        animation->baseY = windowY;
    }
    level.WriteConsole("Bonus Window Init 8 \n");
}

void TGame_tutorial::UpdateF(float fraction) {
    TMyDialog::UpdateF(fraction);
    if (animation && animation->IsFinished()) animating = false;
    // A tutorial window opens once the panel has slid to its place; a bonus window at once.
    if (level.panelGlide.arrived || IsBonusWindow()) animating = true;
}

void TGame_tutorial::UpdateFHook(float) {
    if (closeOnAdd) return;
    // The glows pulse: the alpha runs up to 255 and back down to 0.
    if (++glowCounter >= glowDelay) {
        glowCounter = 0;
        glowAlpha += glowStep;
        if (glowAlpha > 254) glowStep = -std::abs(glowStep);
        if (glowAlpha < 1) glowStep = std::abs(glowStep);
    }
    if (advanceRequested && !advanceHandled) PressOwnOk();
}

void TGame_tutorial::PressOwnOk() {
    advanceHandled = true;
    silentPress = true;
    ButtonDepress(YesButton);
}

void TGame_tutorial::KeyDown(int key) {
    if (key == 27 && result == -1) level.OpenPauseMenu(0);
}

void TGame_tutorial::MouseMove(int x, int y) {
    const TutorialStep* r = CurrentStep();
    if (r && r->mouseMove) level.MouseDrag(x, y);
}

void TGame_tutorial::MouseDown(int x, int y, int clickCount) {
    if (closeOnAdd || result != -1) return;
    if (ClickMenuButton(x, y)) return;
    TMyDialog::MouseDown(x, y, clickCount);
    const TutorialStep* r = CurrentStep();
    if (ShowsSkipBox()) {
        // The skip box sits on the tutorial panel; its state is the level's.
        const int bx = PanelX() + layout.skipX + layout.skipPicX;
        const int by = PanelY() - panelDrop + layout.skipY + layout.skipPicY;
        if (x >= bx && x < bx + layout.skipPicWidth && y >= by && y < by + layout.skipPicHeight)
            level.skipTicked = !level.skipTicked;
    }
    // Only the OK button ends a step that has one.
    if (!r || r->ok) return;
    // Otherwise an allowed object that takes the click ends it, or the level's event does.
    if (PassClickToGame(x, y, clickCount)) {
        silentPress = true;
        ButtonDepress(YesButton);
    }
}

void TGame_tutorial::DrawArrow(Kivo::Graphics* g, int alpha, int shiftY) {
    const TutorialStep* r = CurrentStep();
    Kivo::Image* image = pointerImage.ToImage();
    if (!r || !image || !animation) return;
    const float fromX = float(animation->baseX + r->arrowStartX);
    float fromY = float(animation->baseY + shiftY + r->arrowStartY);
    // An arrow that starts on the tallest panel starts at the same share of this one's height. A bonus
    // window's arrow starts where its step says, beside the window, whatever the window's height.
    const std::vector<int>& heights = DataRegistry::TutorialPanelHeights();
    const int onPanel = r->arrowStartY; // the panel's top rests at the window's place
    if (!IsBonusWindow() && panelDrop > 0 && !heights.empty() && onPanel >= 0 && onPanel <= heights.back() && r->arrowStartX >= -20 &&
        r->arrowStartX <= 420)
        fromY -= float(onPanel * panelDrop / heights.back());
    const float dx = float(r->arrowX) - fromX;
    const float pi = 3.14159265f;
    // dx = 0 gives an infinite quotient, whose arctangent is still a right angle.
    const float angle = std::atan((fromY - float(r->arrowY)) / dx) + (dx >= 0 ? 3 * pi / 2 : pi / 2);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    g->SetColorizeImages(true);
    g->DrawImageRotatedF(image, fromX - float(layout.rotateX), fromY - float(layout.rotateY), angle,
                         float(layout.rotateX), float(layout.rotateY));
    g->SetColorizeImages(false);
}

void TGame_tutorial::Draw(Kivo::Graphics* g) {
    if (closeOnAdd || !animation) return;
    Kivo::GraphicsStateScope scope(*g);
    // A tutorial window is the level's tutorial panel, which slides to its place
    // under the text, the OK button and the skip box: one window. Only a bonus
    // window, which has no panel of its own, draws the dialog's picture.
    if (IsBonusWindow()) TMyDialog::Draw(g);
    const int alpha = int(animation->Value(WindowAnimation::Alpha));
    const int shiftY = int(animation->Value(WindowAnimation::OffsetY));
    DrawArrow(g, alpha, shiftY);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    // Without the font only the texts are missing.
    if (Res::FONT_ARIAL_11) {
        g->SetFont(Res::FONT_ARIAL_11);
        const std::string text = Text();
        // The text stands below the band; its room ends higher by as much as the panel does,
        // and on a step without OK reaches down over the button's place.
        const TutorialStep* r = CurrentStep();
        const int top = TextTop();
        const int room =
            (r && !r->ok && layout.textAloneHeight > 0 ? layout.textAloneHeight : layout.textHeight) - panelDrop + layout.textY - top;
        const int width = TextWidth();
        const int h = g->GetWordWrappedHeight(width, text, -1);
        g->WriteWordWrapped(Kivo::Rect(windowX + layout.textX, windowY + shiftY + top + (room - h) / 2, width, room),
                            text, -1, -1);
    }
    if (!IsBonusWindow()) {
        // The band stays at the panel's top; the skip box rises with its bottom.
        const int px = PanelX(), py = PanelY() - panelDrop;
        DrawTitle(g, px, PanelY());
        if (ShowsSkipBox()) {
            if (Kivo::Image* ticks = tickImage.ToImage()) {
                const int cel = ticks->GetWidth() / 2;
                g->SetColorizeImages(true);
                g->DrawImage(ticks, Kivo::Rect(px + layout.skipX, py + layout.skipY, cel, ticks->GetHeight()),
                             Kivo::Rect(level.skipTicked ? cel : 0, 0, cel, ticks->GetHeight()));
                g->SetColorizeImages(false);
            }
            if (Res::FONT_ARIAL_11) g->WriteString(skipText, px + layout.skipTextX, py + layout.skipTextY);
        }
    }
    DrawGlows(g);
    DrawMouseHint(g, shiftY);
}

// The tutorial's name in the panel's band, in the title font every window uses.
void TGame_tutorial::DrawTitle(Kivo::Graphics* g, int panelX, int panelY) {
    const Kivo::Image* panel = level.tutorialPointer ? level.tutorialPointer->image.ToImage() : nullptr;
    const int number = level.GetTutorialNumber();
    if (!panel || !Res::FONT_ARIAL_20 || number < 1) return;
    Kivo::GraphicsStateScope scope(*g);
    g->SetFont(Res::FONT_ARIAL_20);
    g->WriteString(String("IDS_GAME_TUTOR_TITLE_" + std::to_string(number)), panelX + panel->GetWidth() / 2,
                   panelY + kBandBaseline, -1, 0);
}

bool TGame_tutorial::ShowsSkipBox() const {
    return !IsBonusWindow() && textIndex >= 0 && textIndex + 1 < int(layout.steps.size());
}

int TGame_tutorial::PanelX() const { return int(level.panelGlide.x); }

// The panel slides in below its glide point as it opens; the box is drawn on it.
int TGame_tutorial::PanelY() const {
    const int slide = level.tutorialPointer ? int(level.tutorialPointer->Value(WindowAnimation::OffsetY)) : 0;
    return int(level.panelGlide.y) + slide;
}

bool TGame_tutorial::ClickMenuButton(int x, int y) {
    const Kivo::Widget* button = level.hostWidget ? level.hostWidget->menuButton : nullptr;
    if (!button) return false;
    const int left = level.hostWidget->x + button->x, top = level.hostWidget->y + button->y;
    if (x < left || x >= left + button->width || y < top || y >= top + button->height) return false;
    level.OpenPauseMenu(0);
    return true;
}

void TGame_tutorial::DrawGlows(Kivo::Graphics* g) {
    const int n = textIndex - 16;
    if (level.GetTutorialNumber() != 1 || IsBonusWindow() || n < 0 || size_t(n) >= glowImages.size()) return;
    Kivo::Image* glow = glowImages[size_t(n)].ToImage();
    if (!glow) return;
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, glowAlpha < 0 ? 0 : glowAlpha > 255 ? 255 : glowAlpha));
    g->DrawImage(glow, glowX[size_t(n)], glowY[size_t(n)]);
    g->SetColorizeImages(false);
}

bool TGame_tutorial::ShowsMouseHint() const {
    return level.GetTutorialNumber() == 1 && !IsBonusWindow() && textIndex == 11;
}

void TGame_tutorial::DrawMouseHint(Kivo::Graphics* g, int shiftY) {
    if (!ShowsMouseHint()) return;
    g->SetColorizeImages(true);
    if (Kivo::Image* cover = coverImage.ToImage()) g->DrawImage(cover, layout.coverX, windowY + shiftY + layout.coverY);
    if (Kivo::Image* mouse = mouseImage.ToImage()) {
        const int cel = mouse->GetAnimCel(updateCount);
        g->DrawImageCel(mouse, windowX + layout.animX, windowY + layout.animY + shiftY, cel);
    }
    g->SetColorizeImages(false);
}
