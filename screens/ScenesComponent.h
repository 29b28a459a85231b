#pragma once

#include "platform/Component.h"

#include <QString>

namespace Platform {
class Canvas;
}

namespace Felt {

class FadeInComponent;

// Switches between the screens: fades out, waits a fixed number of frames and for the fade,
// then loads the next scene. The current and previous scene, for Back, live in the application
// context.
class ScenesComponent : public Platform::Component {
public:
    static constexpr int switchDelayFrames = 8;
    bool isSwitching = false;
    int switchDelayCount = 0;
    QString scene;

    void SwitchToScene(const QString& s);
    // Continues the game in progress of `path` (empty: the stored default game), if any.
    void SwitchToGame(const QString& path);
    // Deals `path` afresh, dropping its game in progress.
    void SwitchToNewGame(const QString& path);
    void SwitchToMenu();
    void ShowOptions();
    void ShowWinScene();
    void Back();
    void Quit();

    void Start() override;
    void Update() override;
    bool IsBusy() const override { return isSwitching; }

private:
    FadeInComponent* _fade() const;
    Platform::Canvas* _canvas() const;
};

} // namespace Felt
