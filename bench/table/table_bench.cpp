// The table's costs per frame: the fixed step of two-deck spider at rest and while every card
// glides, the rebuild that undo and redo make, and one whole frame of the game scene drawn.
// Entering the selection screen: its preview reload, its first frame step and the whole entry.
#include "app/AppWindow.h"
#include "engine/game/SolGame.h"
#include "platform/Camera.h"
#include "platform/FrameDriver.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "screens/SceneNames.h"
#include "screens/SelectComponent.h"
#include "settings/AppContext.h"
#include "settings/PreferenceStore.h"
#include "table/SolitaireComponent.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Felt;

namespace {

struct SpiderTable {
    Platform::Runtime runtime;
    Platform::Scene* scene = nullptr;
    SolitaireComponent* table = nullptr;

    SpiderTable() {
        runtime.SetScreenSize(QSizeF(1920, 1080));
        scene = &runtime.NewEmptyScene(SceneNames::game);
        auto* cam =
            scene->CreateObject(QStringLiteral("Main Camera"))->AddComponent<Platform::Camera>();
        cam->orthographicSize = 540;
        table = scene->CreateObject(QStringLiteral("Table"))->AddComponent<SolitaireComponent>();
        table->cardset = QStringLiteral("cardset4");
        table->placeHolder = Platform::Resources::LoadSprite(QStringLiteral("sprites/placeholder"));
        table->gameFile = QStringLiteral("spider_2suits");
        table->startSeed = 1;
        scene->RunStarts();
        table->fancyDragging = true;
        table->messyCards = true;
        while (table->IsBusy())
            table->FixedUpdate();
        table->FixedUpdate();
    }

    // Moves every card sprite away from its place, as after a rebuild of the targets.
    void Scatter() {
        for (const auto& pile : table->game->stacks)
            for (const auto& card : pile->cards)
                if (auto* o = static_cast<Platform::SceneObject*>(card->viewObject))
                    o->SetPosition(o->Position() + QVector3D(300, -200, 0));
        table->isAnimating = true;
    }
};

void BM_SpiderFixedStepAtRest(benchmark::State& state) {
    SpiderTable t;
    for (auto _ : state)
        t.table->FixedUpdate();
    state.counters["cards"] = 104;
}
BENCHMARK(BM_SpiderFixedStepAtRest);

void BM_SpiderFixedStepAllCardsGliding(benchmark::State& state) {
    SpiderTable t;
    for (auto _ : state) {
        state.PauseTiming();
        t.Scatter();
        state.ResumeTiming();
        t.table->FixedUpdate();
    }
}
BENCHMARK(BM_SpiderFixedStepAllCardsGliding);

void BM_SpiderRebuild(benchmark::State& state) {
    SpiderTable t;
    for (auto _ : state) {
        t.table->CreateSprites();
        state.PauseTiming();
        t.scene->FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpiderRebuild);

// One frame of the game scene as the window shows it: the frame step, the scene graph update of
// every sprite and widget, and the software rasterisation of the 1920 x 1080 window.
void BM_DrawnFrameSpider(benchmark::State& state) {
    AppContext::Current().launch.game = QStringLiteral("spider_2suits");
    AppContext::Current().launch.seed = 1;
    AppWindow app(1920, 1080);
    app.Window().show();
    app.Open(SceneNames::game);
    Platform::ManualClock clock(app.GetRuntime());
    for (int i = 0; i < 120; ++i)
        clock.StepFrames(1);
    for (auto _ : state) {
        clock.StepFrames(1);
        app.View().update();
        QImage frame = app.Window().grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_DrawnFrameSpider)->Unit(benchmark::kMillisecond);

// The selection screen in its window, previewing two-deck spider, the largest deal of the list.
struct SelectWindow {
    AppWindow app{1920, 1080};
    Platform::ManualClock clock{app.GetRuntime()};

    SelectWindow() {
        PreferenceStore::Shared().SetString(QStringLiteral("defaultGame"),
                                            QStringLiteral("spider_2suits.txt"));
        app.Window().show();
    }
    void Enter() { app.Open(SceneNames::select); }
    SelectComponent* Select() {
        auto found = app.GetRuntime().CurrentScene()->FindComponents<SelectComponent>();
        return found.empty() ? nullptr : found.front();
    }
};

// What a preview reload costs the frame it happens in: the deal with seed 1, the sprites and the
// 100 sprite updates.
void BM_SelectPreviewReload(benchmark::State& state) {
    SelectWindow w;
    w.Enter();
    w.clock.StepFrames(2);
    SelectComponent* select = w.Select();
    for (auto _ : state) {
        select->text->setProperty("text", QString());
        select->Update();
    }
    state.counters["piles"] = double(select->preview->game->stacks.size());
}
BENCHMARK(BM_SelectPreviewReload)->Unit(benchmark::kMillisecond);

// The first frame step of the screen: the list of 40 buttons made from their template and the
// preview reload.
void BM_SelectFirstFrame(benchmark::State& state) {
    SelectWindow w;
    for (auto _ : state) {
        state.PauseTiming();
        w.Enter();
        state.ResumeTiming();
        w.clock.StepFrames(1);
    }
}
BENCHMARK(BM_SelectFirstFrame)->Unit(benchmark::kMillisecond);

// The same with the card pictures already decoded, as when a screen before still holds them:
// what is left is the screen's own work, the decoding of the sheet being the image library's.
void BM_SelectFirstFrameSheetsDecoded(benchmark::State& state) {
    SelectWindow w;
    w.Enter();
    w.clock.StepFrames(1);
    SolitaireComponent* preview = w.Select()->preview;
    const QString sheet = QStringLiteral("cardsets/") + preview->cardback;
    std::vector<Platform::SpritePtr> whole = Platform::Resources::LoadSprites(sheet);
    std::vector<Platform::SpritePtr> drawn = preview->cardBackSprites;
    for (auto _ : state) {
        state.PauseTiming();
        w.Enter();
        state.ResumeTiming();
        w.clock.StepFrames(1);
    }
    benchmark::DoNotOptimize(whole.size() + drawn.size());
}
BENCHMARK(BM_SelectFirstFrameSheetsDecoded)->Unit(benchmark::kMillisecond);

// The whole entry: the scene's widgets made from their QML, its objects, starts and first frame.
void BM_SelectEnterWhole(benchmark::State& state) {
    SelectWindow w;
    for (auto _ : state) {
        w.Enter();
        w.clock.StepFrames(1);
    }
}
BENCHMARK(BM_SelectEnterWhole)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("QT_QUICK_BACKEND").isEmpty()) qputenv("QT_QUICK_BACKEND", "software");
    qputenv("FELT_AUDIO", "off");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    PreferenceStore::SetShared(std::make_unique<PreferenceStore>(dir.path() + "/prefs.ini"));
    // Saved games too stay in the throwaway folder.
    Platform::SetDataFolder(dir.path());
    Platform::SetLogSink([](const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Platform::SetLogSink({});
    PreferenceStore::SetShared(nullptr);
    return 0;
}
