// The game window: its class description, title, style, position and outer size before the window
// exists, the window itself afterwards, the saved state for full screen, icons and dropped files.
// One instance, TheWindow. Main thread only.
#pragma once
#include "library/WinTypes.h"

// WindowType, the style Window::SetWindowType stores; any other value leaves the style unchanged.
enum WindowType : int {
    kWindowFramed = 1,      // framed, of fixed size (0x10CB0000)
    kWindowResizable = 2,   // framed, resizable by the user (0x10CF0000)
    kWindowBorderless = 3,  // borderless popup (0x90000000), as are the next two
    kWindowPopup = 4,
    kWindowFullScreen = 5,  // the style of a full-screen window
};

// The modes of Window::ApplyMode; any other value (kModeMove is what the library uses) moves the
// window to its stored position and outer size.
enum WindowMode : int {
    kModeMove = 0,
    kModeFramed = 1,        // window type 1, shown at the stored place
    kModeResizable = 2,     // window type 2, shown at the stored place
    kModeCoverDisplay = 3,  // borderless, covering the display, topmost
    kModeBorderless = 4,    // window type 4 at the stored place (as is 5)
    kModeFullScreen = 5,
};

class Window {
public:
    static constexpr int kTitleSize = 256;     // titles of 256 characters or more are refused
    static constexpr int kDropNameSize = 260;  // dropped names are cut to 259 characters

    Window();
    virtual ~Window();
    virtual int InitializeClass(HINSTANCE instance);
    virtual int RegisterWindowClass();
    virtual int Create(int cmdShow);
    virtual int SaveState();
    virtual int RestoreState();
    virtual int ApplyMode(int mode, int display);
    virtual const char* GetWindowClassName();
    virtual const char* GetTitle();
    virtual int SetTitle(const char* title);
    virtual int SetIconsByName(const char* smallName, const char* largeName);
    virtual int SetIconsByNumber(int smallNumber, int largeNumber);
    virtual DWORD GetStyle();
    virtual void SetWindowType(int type);
    virtual void SetStyle(DWORD style);
    virtual DWORD GetExtendedStyle();
    virtual void SetExtendedStyle(DWORD style);
    virtual int GetWidth(int client);
    virtual int GetHeight(int client);
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    virtual int SetOuterSize(int width, int height);
    virtual int SetClientSize(int width, int height);
    virtual int GetX(int client);
    virtual int GetY(int client);
    virtual void SetX(int x);
    virtual void SetY(int y);
    virtual int SetPosition(int x, int y);
    virtual HWND GetHandle();
    virtual void SetHandle(HWND window);
    virtual HWND GetParentHandle();
    virtual void SetParentHandle(HWND parent);
    virtual WNDCLASSEXA* GetClassDescription(WNDCLASSEXA* out);
    virtual WNDCLASSEXA SetClassDescription(const WNDCLASSEXA& description);
    virtual HMENU GetMenuHandle();
    virtual HINSTANCE GetInstanceHandle();
    virtual int SetWindowProcedure(WNDPROC procedure);
    virtual void* GetCreationParameter();
    virtual int SetDropCallback(void (*callback)(int count));
    virtual const char* GetDroppedFile(int index);
    virtual int OnDropFiles(HDROP drop);

    // Called by the window procedure for WM_CREATE: the window and its memory device context.
    void OnCreate(HWND window);
    bool HasMemoryDeviceContext() const { return memoryDc_ != nullptr; }
    bool HasSavedState() const { return saved_.valid; }

private:
    // The fields from the title through the insert-after window: what SaveState keeps.
    struct Placement {
        char title[kTitleSize] = "Window";
        DWORD style = 0;
        DWORD exStyle = 0;
        int x = 0, y = 0;
        int width = 0, height = 0;
        UINT placementFlags = 0;
        HWND insertAfter = nullptr;
    };
    struct Saved {
        bool valid = false;
        Placement p;
    };

    HDROP currentDrop_ = nullptr;
    void (*dropCallback_)(int) = nullptr;
    int dropCount_ = 0;
    char dropName_[kDropNameSize] = {};
    char className_[256] = "ARDEKWINDOW";
    Placement p_;
    HWND handle_ = nullptr;
    HWND parent_ = nullptr;
    HDC memoryDc_ = nullptr;
    WNDCLASSEXA class_{};
    HMENU menu_ = nullptr;
    HINSTANCE instance_ = nullptr;
    void* creationParameter_ = nullptr;
    Saved saved_;
};

// Display geometry of display number `display`: 0 on success, 1 no such display, 2 no mode.
int GetDisplayGeometry(int display, int* x, int* y, int* width, int* height);
// The same as a rectangle; 3 for a null out (left as it was on failure).
int GetDisplayRectangle(int display, RECT* out);
