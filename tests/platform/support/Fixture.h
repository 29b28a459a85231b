#pragma once

#include "platform/FrameDriver.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "settings/PreferenceStore.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A runtime without a window on the manual clock, a fresh preference store in a temporary
// directory and the log captured.
class FrontendTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Felt::PreferenceStore::SetShared(std::make_unique<Felt::PreferenceStore>(StoreFile()));
        Platform::SetLogSink([this](const QString& line) { log << line; });
        runtime.SetScreenSize(QSizeF(1280, 720));
    }
    void TearDown() override {
        runtime.NewEmptyScene();
        Platform::SetLogSink({});
        Felt::PreferenceStore::SetShared(nullptr);
    }

    QString StoreFile() const { return dir.path() + "/prefs.ini"; }
    Felt::PreferenceStore& Store() { return Felt::PreferenceStore::Shared(); }
    void Frames(int n = 1) { clock.StepFrames(n); }

    QTemporaryDir dir;
    QStringList log;
    Platform::Runtime runtime;
    Platform::ManualClock clock{runtime};
};
