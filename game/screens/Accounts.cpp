#include "game/screens/Accounts.h"

#include <algorithm>
#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Profile.h"
#include "game/screens/MenuAudio.h"
#include "game/screens/MenuButton.h"
#include "game/screens/MenuSettings.h"
#include "game/data/PlayerList.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/Res.h"
#include "game/shell/SoundIds.h"
#include "game/shell/Stage.h"
#include "game/shell/WindowAnimation.h"

namespace GameScreens {

namespace {

constexpr int kNewPlayerVolume = 80;

std::string Text(const char* id) { return Kivo::gKivoApp ? Kivo::gKivoApp->GetString(id) : std::string(); }

void WriteCentred(Kivo::Graphics* g, Kivo::Font* font, const std::string& text, int x, int y) {
    if (!font) return;
    g->SetFont(font);
    g->WriteString(text, x, y, -1, 0);
}

bool AllSpaces(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
}

std::unique_ptr<WindowAnimation> MakeWindow(const char* image, int x, int y) {
    auto window = std::make_unique<WindowAnimation>();
    if (Kivo::gKivoApp) window->image = Kivo::gKivoApp->GetSharedImage(image, "");
    window->baseX = x, window->baseY = y;
    window->SetPresetDialog();
    return window;
}

int Alpha(const WindowAnimation& window) { return int(window.Value(WindowAnimation::Alpha)); }

} // namespace

Accounts::Accounts() {
    LoadLayout();
    CreateControls();
    Resize(0, 0, Kivo::gKivoApp ? Kivo::gKivoApp->mWidth : 800, Kivo::gKivoApp ? Kivo::gKivoApp->mHeight : 600);
    ShowMode('m');
    profileWindow = MakeWindow("data/images/gui/accounts/window_profiles", wX, wY);
    addWindow = MakeWindow("data/images/gui/accounts/window_newplayer", aX, aY);
    deleteWindow = MakeWindow("data/images/gui/accounts/window_delete", aX, aY);
    if (Kivo::gKivoApp) highlight = Kivo::gKivoApp->GetSharedImage("data/images/gui/accounts/namebox_1", "");
    if (Kivo::gKivoApp) warnImage = Kivo::gKivoApp->GetSharedImage("data/images/gui/buttons/medium_warn_0", "");
    if (Kivo::gKivoApp) warnOverImage = Kivo::gKivoApp->GetSharedImage("data/images/gui/buttons/medium_warn_1", "");
    dimmer = std::make_unique<BackgroundDimmer>(0, 0, 0, 0, 15);
}

Accounts::~Accounts() {
    profileWindow.reset();
    addWindow.reset();
    deleteWindow.reset();
    RemoveAllWidgets(false, false);
    dimmer.reset();
}

void Accounts::LoadLayout() {
    ReadMenuSettings(kSettingsFile, [this](const MenuElement& e) {
        const auto rect = [&] { return Kivo::Rect(e.Int("pic_x"), e.Int("pic_y"), e.Int("pic_wid"), e.Int("pic_hei")); };
        const auto point = [&](int& x, int& y, const char* nx = "x", const char* ny = "y") {
            x = e.Int(nx), y = e.Int(ny);
        };
        if (e.Is("Settings/Buttons", "Medium_0")) box = rect();
        else if (e.Is("Settings/Buttons", "Medium_1")) face = rect();
        else if (e.Is("Settings/MainMenu", "Accounts")) point(wX, wY, "theX", "theY");
        else if (e.Is("Settings/MainMenu/Accounts", "Add_user")) point(addX, addY), point(aX, aY, "theX", "theY");
        else if (e.Is("Settings/MainMenu/Accounts", "Delete_user")) point(deleteX, deleteY), point(dX, dY, "theX", "theY");
        else if (e.Is("Settings/MainMenu/Accounts", "Select_user")) point(selectX, selectY);
        else if (e.Is("Settings/MainMenu/Accounts", "List")) {
            point(listX, listY), point(listWidth, listHeight, "wid", "hei");
            rowPitch = e.Int("deltaY");
        } else if (e.Is("Settings/MainMenu/Accounts", "Title")) point(titleX, titleY, "c_x", "c_y");
        else if (e.Is("Settings/MainMenu/Accounts/Add_user", "Ok")) point(addOkX, addOkY);
        else if (e.Is("Settings/MainMenu/Accounts/Add_user", "Cancel")) point(addCancelX, addCancelY);
        else if (e.Is("Settings/MainMenu/Accounts/Add_user", "Edit")) {
            point(editX, editY), point(editWidth, editHeight, "wid", "hei");
        } else if (e.Is("Settings/MainMenu/Accounts/Add_user", "Title")) point(addTitleX, addTitleY, "c_x", "c_y");
        else if (e.Is("Settings/MainMenu/Accounts/Add_user", "Text")) point(addTextX, addTextY);
        else if (e.Is("Settings/MainMenu/Accounts/Delete_user", "Ok")) point(delOkX, delOkY);
        else if (e.Is("Settings/MainMenu/Accounts/Delete_user", "Cancel")) point(delCancelX, delCancelY);
        else if (e.Is("Settings/MainMenu/Accounts/Delete_user", "Title")) point(delTitleX, delTitleY, "c_x", "c_y");
        else if (e.Is("Settings/MainMenu/Accounts/Delete_user", "Text")) point(delTextX, delTextY);
        else if (e.Is("Settings/MainMenu/Accounts/Delete_user", "UserName")) point(delNameX, delNameY);
    });
}

void Accounts::CreateControls() {
    const auto makeButton = [this](int id, const char* text) {
        return MakeMenuButton(Res::IMAGE_BUTTON_MEDIUM_1, id, this, Text(text), face);
    };
    createButton = makeButton(CreateButton, "IDS_ACCOUNT_BTTN_CREATE");
    deleteButton = makeButton(DeleteButton, "IDS_ACCOUNT_BTTN_DELETE");
    selectButton = makeButton(SelectButton, "IDS_ACCOUNT_BTTN_SELECT");
    okButton = makeButton(OkButton, "IDS_OK");
    cancelButton = makeButton(CancelButton, "IDS_CANCEL");

    nameField = std::make_unique<Kivo::EditWidget>(NameField, this);
    if (Res::FONT_ARIAL_11) nameField->SetFont(Res::FONT_ARIAL_11);
    nameField->maxChars = 12;
    nameField->maxPixels = 180;
    static const int kFieldColors[6][4] = {{170, 27, 27, 0}, {170, 27, 27, 0}, {255, 255, 255, 255},
                                           {40, 25, 255, 100}, {0, 0, 0, 0},    {0, 0, 0, 255}};
    nameField->SetColorsRgba(kFieldColors, 6);
    // The proposal enters without the typing filter, so only a name a profile
    // can take is offered.
    const std::string proposal = GamePlay::Profile::GetInstance().GetDefaultUserName();
    nameField->SetText(GamePlay::Profile::IsValidName(proposal) ? proposal : std::string());
    nameField->SetVisible(false);

    list = std::make_unique<Kivo::ListWidget>(PlayerListId, Res::FONT_ARIAL_11, this);
    list->justify = 1;
    list->drawOutline = true;
    list->itemHeight = rowPitch;
    static const int kListColors[6][4] = {{216, 203, 142, 0}, {216, 203, 142, 0}, {255, 255, 255, 255},
                                          {255, 255, 255, 255}, {255, 154, 53, 0}, {255, 255, 255, 255}};
    list->SetColorsRgba(kListColors, 6);

    for (Kivo::Widget* child : {static_cast<Kivo::Widget*>(list.get()), static_cast<Kivo::Widget*>(nameField.get()),
                                static_cast<Kivo::Widget*>(selectButton.get()), static_cast<Kivo::Widget*>(createButton.get()),
                                static_cast<Kivo::Widget*>(deleteButton.get()), static_cast<Kivo::Widget*>(okButton.get()),
                                static_cast<Kivo::Widget*>(cancelButton.get())})
        AddWidget(child);
}

Kivo::Widget* Accounts::Control(int index) const {
    Kivo::Widget* const controls[kControls] = {list.get(),         nameField.get(), createButton.get(), deleteButton.get(),
                                               selectButton.get(), okButton.get(),  cancelButton.get()};
    return controls[index];
}

bool Accounts::ModeVisibility(char letter, bool shown[kControls]) const {
    //                                list   field  create     delete select ok     cancel
    const bool add[kControls] = {false, true, false, false, false, true, true};
    const bool del[kControls] = {false, false, false, false, false, true, true};
    const bool main[kControls] = {true, false, canCreate, true, true, false, false};
    const bool* chosen = letter == 'a' || letter == 'A' ? add : letter == 'd' ? del : letter == 'm' ? main : nullptr;
    if (!chosen) return false;
    std::copy(chosen, chosen + kControls, shown);
    return true;
}

void Accounts::ApplyVisibility(const bool shown[kControls]) {
    // Only changes are applied: every change re-checks what the mouse is over.
    for (int i = 0; i < kControls; ++i) Control(i)->SetVisible(shown[i]);
}

void Accounts::ModeEffects(char letter) {
    // A name is confirmed with OK and Cancel; the delete question is answered yes or no, its yes
    // in red since it throws the player's progress away.
    if (letter == 'a' || letter == 'A') {
        okButton->label = Text("IDS_OK");
        cancelButton->label = Text("IDS_CANCEL");
    }
    if (letter == 'd') {
        okButton->label = Text("IDS_YES");
        cancelButton->label = Text("IDS_NO");
    }
    if (letter == 'a' || letter == 'A' || letter == 'd') {
        const bool warn = letter == 'd' && warnImage.ToImage() && warnOverImage.ToImage();
        okButton->buttonImage = warn ? warnImage.ToImage() : Res::IMAGE_BUTTON_MEDIUM_0;
        okButton->overImage = okButton->downImage = warn ? warnOverImage.ToImage() : Res::IMAGE_BUTTON_MEDIUM_1;
        if (okButton->componentImage) okButton->componentImage = okButton->overImage;
    }
    if ((letter == 'a' || letter == 'A') && manager) manager->SetFocus(nameField.get());
    if (letter == 'd' || (letter == 'm' && list->GetLineCount() > 0)) {
        if (!nameField->text.empty()) nameField->SetText("");
    }
}

void Accounts::ShowMode(char letter) {
    bool shown[kControls];
    if (!ModeVisibility(letter, shown)) return;
    ModeEffects(letter);
    ApplyVisibility(shown);
}

void Accounts::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    theManager->SetFocus(this);
    ReloadPlayerList();
    if (list->GetLineCount() == 0) {
        if (mode != 'A') mode = 'a';
        ShowMode(mode);
        return;
    }
    selectedName = GamePlay::Profile::GetInstance().GetUserName();
    const auto& lines = list->lines;
    const auto found = std::find(lines.begin(), lines.end(), selectedName);
    if (found != lines.end()) list->SetSelect(int(found - lines.begin()));
    if (list->GetLineCount() >= kMaxPlayersCreated) canCreate = false;
}

void Accounts::RemovedFromManager(Kivo::WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    if (Kivo::gKivoApp) Kivo::gKivoApp->DeferDelete(this);
}

void Accounts::ReloadPlayerList() {
    list->RemoveAll();
    for (const std::string& name : GamePlay::PlayerList(GamePlay::Profile::GetInstance()).Names()) list->AddLine(name, false);
}

void Accounts::Update() {
    Widget::Update();
    dimmer->Update();
    if (profileWindow->finished && dimmer->IsNotFadingOut()) {
        profileWindow->finished = false;
        CloseScreen();
    }
    if (addWindow->finished) {
        addWindow->finished = false;
        okButton->componentImage = okButton->overImage;
        cancelButton->componentImage = Res::IMAGE_BUTTON_MEDIUM_1;
        addWindow->SetPresetDialog();
    }
    if (deleteWindow->finished) {
        deleteWindow->finished = false;
        okButton->componentImage = okButton->overImage;
        cancelButton->componentImage = Res::IMAGE_BUTTON_MEDIUM_1;
        mode = list->GetLineCount() > 0 ? 'm' : 'a';
        ShowMode(mode);
        deleteWindow->SetPresetDialog();
    }
}

void Accounts::UpdateF(float frame) {
    MarkDirty();
    profileWindow->Update(frame);
    if (mode == 'a') addWindow->Update(frame);
    if (mode == 'd') deleteWindow->Update(frame);

    if (profileWindow->IsFinished())
        createButton->componentImage = deleteButton->componentImage = selectButton->componentImage = nullptr;
    const WindowAnimation* side = mode == 'a' ? addWindow.get() : mode == 'd' ? deleteWindow.get() : nullptr;
    if (side && side->IsFinished()) okButton->componentImage = cancelButton->componentImage = nullptr;

    bool shown[kControls] = {};
    if (Alpha(*profileWindow) >= profileWindow->buttonThreshold && ModeVisibility(mode, shown)) ModeEffects(mode);
    if (mode == 'a') {
        shown[0] = false;
        shown[1] = Alpha(*addWindow) >= addWindow->buttonThreshold;
    }
    if (mode == 'd') shown[0] = false;
    ApplyVisibility(shown);

    const WindowAnimation& reference = side ? *side : *profileWindow;
    const int shiftY = int(reference.Value(WindowAnimation::OffsetY));
    const float scale = reference.Value(WindowAnimation::ScaleX);
    const Kivo::Image* image = profileWindow->image.ToImage();
    const int shiftX = int(float(image ? image->GetWidth() : 0) * (1 - scale)) / 3;
    PlaceButtons(shiftX, shiftY, true);
}

void Accounts::PlaceButtons(int shiftX, int shiftY, bool animated) {
    const int grow = 2 * std::abs(shiftX);
    const auto place = [&](Kivo::Widget& button, int x, int y) {
        button.Resize(wX + x + box.mX + shiftX, y + box.mY + shiftY, box.mWidth + grow, box.mHeight);
    };
    place(*createButton, addX, wY + addY);
    place(*deleteButton, deleteX, wY + deleteY);
    place(*selectButton, selectX, wY + selectY);
    // While animating, the add and delete modes' buttons follow their window (base A).
    const bool del = mode == 'd';
    const int okX = del ? delOkX : addOkX, okY = del ? delOkY : addOkY;
    const int cancelX = del ? delCancelX : addCancelX, cancelY = del ? delCancelY : addCancelY;
    const int base = animated && (mode == 'a' || del) ? aY : wY;
    place(*okButton, okX, base + okY);
    place(*cancelButton, cancelX, base + cancelY);
    if (animated) {
        list->Move(wX + listX, wY + listY + shiftY - 35);
        nameField->Move(nameField->x, aY + editY + shiftY);
    } else {
        list->Resize(wX + listX, wY + listY, listWidth, listHeight);
        nameField->Resize(wX + editX, wY + editY, editWidth, editHeight);
    }
}

void Accounts::Resize(int x, int y, int w, int h) {
    Widget::Resize(x, y, w, h);
    if (createButton) PlaceButtons(0, 0, false);
}

void Accounts::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    dimmer->Draw(g);
    // The add and delete windows stand in for the Players window while they are open:
    // it fades out as they fade in, so only one frame shows.
    const WindowAnimation* stacked = mode == 'a' ? addWindow.get() : mode == 'd' ? deleteWindow.get() : nullptr;
    const int cap = stacked ? 255 - Alpha(*stacked) : -1;
    profileWindow->Draw(g, cap, 0, 0);
    const int alpha = cap == -1 ? Alpha(*profileWindow) : std::min(cap, Alpha(*profileWindow));
    const int shift = int(profileWindow->Value(WindowAnimation::OffsetY));
    const float scale = profileWindow->Value(WindowAnimation::ScaleX);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    g->SetColorizeImages(true);
    Kivo::Image* edit = Res::IMAGE_EDIT_BG;
    // The row pictures stand on the list's rows (the list sits 35 above its place
    // while the window slides), each centred on its row, so a name sits in the middle of its row.
    const int rowHeight = edit ? edit->GetHeight() : rowPitch;
    const int gx = wX + listX - 21, gy = wY + listY + shift - 35 + (rowPitch - rowHeight) / 2;
    const auto scaleAbout = [&](float s) {
        if (edit) g->SetScale(s, s, float(gx + edit->GetWidth() / 2), float(gy + edit->GetHeight() / 2));
    };
    if (mode == 'm') {
        g->PushState();
        scaleAbout(scale);
        for (int i = 0; edit && i < list->GetLineCount(); ++i) g->DrawImage(edit, gx, gy + rowPitch * i);
        // No highlight without a selected line: it would lie above the first row.
        if (highlight && list->selectIndex >= 0) g->DrawImage(highlight, gx, gy + rowPitch * list->selectIndex);
        g->PopState();
    }
    WriteCentred(g, Res::FONT_ARIAL_20, Text("IDS_ACCOUNT_TITLE_PROFILES"), wX + titleX, wY + titleY + shift);

    if (mode == 'a' || mode == 'd') {
        const WindowAnimation& window = mode == 'a' ? *addWindow : *deleteWindow;
        // No veil of its own: the screen's dimmer already darkens what lies behind.
        window.Draw(g, -1, 0, 0);
        const int windowShift = int(window.Value(WindowAnimation::OffsetY));
        g->SetColor(Kivo::Color(255, 255, 255, Alpha(window)));
        g->SetColorizeImages(true);
        if (mode == 'a') {
            g->PushState();
            scaleAbout(window.Value(WindowAnimation::ScaleX));
            if (edit) g->DrawImage(edit, aX + editX - 23, aY + editY + windowShift - 4);
            g->PopState();
            WriteCentred(g, Res::FONT_ARIAL_20, Text("IDS_ACCOUNT_TITLE_ADD"), aX + addTitleX, aY + addTitleY + windowShift);
            WriteCentred(g, Res::FONT_ARIAL_12, Text("IDS_ACCOUNT_TEXT_ADD"), aX + addTextX, aY + addTextY + windowShift);
        } else {
            WriteCentred(g, Res::FONT_ARIAL_20, Text("IDS_ACCOUNT_TITLE_DELETE"), dX + delTitleX, dY + delTitleY + windowShift);
            WriteCentred(g, Res::FONT_ARIAL_12, Text("IDS_ACCOUNT_TEXT_DELETE"), dX + delTextX, dY + delTextY + windowShift);
            WriteCentred(g, Res::FONT_ARIAL_11, selectedName, dX + delNameX, dY + delNameY + windowShift);
        }
        g->SetColorizeImages(false);
    }
}

void Accounts::SetComponent(Kivo::DialogButton* a, Kivo::DialogButton* b, Kivo::DialogButton* c, bool on) {
    for (Kivo::DialogButton* button : {a, b, c}) {
        // OK keeps the colour of its mode while the window slides.
        if (button) button->componentImage = !on ? nullptr : button == okButton.get() ? okButton->overImage : Res::IMAGE_BUTTON_MEDIUM_1;
    }
}

void Accounts::ButtonDepress(int id) {
    GetMenuAudio().PlaySound(SoundId::Button_Click);
    switch (id) {
    case CreateButton:
        mode = 'a';
        ShowMode('a');
        return;
    case DeleteButton:
        mode = 'd';
        ShowMode('d');
        return;
    case SelectButton:
        SelectPlayer(selectedName);
        SetComponent(createButton.get(), deleteButton.get(), selectButton.get(), true);
        profileWindow->StartClose();
        dimmer->StartFadeOut();
        return;
    case OkButton:
        if (mode == 'a' || mode == 'A') {
            if (nameField->text == GamePlay::Profile::kUsersName || !ValidateNewName(nameField->text)) return;
        } else if (mode == 'd') {
            DeletePlayer();
        }
        break;
    case CancelButton:
        break;
    default:
        return;
    }
    // Cancel, and the end of OK.
    if (mode == 'A') {
        CloseScreen();
        return;
    }
    SetComponent(okButton.get(), cancelButton.get(), nullptr, true);
    if (list->GetLineCount() == 0) {
        deleteWindow->StartClose();
        return;
    }
    if (manager) manager->SetFocus(this);
    if (mode == 'a') {
        SelectPlayer(selectedName);
        profileWindow->StartClose();
        dimmer->StartFadeOut();
        addWindow->StartClose();
    } else {
        deleteWindow->StartClose();
    }
}

void Accounts::ButtonMouseEnter(int) { GetMenuAudio().PlaySound(SoundId::Button_Over); }

void Accounts::ListItemClicked(int id, int line, int clickCount) {
    if (id != PlayerListId || clickCount <= 0) return;
    list->SetSelect(line);
    selectedName = list->GetLine(line);
    if (clickCount == 2) {
        SelectPlayer(selectedName);
        ButtonDepress(SelectButton);
    }
}

bool Accounts::AllowChar(int, char character) {
    switch (character) {
    case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
        return false;
    default:
        return true;
    }
}

void Accounts::EditTextEntered(int, const std::string&) {
    const std::string text = nameField->text;
    if (text.empty() || text == GamePlay::Profile::kUsersName || !ValidateNewName(text)) return;
    nameField->SetText("");
    nameField->SetVisible(false);
    mode = 'm';
    ShowMode('m');
    if (manager) manager->SetFocus(this);
    ButtonDepress(SelectButton);
}

bool Accounts::ValidateNewName(const std::string& name) {
    const auto& lines = list->lines;
    if (std::find(lines.begin(), lines.end(), name) != lines.end()) return false;
    if (AllSpaces(name)) return false;
    // Whatever a profile cannot be named after (pasted control bytes, the list's
    // own name, an over-long name) would reach the list without a file.
    if (name == GamePlay::Profile::kUsersName || !GamePlay::Profile::IsValidName(name)) return false;
    const std::string previous = selectedName;
    selectedName = name;
    AddPlayer();
    if (list->GetLineCount() == 0 || list->lines.back() != name) {
        selectedName = previous; // the player could not be written
        return false;
    }
    if (mode == 'A') GameTheater::Stage::GetInstance().Pop(1, 0);
    return true;
}

void Accounts::AddPlayer() {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    // The player's file first: a name that cannot be written is not listed.
    if (!profile.CreateUser(selectedName)) return;
    GamePlay::PlayerList(profile).Add(selectedName);
    list->AddLine(selectedName, false);
    list->SetSelect(list->GetLineCount() - 1);
    SetNewPlayerVolumes();
}

void Accounts::SetNewPlayerVolumes() {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    profile.SetInteger("MUSIC_VOLUME", kNewPlayerVolume);
    profile.SetInteger("SOUND_VOLUME", kNewPlayerVolume);
    profile.SaveUser(); // the choice that follows reads the file back
    GetMenuAudio().SetMusicVolume(kNewPlayerVolume / 100.0);
    if (Kivo::gKivoApp) Kivo::gKivoApp->SetSfxVolume(kNewPlayerVolume / 100.0);
}

void Accounts::DeletePlayer() {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    const std::string name = selectedName;
    const bool current = profile.GetUserName() == name;
    profile.DeleteUser(name);
    GamePlay::PlayerList(profile).Remove(name);
    ReloadPlayerList();
    canCreate = true;
    if (list->GetLineCount() > 0) {
        selectedName = list->GetLine(0);
        list->SetSelect(0);
    } else {
        selectedName.clear();
    }
    // Nothing saved later may re-create the deleted file: the first remaining
    // player (or nobody) becomes current.
    if (current) profile.LoadUser(selectedName);
}

void Accounts::SelectPlayer(const std::string& name) {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    // A listed player whose file has gone (or was set aside) starts afresh.
    if (!profile.LoadUser(name) && !name.empty()) {
        const std::string damage = profile.TakeSetAsideMessage();
        profile.CreateUser(name);
        if (!damage.empty() && Kivo::gKivoApp) Kivo::gKivoApp->ShowMessageBox(damage, "Zumbrel", 0x30); // OK, warning
    }
    GetMenuAudio().SetMusicVolume(profile.GetInteger("MUSIC_VOLUME", kNewPlayerVolume) / 100.0);
    if (Kivo::gKivoApp) Kivo::gKivoApp->SetSfxVolume(profile.GetInteger("SOUND_VOLUME", kNewPlayerVolume) / 100.0);
}

void Accounts::CloseScreen() { GameTheater::Stage::GetInstance().Pop(0, 0); }

void Accounts::MouseDown(int, int, int) {
    if (Kivo::gKivoApp) Kivo::gKivoApp->SetCursor(4);
}

void Accounts::MouseUp(int, int, int) {
    if (Kivo::gKivoApp) Kivo::gKivoApp->SetCursor(0);
}

} // namespace GameScreens
