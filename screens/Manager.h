#pragma once

#include "platform/Component.h"

#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace Felt {

class SolitaireComponent;

// The table's in-game settings popup and sliding bottom panel. The popup's switches store each
// change at once; closing the popup after a change reloads the table with the game kept.
class Manager : public Platform::Component {
public:
    static Manager* instance;
    std::vector<QPointer<QQuickItem>> bottomButtons;
    QPointer<QQuickItem> BottomBtn;
    QPointer<QQuickItem> BottomPanel;
    QPointer<QQuickItem> toggleFancyDrag;
    QPointer<QQuickItem> toggleMessyCards;
    QPointer<QQuickItem> toggleWinnableOnly;
    QPointer<QQuickItem> toggleLiveMark;
    QPointer<QQuickItem> toggleSounds;
    QPointer<QQuickItem> toggleMusic;
    // The panel and its button are placed by the widgets along a path from hidden (0) to shown
    // (1), so the places follow the window's shape; these are the ends of that path.
    float toP = 1;
    float fromP = 0;
    float toB = 1;
    float fromB = 0;
    bool isFirst = false;
    bool isChange = false;
    // The table the popup reloads; found on the object "Solitaire" when not given.
    SolitaireComponent* table = nullptr;

    static constexpr double slideSeconds = 1;
    static constexpr double turnSeconds = 0.5;
    static constexpr double showSeconds = 4;

    void Awake() override;
    // What the theme picker's items call after a choice (ThemeManager::themeApplied).
    static void MarkChanged() {
        if (instance) instance->isChange = true;
    }
    void Start() override;
    void OnDestroy() override;

    void ShowBottomPanel();
    void SlideDown();
    void BottomButton(QQuickItem* b);
    void ExitGame();
    void FancyDrag(bool value);
    void WinnableOnly(bool value);
    void LiveMark(bool value);
    void Music(bool value);
    void Sound(bool value);
    void MessyTable(bool value);
    void ClosePopup();

    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitialAd();

private:
    void _bindToggle(QQuickItem* toggle, const char* key, int defaultValue,
                     void (Manager::*handler)(bool));
    void _slide(float panel, float button, float arrow);
    // Tells the table's widgets the size of the banner at the top right (empty: none).
    void _keepClearOfBanner(QSize banner);

    int openings = 0;
};

} // namespace Felt
