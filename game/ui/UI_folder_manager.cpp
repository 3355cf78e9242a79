#include "game/ui/UI_folder_manager.h"

#include "game/shell/ParticleManager.h"
#include "game/ui/InGameUiHost.h"
#include "game/ui/UI_button.h"

UI_folder_manager::sUI_folder::sUI_folder() {
    x = y = 0;
    indexInManager = -1;
    processing = false;
    counter = duration = 0;
    hitX = hitY = 0;
    hitWidth = hitHeight = 54;
}

UI_folder_manager::sButton::sButton() {
    x = y = 0;
    hitPriority = 0;
    present = false;
    hitX = hitY = 0;
    hitWidth = hitHeight = 56;
}

UI_folder_manager::UI_folder_manager(InGameUiHost& host, TaskBoardMaker makeTaskBoard)
    : host(host), makeTaskBoard(std::move(makeTaskBoard)) {}

UI_folder_manager::~UI_folder_manager() { Destroy(); }

void UI_folder_manager::Init() {
    AddStaffsButton(0);
    AddTaskBoard();
    effectsRunning = false;
    particles = std::make_unique<ParticleManager>();
    particles->Init();
}

void UI_folder_manager::Destroy() {
    folders.clear();
    particles.reset();
}

void UI_folder_manager::AddStaffsButton(int index) {
    auto button = std::make_unique<Staffs_UI_button>(host);
    button->Setup(index);
    folders.push_back(std::move(button));
}

void UI_folder_manager::AddTaskBoard() {
    if (std::unique_ptr<sUI_folder> board = makeTaskBoard ? makeTaskBoard() : nullptr) folders.push_back(std::move(board));
}

void UI_folder_manager::Update() {
    if (!host.IsPaused())
        for (auto& folder : folders) {
            folder->Update();
            for (auto& sub : folder->subButtons) static_cast<sButton*>(sub.get())->Update();
        }
    // The hire effect keeps playing under a pause.
    if (effectsRunning && particles) particles->Update();
}

void UI_folder_manager::UpdateF(float fraction) {
    if (effectsRunning && particles) particles->UpdateF(fraction);
}

void UI_folder_manager::Draw(Kivo::Graphics* g) {
    const int openFolder = GetOpenFolder();
    for (size_t i = 0; i < folders.size(); ++i) {
        folders[i]->Draw(g);
        for (auto& sub : folders[i]->subButtons) {
            auto* button = static_cast<sButton*>(sub.get());
            if (button->present) button->DrawSub(g, false);
            else if (int(i) == openFolder) button->DrawSub(g, true);
        }
    }
    if (particles) particles->Draw(g);
}

void UI_folder_manager::AddToDrawList(std::vector<Object*>& list) {
    for (auto& folder : folders) {
        if (folder->open)
            for (auto& sub : folder->subButtons) list.push_back(sub.get());
        list.push_back(folder.get());
    }
}

int UI_folder_manager::GetFolderCounter(int index) const {
    return index >= 0 && size_t(index) < folders.size() ? folders[size_t(index)]->folderChoice : -1;
}

int UI_folder_manager::GetOpenFolder() const {
    for (size_t i = 0; i < folders.size(); ++i)
        if (folders[i]->open) return int(i);
    return -1;
}

void UI_folder_manager::CloseAll() {
    for (auto& folder : folders) {
        folder->open = false;
        folder->SetOpen(false);
    }
}

void UI_folder_manager::CloseOpenFolder() {
    if (GetOpenFolder() != -1) CloseAll();
}

void UI_folder_manager::RefreshButtons() {
    for (auto& folder : folders)
        if (folder->open) folder->SetOpen(true);
}

void UI_folder_manager::ResetHoverSounds() {
    for (auto& folder : folders) folder->hoverSound = false;
}

void UI_folder_manager::RefundActivePurchases() {
    for (auto& folder : folders)
        if (folder->processing)
            if (auto* button = dynamic_cast<UI_button*>(folder.get())) host.AddMoney(button->paid);
}

int UI_folder_manager::ActiveStaffPurchasePrice() {
    auto* button = dynamic_cast<UI_button*>(Folder(0));
    return button && button->processing ? button->paid : 0;
}

void UI_folder_manager::StartTaskEffect(int emitter, float x, float y, int lifetime) {
    if (particles) particles->StartEffect(emitter, x, y, lifetime);
}

void UI_folder_manager::FlashRefusedButton(int folder) {
    if (auto* button = dynamic_cast<UI_button*>(Folder(folder))) button->glowActive = true;
}
