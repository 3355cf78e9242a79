#pragma once

#include <string>

#include "game/ui/UI_folder_manager.h"

struct UiButtonLayout;

// A purchase button of the bar: shows its price, looks disabled when the cash
// does not cover it, twinkles and sounds a refusal when clicked without enough
// cash, otherwise takes the price at once, runs a timer shown as a filling bar
// and applies the purchase when the timer ends.
class UI_button : public UI_folder_manager::sUI_folder {
public:
    explicit UI_button(InGameUiHost& host);
    void Draw(Kivo::Graphics* g) override;
    void OnClick() override;
    void OnMouseOver() override;
    void Update() override;
    virtual int GetPrice() { return -1; }
    virtual void Setup(int index) { (void)index; }
    virtual void StartPurchase() {}
    virtual void CompletePurchase() {}
    virtual void UpdateAvailability() {}
    // Whether a paid purchase could start now; checked before the price is taken.
    virtual bool CanStartPurchase() { return true; }

    void Pay();
    void Pulse();
    void DrawPrice(Kivo::Graphics* g);

    InGameUiHost& host;
    bool affordable = false;
    bool maxed = false;
    bool glowActive = false;
    int glowAlpha = 0;
    int glowStep = 0;
    int glowPeriod = 1;
    int glowDirection = 1;
    int glowCycles = 0;
    int glowCount = 0;
    // What the running purchase took; a refund gives back exactly this.
    int paid = 0;
    Kivo::SharedImageRef priceCoin; // written before the price

protected:
    void SetupFrom(int index, const UiButtonLayout& layout, const std::string& picturePrefix);
};

// Hires one staff member for the first device that has none.
class Staffs_UI_button : public UI_button {
public:
    using UI_button::UI_button;
    int GetPrice() override;
    void Setup(int index) override;
    void StartPurchase() override;
    void CompletePurchase() override;
    void UpdateAvailability() override;
    bool CanStartPurchase() override;
};
