#pragma once
// Core tests that shape text need a GUI application: this header makes one
// on the offscreen platform before the first test and ends it after the last.

#include <QGuiApplication>

#include <gtest/gtest.h>

class OffscreenGuiEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (QGuiApplication::instance())
            return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vellumi_tests";
        static char *argv[] = {name, nullptr};
        FApp = new QGuiApplication(argc, argv);
    }
    void TearDown() override
    {
        delete FApp;
        FApp = nullptr;
    }

private:
    QGuiApplication *FApp = nullptr;
};

inline testing::Environment *const OffscreenGui = testing::AddGlobalTestEnvironment(new OffscreenGuiEnvironment);
