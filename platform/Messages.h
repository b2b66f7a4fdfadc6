#pragma once
// Messages keep their classic numbers so that handlers read as they always have.

#include <cstdint>

// A hidden message window (MessageWindow.h): 0 is no window; a freed
// window's handle is never given out again.
using HWND = std::uintptr_t;
using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct TMessage {
    unsigned Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

inline constexpr unsigned WM_MOVE = 0x0003;
// WParam: the window's state, one of the SIZE_ values below.
inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_ACTIVATE = 0x0006;
// A windowed control got or lost the keyboard focus, within its window or
// with the window's activation. WParam: how it came (the FOCUS_ values below).
inline constexpr unsigned WM_SETFOCUS = 0x0007;
inline constexpr unsigned WM_KILLFOCUS = 0x0008;
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_SHOWWINDOW = 0x0018;
// WParam: the setting the desktop changed, one of the SPI_ values below.
inline constexpr unsigned WM_SETTINGCHANGE = 0x001A;
// The board image's palette request, kept with its palette step; graphics
// here carry no palette, so it is never sent.
inline constexpr unsigned WM_QUERYNEWPALETTE = 0x030F;
inline constexpr unsigned WM_TIMER = 0x0113;
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_USER = 0x0400;

inline constexpr unsigned CM_BASE = 0xB000;
inline constexpr unsigned CM_ACTIVATE = CM_BASE + 0;
inline constexpr unsigned CM_DEACTIVATE = CM_BASE + 1;
// WParam: the character (Enter 13, Esc 27); a control that acts on it sets Result 1.
inline constexpr unsigned CM_DIALOGKEY = CM_BASE + 5;
inline constexpr unsigned CM_ENTER = CM_BASE + 10;
inline constexpr unsigned CM_EXIT = CM_BASE + 11;
inline constexpr unsigned CM_MOUSEENTER = CM_BASE + 19;
inline constexpr unsigned CM_MOUSELEAVE = CM_BASE + 20;

// WM_ACTIVATE's WParam
inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_SETTINGCHANGE's WParam
inline constexpr WPARAM SPI_SETWORKAREA = 0x002F;

// WM_SETFOCUS's WParam: Tab, Shift+Tab, anything else (a click, code, the
// window's activation).
inline constexpr WPARAM FOCUS_OTHER = 0;
inline constexpr WPARAM FOCUS_TAB = 1;
inline constexpr WPARAM FOCUS_BACKTAB = 2;

// WM_SIZE's WParam
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// Mouse messages carry the keys and buttons held in WParam as the Shift of
// the mouse events (TShiftState), and the point in LParam.
inline constexpr LPARAM MakeLParam(int low, int high)
{
    return LPARAM(std::uint32_t(std::uint16_t(low)) | std::uint32_t(std::uint16_t(high)) << 16);
}
inline constexpr int LParamX(LPARAM l) { return std::int16_t(l & 0xFFFF); }
inline constexpr int LParamY(LPARAM l) { return std::int16_t(l >> 16 & 0xFFFF); }
