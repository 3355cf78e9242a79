#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"

namespace Kivo {
class DialogButton;
class EditWidget;
class ListWidget;
} // namespace Kivo
class BackgroundDimmer;
class WindowAnimation;

namespace GameScreens {

// The players who share the installation: listed, created, deleted and
// chosen. The screen is left only by choosing a player; it then pops with 0.
// The list itself is the profile "Users", read and written through a profile
// object of its own, so the current player's values and file stay untouched
// until a player is chosen.
class Accounts : public Kivo::Widget,
                 public Kivo::EditListener,
                 public Kivo::ListListener,
                 public Kivo::ButtonListener,
                 public GameTheater::StageListener {
public:
    enum ControlId { CreateButton = 0, DeleteButton = 1, SelectButton = 2, OkButton = 3, CancelButton = 4, NameField = 6,
                     PlayerListId = 7 };
    static constexpr int kMaxPlayersCreated = 6;

    Accounts();
    ~Accounts() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float frame) override;
    void Draw(Kivo::Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(int) override {}
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;

    void EditTextEntered(int id, const std::string& text) override;
    bool AllowChar(int id, char character) override;
    void ListItemClicked(int id, int line, int clickCount) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    void LoadLayout();
    void CreateControls();
    void ShowMode(char letter);
    void ReloadPlayerList();
    void SelectPlayer(const std::string& name);
    bool ValidateNewName(const std::string& name);
    void AddPlayer();
    void DeletePlayer();
    void SetNewPlayerVolumes();
    void CloseScreen();

    std::unique_ptr<Kivo::DialogButton> createButton, deleteButton, selectButton, okButton, cancelButton;
    std::unique_ptr<Kivo::EditWidget> nameField;
    std::unique_ptr<Kivo::ListWidget> list;
    std::string selectedName;
    char mode = 'm';

    // Layout, as read.
    Kivo::Rect box;  // "Medium_0": a button's box from its point
    Kivo::Rect face; // "Medium_1": the part of the button pictures shown
    int wX = 0, wY = 0;                 // profile window
    int addX = 0, addY = 0, aX = 0, aY = 0; // Create button; add window
    int deleteX = 0, deleteY = 0, dX = 0, dY = 0;
    int selectX = 0, selectY = 0;
    int listX = 0, listY = 0, listWidth = 0, listHeight = 0, rowPitch = 0;
    int titleX = 0, titleY = 0;
    int addOkX = 0, addOkY = 0, addCancelX = 0, addCancelY = 0;
    int editX = 0, editY = 0, editWidth = 0, editHeight = 0;
    int addTitleX = 0, addTitleY = 0, addTextX = 0, addTextY = 0;
    int delOkX = 0, delOkY = 0, delCancelX = 0, delCancelY = 0;
    int delTitleX = 0, delTitleY = 0, delTextX = 0, delTextY = 0, delNameX = 0, delNameY = 0;

    Kivo::SharedImageRef highlight;
    Kivo::SharedImageRef warnImage, warnOverImage; // OK's red look while it deletes a player
    std::unique_ptr<WindowAnimation> profileWindow, addWindow, deleteWindow;
    bool canCreate = true;
    std::unique_ptr<BackgroundDimmer> dimmer;

private:
    enum { kControls = 7 };
    // The controls shown in a mode, in the order list, name field, Create,
    // Delete, Select, OK, Cancel; false for an unknown letter.
    bool ModeVisibility(char letter, bool shown[kControls]) const;
    void ApplyVisibility(const bool shown[kControls]);
    void ModeEffects(char letter);
    Kivo::Widget* Control(int index) const;
    void PlaceButtons(int shiftX, int shiftY, bool animated);
    void SetComponent(Kivo::DialogButton* a, Kivo::DialogButton* b, Kivo::DialogButton* c, bool on);
};

} // namespace GameScreens
