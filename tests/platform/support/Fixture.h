#pragma once

#include "platform/FrameDriver.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "settings/AppContext.h"
#include "settings/PreferenceStore.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A runtime without a window on the manual clock, a fresh preference store and data folder in a
// temporary directory, a fresh application context and the log captured.
class FrontendTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Saved games and downloads too stay in the throwaway folder.
        Platform::SetDataFolder(dir.path());
        Felt::PreferenceStore::SetShared(std::make_unique<Felt::PreferenceStore>(StoreFile()));
        Felt::AppContext::Install(&context);
        Platform::SetLogSink([this](const QString& line) { log << line; });
        runtime.SetScreenSize(QSizeF(1280, 720));
    }
    void TearDown() override {
        runtime.NewEmptyScene();
        Platform::SetLogSink({});
        Felt::PreferenceStore::SetShared(nullptr);
        Felt::AppContext::Install(nullptr);
        Platform::SetDataFolder({});
    }

    QString StoreFile() const { return dir.path() + "/prefs.ini"; }
    Felt::PreferenceStore& Store() { return Felt::PreferenceStore::Shared(); }
    Felt::AppContext& Context() { return context; }
    void Frames(int n = 1) { clock.StepFrames(n); }

    QTemporaryDir dir;
    Felt::AppContext context;
    QStringList log;
    Platform::Runtime runtime;
    Platform::ManualClock clock{runtime};
};
