// The Windows types the library's interfaces use, mapped onto platform/.
#pragma once
#include <cstdint>

#include "platform/window/Window.h"

using HWND = platform::window::HWND;
using HINSTANCE = platform::window::HINSTANCE;
using HMODULE = platform::window::HINSTANCE;
using HDROP = platform::window::HDROP;
using HICON = platform::window::HICON;
using WPARAM = platform::window::WPARAM;
using LPARAM = platform::window::LPARAM;
using LRESULT = platform::window::LRESULT;
using WNDPROC = platform::window::WNDPROC;
using RECT = platform::window::RECT;
using WNDCLASSEXA = platform::window::WNDCLASSEXA;
using DWORD = uint32_t;
using UINT = uint32_t;
using BOOL = int;
using HANDLE = void*;
using HMENU = void*;
using HDC = void*;

#ifndef INFINITE
#define INFINITE 0xFFFFFFFFu
#endif
