// Smiles collected and lost, the money of the level, refused purchases and the
// smile meter's icons, mood and blink.

#include "engine/app/KivoAppBase.h"

#include <algorithm>
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"
#include "game/play/TGame.h"
#include "game/shell/WindowAnimation.h"

void TGame::AddSmiles(int n) {
    smiles += n;
    if (smiles >= smilesMax) {
        smiles = smilesMax;
        if (!fullBarSoundPlayed) {
            fullBarSoundPlayed = true;
            PlaySound("Attract_star_add");
        }
        OnSmilesFull(0);
    }
    moodLetter = 'u';
    moodOn = true;
}

void TGame::LoseSmiles(int n) {
    if (smiles > 0 || n == 0) moodLetter = 'd', moodOn = true;
    smiles -= n;
    if (Levels_Manager::GetInstance().IsSurvivalMode() && smiles <= 0) LoseLevel();
    if (smiles < 0) smiles = 0;
}

void TGame::OnSmilesFull(int ignored) {
    (void)ignored;
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (levels.IsSurvivalMode()) {
        PlaySound("Attract_star_add");
    } else if (levels.IsRelaxMode()) {
        const int payment = params ? params->FullSmilesIsCollected.relax_money : 0;
        smileBand = 0;
        smiles = 0;
        BuildSmileMeter();
        AddMoney(payment);
        payPopupShown = true;
        payPopupAmount = payment;
        PlaySound("Attract_star_add");
    }
}

void TGame::AddMoney(int amount) {
    // Saturates: a price read as a huge number must not wrap the cash.
    cash = static_cast<int>(std::clamp<long long>(static_cast<long long>(cash) + amount, -GamePlay::Profile::kMaxAmount,
                                                  GamePlay::Profile::kMaxAmount));
    if (uiFolders) uiFolders->RefreshButtons();
    // The first tutorial's step 12 waits for the client's coin to arrive.
    if (IsTutorialActive() && GetTutorialNumber() == 1 && tutorialStep == 12) AdvanceTutorial();
}

void TGame::PlayFolderButtonSound() { PlayFolderButtonSoundAt(0); }

void TGame::PlayFolderButtonSoundAt(int folder) {
    if (uiFolders) uiFolders->FlashRefusedButton(folder);
    PlaySound("Money_not_enough");
}

void TGame::BuildSmileMeter() {
    smileIcons.clear();
    bandIcons.clear();
    auto icon = [this](const char* path, int k) {
        auto animation = std::make_unique<WindowAnimation>();
        if (Kivo::gKivoApp) animation->image = Kivo::gKivoApp->GetSharedImage(path);
        animation->SetPresetPopB();
        const IntPair point = params ? params->Attract_Stars.At(k) : IntPair{};
        float finalOffset = 0;
        if (animation->active.size() > WindowAnimation::OffsetY) {
            const WindowAnimationChannel& channel = animation->active[WindowAnimation::OffsetY];
            finalOffset = channel.targets.empty() ? channel.value : channel.targets.back();
        }
        animation->baseX = point.x;
        animation->baseY = point.y - int(finalOffset);
        return animation;
    };
    for (int k = 0; k < 5; ++k) smileIcons.push_back(icon("data/images/gfx/ui/smile", k));
    for (int k = 3; k < 5; ++k) bandIcons.push_back(icon("data/images/gfx/ui/smile_bg", k));
    auto settle = [](WindowAnimation& animation) {
        for (WindowAnimationChannel& channel : animation.active) {
            if (!channel.targets.empty()) channel.value = channel.targets.back();
            channel.targets.clear();
            channel.speeds.clear();
        }
    };
    if (band4Unlocked) settle(*bandIcons[0]);
    if (band5Unlocked) settle(*bandIcons[1]);
}

int TGame::GetSmileBandWidth() const {
    auto threshold = [this](int i) { return params ? params->Hearts_num.At(i) : 0; };
    if (smileBand == 0) return threshold(0);
    if (smileBand > 0 && smileBand < 6) return threshold(smileBand) - threshold(smileBand - 1);
    if (smileBand == 6) return threshold(5) - threshold(4);
    return 0;
}

void TGame::MoodStep() {
    if (moodLetter != 'n') {
        if (++moodCounter > moodLength) moodLetter = 'n', moodCounter = 0, moodOn = false;
    }
}

void TGame::BlinkStep() {
    if (moodLetter != 'n') return;
    ++blinkCounter;
    if (blinkCounter > blinkPeriod) blinkOn = true;
    if (blinkCounter > blinkPeriod + blinkLength) blinkOn = false, blinkCounter = 0;
}
