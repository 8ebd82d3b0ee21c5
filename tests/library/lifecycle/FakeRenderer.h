// A renderer whose device results a test chooses; installed in GameConfigure in place of TheRenderer.
#pragma once
#include "library/renderer/DirectXDraw9.h"
#include "library/Globals.h"

#include <string>
#include <vector>

struct FakeRenderer : DirectXDraw9 {
    int createResult = 0;
    int presentFailures = 0;   // the next N presents fail with -2005530520 (device lost)
    int resetResultsLost = 0;  // the next N ResetDevice(0) give 1
    int resetCalls = 0;
    int forcedResets = 0;
    int presents = 0;
    std::vector<int> presentsAtForcedResets;  // how many presents came before each forced reset
    std::vector<std::string>* log = nullptr;

    int CreateDevice(int create) override {
        if (log) log->push_back("CreateDevice");
        return createResult != 0 ? createResult : DirectXDraw9::CreateDevice(create);
    }
    int PresentScene() override {
        ++presents;
        if (presentFailures > 0) {
            --presentFailures;
            return -2005530520;
        }
        return 0;
    }
    int ResetDevice(int force) override {
        if (force) {
            ++forcedResets;
            presentsAtForcedResets.push_back(presents);
            return 0;
        }
        ++resetCalls;
        if (resetResultsLost > 0) {
            --resetResultsLost;
            return 1;
        }
        return 0;
    }
    int ReleaseResources() override {
        if (log) log->push_back("ReleaseResources");
        return 0;
    }
    int ReleaseDevice() override {
        if (log) log->push_back("ReleaseDevice");
        return 0;
    }
    int FreeFontTable() override {
        if (log) log->push_back("FreeFontTable");
        return 0;
    }
};

// Replaces TheRenderer by a fake; call in GameConfigure (phase 1) or before Run.
inline FakeRenderer* InstallFakeRenderer() {
    delete TheRenderer;
    auto* f = new FakeRenderer();
    f->Initialize(nullptr, 256, 1023, 256);
    TheRenderer = f;
    return f;
}
