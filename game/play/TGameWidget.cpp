#include "game/play/TGameWidget.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/shell/Res.h"

#include <memory>
#include <mutex>
#include <optional>

TGameWidget::TGameWidget() {
    LevelFactory::Current().DebugPrint("GameWidget constructor start");
    if (Kivo::gKivoApp) Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
    else Resize(0, 0, 800, 600);
    ReadButtonLayout();
    game = std::make_unique<TGame>(this);

    auto button = std::make_unique<Kivo::ButtonWidget>(0, this);
    button->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    if (Kivo::gKivoApp) button->label = Kivo::gKivoApp->GetString("IDS_Ui_Menu_Bttn");
    const TXML_params* params = TInstances::GetInstance().parameters;
    const int bx = params ? params->Menu_button.x : 0, by = params ? params->Menu_button.y : 0;
    const Kivo::Rect& r = buttonNormal1;
    // The picture's x is added to both coordinates, as the layout was drawn.
    button->Resize(bx + r.mX, by + r.mX, r.mWidth, r.mHeight);
    const int colours[2][3] = {{255, 255, 255}, {251, 194, 255}};
    button->SetColorsRgb(colours, 2);
    button->buttonImage = Res::IMAGE_BUTTON_SMALL_0;
    button->overImage = button->downImage = Res::IMAGE_BUTTON_SMALL_1;
    button->normalRect = button->overRect = button->downRect = r;
    button->ShowFinger(true);
    menuButton = button.release();
    AddWidget(menuButton);
    if (params)
        for (int i = 0; i < params->Stage_Track.Size(); ++i) stageTracks.push_back(params->Stage_Track.At(i));
}

TGameWidget::~TGameWidget() {
    RemoveAllWidgets(true, false);
    menuButton = nullptr;
    // The widget of a level goes by deferred delete, after the next level's has
    // made its game: only its own game leaves the instances.
    const TGame* own = game.get();
    game.reset();
    if (TInstances::GetInstance().game == own) TInstances::GetInstance().game = nullptr;
}

namespace {

// The buttons' pictures as the last read of an unchanged settings file gave them: each
// level's bar reads the same two.
struct KeptButtons {
    std::weak_ptr<const void> document;
    std::optional<Kivo::Rect> normal0, normal1;
};
std::mutex gKeptButtonsMutex;
KeptButtons gKeptButtons;

} // namespace

void TGameWidget::ReadButtonLayout() {
    Kivo::XMLParser parser;
    const TXML_params* params = TInstances::GetInstance().parameters;
    if (!parser.OpenFile((params ? params->dataRoot : std::string()) + "data/properties/settings.xml")) return;
    const std::shared_ptr<const void> document = parser.KeptDocument();
    std::optional<Kivo::Rect> normal0, normal1;
    bool kept = false;
    if (document) {
        std::lock_guard<std::mutex> lock(gKeptButtonsMutex);
        if (gKeptButtons.document.lock() == document) {
            normal0 = gKeptButtons.normal0;
            normal1 = gKeptButtons.normal1;
            kept = true;
        }
    }
    if (!kept) {
        Kivo::XMLElement element;
        auto number = [&element](const char* name) {
            auto found = element.mAttributes.find(name);
            return found == element.mAttributes.end() ? 0 : std::atoi(found->second.c_str());
        };
        while (parser.ReadElement(element)) {
            if (element.mType != Kivo::XMLElementType::StartTag || element.mSection != "Settings/Buttons") continue;
            const Kivo::Rect read(number("pic_x"), number("pic_y"), number("pic_wid"), number("pic_hei"));
            if (element.mValue == "Normal_0") normal0 = read;
            if (element.mValue == "Normal_1") {
                normal1 = read;
                break;
            }
        }
        if (document) {
            std::lock_guard<std::mutex> lock(gKeptButtonsMutex);
            gKeptButtons = {document, normal0, normal1};
        }
    }
    if (normal0) buttonNormal0 = *normal0;
    if (normal1) buttonNormal1 = *normal1;
}

void TGameWidget::AddedToManager(Kivo::WidgetManager* widgetManager) {
    Widget::AddedToManager(widgetManager);
    if (manager) manager->SetFocus(this);
    StartStageMusic();
}

void TGameWidget::RemovedFromManager(Kivo::WidgetManager* widgetManager) { Widget::RemovedFromManager(widgetManager); }

void TGameWidget::StartStageMusic() {
    LevelFactory& factory = LevelFactory::Current();
    factory.SoundCall("FadeOutMusic");
    const int stage = Levels_Manager::GetInstance().GetStageOfLevel(-1);
    // A stage the data gives no track plays no music.
    if (stage < 1 || size_t(stage) > stageTracks.size()) return;
    const int track = stageTracks[size_t(stage - 1)];
    if (track >= 1 && track <= 8) factory.PlayMusic(track - 1);
}

void TGameWidget::SetMenuButtonVisible(bool visible) {
    if (menuButton) menuButton->SetVisible(visible);
}

void TGameWidget::Update() {
    Widget::Update();
    game->Update();
    LevelFactory::Current().SoundCall("Update");
}

void TGameWidget::UpdateF(float dt) {
    game->UpdateF(dt);
    MarkDirty();
}

void TGameWidget::Draw(Kivo::Graphics* g) {
    game->Draw(g);
    DeferOverlay(0);
}

void TGameWidget::DrawOverlay(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    game->DrawOverlay(g);
}

void TGameWidget::KeyDown(int key) { game->KeyDown(key); }
void TGameWidget::MouseMove(int x, int y) { game->MouseMove(x, y); }
void TGameWidget::MouseDown(int x, int y, int clickCount) { game->MouseDown(x, y, clickCount); }
void TGameWidget::MouseUp(int x, int y, int clickCount) { game->MouseUp(x, y, clickCount); }
void TGameWidget::MouseDrag(int x, int y) { game->MouseDrag(x, y); }
void TGameWidget::ButtonDepress(int id) { game->OpenPauseMenu(id); }
void TGameWidget::ButtonMouseEnter(int id) { game->MenuButtonEnter(id); }
void TGameWidget::ButtonMouseLeave(int id) { game->MenuButtonLeave(id); }
void TGameWidget::OnActorClosed(std::string name, int code) {
    // The stage empties itself at exit, after the level has gone, closing the screens still open over it.
    if (game) game->OnActorClosed(name, code);
}
