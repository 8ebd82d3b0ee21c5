#include "library/lifecycle/ArdekLibrary.h"

#include "library/renderer/ArdekDrawPub.h"
#include "library/input/ArdekInputPub.h"
#include "library/network/ArdekNetwork.h"
#include "library/network/ArdekNetworkPub.h"
#include "library/lifecycle/ArdekSystemPub.h"
#include "library/window/ArdekWindowPub.h"
#include "library/renderer/DirectXDraw9.h"
#include "library/input/DirectXInput.h"
#include "library/files/FileIOManagement.h"
#include "library/files/FileIOManagementPub.h"
#include "library/Globals.h"
#include "library/window/Window.h"
#include "library/sound/ArdekSoundPub.h"
#include "library/sound/SoundVoiceTable.h"

#include "platform/base/Clock.h"

ArdekLibrary* TheLibrary = nullptr;
Window* TheWindow = nullptr;
DirectXDraw9* TheRenderer = nullptr;
DirectXInput* TheInput = nullptr;
SoundVoiceTable* TheVoiceTable = nullptr;
ArdekNetwork* TheNetwork = nullptr;
FileIOManagement* TheFileTable = nullptr;
ArdekSystemPub* SystemFacade = nullptr;
ArdekWindowPub* WindowFacade = nullptr;
ArdekDrawPub* DrawFacade = nullptr;
ArdekInputPub* InputFacade = nullptr;
ArdekSoundPub* SoundFacade = nullptr;
ArdekNetworkPub* NetworkFacade = nullptr;
FileIOManagementPub* FileFacade = nullptr;

using platform::base::Sleep;

ArdekLibrary::ArdekLibrary() {
    phase_ = kPhaseMade;
    TheWindow = new Window();
    TheRenderer = new DirectXDraw9();
    TheRenderer->Initialize(nullptr, DirectXDraw9::kDefaultTextures, DirectXDraw9::kDefaultPolygons,
                            DirectXDraw9::kDefaultFonts);
    TheInput = new DirectXInput();
    TheVoiceTable = new SoundVoiceTable();
    TheNetwork = new ArdekNetwork(ArdekNetwork::kDefaultSockets, ArdekNetwork::kDefaultReceivers);
    TheFileTable = new FileIOManagement();
    SystemFacade = new ArdekSystemPub();
    WindowFacade = new ArdekWindowPub();
    DrawFacade = new ArdekDrawPub();
    InputFacade = new ArdekInputPub();
    SoundFacade = new ArdekSoundPub();
    NetworkFacade = new ArdekNetworkPub();
    FileFacade = new FileIOManagementPub();
    running_.store(1);
}

namespace {
template <typename T>
void DeleteGlobal(T*& p) {
    delete p;
    p = nullptr;
}
}  // namespace

ArdekLibrary::~ArdekLibrary() {
    phase_ = kPhaseDestroyed;
    // The globals are never cleared by the original; they are here so that a test can make a new
    // library object after this one without meeting freed objects.
    DeleteGlobal(TheWindow);
    DeleteGlobal(TheRenderer);
    DeleteGlobal(TheInput);
    DeleteGlobal(TheVoiceTable);
    DeleteGlobal(TheNetwork);
    DeleteGlobal(TheFileTable);
    DeleteGlobal(SystemFacade);
    DeleteGlobal(WindowFacade);
    DeleteGlobal(DrawFacade);
    DeleteGlobal(InputFacade);
    DeleteGlobal(SoundFacade);
    DeleteGlobal(NetworkFacade);
    DeleteGlobal(FileFacade);
    // A run that ended early leaves the thread table behind; threads still running were stopped.
    if (threadTable_) {
        for (unsigned i = 0; i < threadSlotCount_; ++i) StopThread(static_cast<int>(i));
        delete[] threadTable_;
        threadTable_ = nullptr;
    }
    for (int i = 0; i < kMutexSlots; ++i) CloseNamedMutex(i);
}

int ArdekLibrary::Initialize(HINSTANCE instance) {
    verticalSync_ = 0;
    SetFrameWaitMode(1);
    SetDeviceResetCallback(nullptr);
    instance_ = instance;
    TheWindow->InitializeClass(instance);
    TheWindow->SetWindowProcedure(WindowProcedure);
    TheWindow->SetClientSize(640, 480);
    targetFrameRate_ = 60.0;
    SetPauseWhenInactive(1);
    SetActive(1);
    deviceState_ = 0;
    threadSlotCount_ = kThreadSlots;
    for (int i = 0; i < kMutexSlots; ++i) CloseNamedMutex(i);
    TheLibrary->SetScreenSaverAllowed(0);
    return 0;
}

void ArdekLibrary::SetRunning(int running) { running_.store(running); }
HINSTANCE ArdekLibrary::GetInstanceHandle() { return instance_; }
int ArdekLibrary::SetDeviceResetCallback(void (*callback)()) {
    deviceResetCallback_ = callback;
    return 0;
}
int ArdekLibrary::GetDeviceState() { return deviceState_; }
int ArdekLibrary::GetPhase() { return phase_; }
void ArdekLibrary::SetPauseWhenInactive(int flag) { pauseWhenInactive_ = flag; }
int ArdekLibrary::GetPauseWhenInactive() { return pauseWhenInactive_; }
void ArdekLibrary::SetActive(int flag) { active_ = flag; }
int ArdekLibrary::IsActive() { return active_; }
void ArdekLibrary::SetScreenSaverAllowed(int flag) { screenSaverAllowed_ = flag; }
int ArdekLibrary::IsScreenSaverAllowed() { return screenSaverAllowed_; }

int ArdekLibrary::SetFullScreenMode(int flag) {
    if (phase_ == kPhaseConfigure) {
        if (flag) TheWindow->SetWindowType(kWindowFullScreen);
        TheRenderer->SetFullScreenMode(flag);
        fullScreenInForce_ = flag != 0;
        return 0;
    }
    // A request for the mode already in force is done already: nothing is saved over the windowed
    // state and nothing is restored that was never saved.
    if ((flag != 0) == fullScreenInForce_) return 0;
    fullScreenInForce_ = flag != 0;
    if (flag) {
        TheWindow->SaveState();
        TheWindow->SetWindowType(kWindowFullScreen);
    } else if (TheWindow->HasSavedState()) {
        TheWindow->RestoreState();
    } else {
        // Full screen since GameConfigure: no windowed state was ever saved. The window becomes a
        // framed window of fixed size; its stored outer size is still the framed one.
        TheWindow->RestoreState();
        TheWindow->ApplyMode(kModeFramed, 0);
    }
    TheRenderer->SetFullScreenMode(flag);
    RequestDeviceReset();
    return 0;
}

// A reset asked for once the main loop is over (in the frame that ended it, or in GameRelease) is
// dropped on purpose: that frame is never presented and the device is released next.
void ArdekLibrary::RequestDeviceReset() {
    if (phase_ >= kPhaseRelease) return;
    if (holdState_.load() != 0) {
        resetPending_ = true;
        return;
    }
    int r = TheRenderer->ResetDevice(1);
    if (r != 0) deviceState_ = r;
}

int ArdekLibrary::Run(HINSTANCE instance, HINSTANCE, const char*, int cmdShow) {
    if (Initialize(instance) != 0) return 1;
    phase_ = kPhaseConfigure;
    GameConfigure();

    phase_ = kPhaseSetUp;
    CreateThreadTable();
    TheRenderer->SetVerticalSync(verticalSync_);
    TheNetwork->CreateTables();
    if (TheWindow->RegisterWindowClass() != 0) return 1;
    if (TheWindow->Create(cmdShow) != 0) return 2;
    if (!TheWindow->HasMemoryDeviceContext()) return 2;
    HWND desktop = platform::window::GetDesktopWindow();
    RECT desk;
    if (desktop && platform::window::GetClientRect(desktop, &desk)) {
        WindowFacade->SetPosition((desk.right - TheWindow->GetWidth(0)) / 2,
                                  (desk.bottom - TheWindow->GetHeight(0)) / 2);
    }
    TheRenderer->SetWindowHandle(TheWindow->GetHandle());
    if (TheRenderer->CreateDevice(1) != 0) return 3;
    TheRenderer->CreateResources();
    TheInput->Initialize(TheWindow->GetHandle(), instance);
    CreateSoundDevice(TheWindow->GetHandle());

    phase_ = kPhaseLoad;
    holdRequest_.store(0);
    BeginFrame();
    GameLoad();
    WaitForNextFrame(1);

    phase_ = kPhaseMainLoop;
    platform::window::MSG msg;
    WPARAM lastWParam = 0;
    while (running_.load()) {
        while (platform::window::PeekMessageA(&msg)) {
            lastWParam = msg.wParam;
            platform::window::TranslateMessage(&msg);
            platform::window::DispatchMessageA(&msg);
        }
        if (deviceState_ != 0) {
            deviceState_ = TheRenderer->ResetDevice(0);
            if (deviceState_ == 0 && deviceResetCallback_) deviceResetCallback_();
        } else if (TheLibrary->IsActive() || TheLibrary->GetPauseWhenInactive() != 1) {
            TheInput->UpdateGamepads();
            TheInput->SendGamepadKeys();
            TheInput->UpdateKeyboard();
            TheInput->UpdateMouse();
            TheInput->UpdateRawMice();
            BeginFrame();
            if (GameFrame() != 0) break;
            WaitForNextFrame(1);
        } else {
            Sleep(10);
        }
    }

    // The frame that ended the loop is not presented: its pending reset goes with it.
    resetPending_ = false;
    phase_ = kPhaseRelease;
    GameRelease();
    phase_ = kPhaseShutDown;
    ShutDown();
    return static_cast<int>(lastWParam);
}

void ArdekLibrary::ShutDown() {
    for (unsigned i = 0; i < threadSlotCount_; ++i) StopThread(static_cast<int>(i));
    for (unsigned i = 0; i < threadSlotCount_; ++i) {
        // StopThread clears every handle, so this wait ends; it is kept for a thread that ends itself.
        while (GetThreadHandle(static_cast<int>(i)) != nullptr) Sleep(1);
    }
    for (int i = 0; i < kMutexSlots; ++i) CloseNamedMutex(i);
    delete[] threadTable_;
    threadTable_ = nullptr;
    TheRenderer->ReleaseResources();
    TheRenderer->ReleaseDevice();
    TheRenderer->FreeFontTable();
    SoundFacade->UnloadAllSounds();
}
