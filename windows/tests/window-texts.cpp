// SPDX-License-Identifier: MIT
// What a person reads in other programs' windows, for the tests that drive them under Wine:
//   window-texts TITLE          each visible window whose caption begins with TITLE: a line
//                               "window XID CAPTION" (XID its X window under Wine, 0 elsewhere),
//                               then a line per visible control that shows a text
//   window-texts --close TITLE  asks each visible window captioned TITLE to close, as its close
//                               button does
//   window-texts --where TITLE TEXT
//                               the middle "X Y", on the screen, of the first enabled button
//                               that says TEXT in a window whose caption begins with TITLE
//                               (the topmost window first), to be clicked there
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void print(const std::wstring& line)
{
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), utf8.data(), size,
        nullptr, nullptr);
    std::fputs((utf8 + "\n").c_str(), stdout);
}

// Every window EnumWindows or EnumChildWindows visits, in their order (the topmost first).
BOOL CALLBACK collect(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

std::vector<HWND> windowsCaptioned(const std::wstring& title, bool exactly)
{
    std::vector<HWND> all;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> found;
    for (HWND window : all) {
        const std::wstring caption = textOf(window);
        if (IsWindowVisible(window) && (exactly ? caption == title : caption.starts_with(title)))
            found.push_back(window);
    }
    return found;
}

std::vector<HWND> controlsOf(HWND window)
{
    std::vector<HWND> controls;
    EnumChildWindows(window, collect, reinterpret_cast<LPARAM>(&controls));
    return controls;
}

}

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring(argv[1]) == L"--close") {
        for (HWND window : windowsCaptioned(argv[2], true))
            PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    if (argc == 4 && std::wstring(argv[1]) == L"--where") {
        for (HWND window : windowsCaptioned(argv[2], false)) {
            for (HWND control : controlsOf(window)) {
                wchar_t className[16];
                GetClassNameW(control, className, 16);
                if (IsWindowVisible(control) && IsWindowEnabled(control)
                    && std::wstring(className) == L"Button" && textOf(control) == argv[3]) {
                    RECT rect;
                    GetWindowRect(control, &rect);
                    print(std::to_wstring((rect.left + rect.right) / 2) + L" "
                        + std::to_wstring((rect.top + rect.bottom) / 2));
                    return 0;
                }
            }
        }
        return 1;
    }
    if (argc != 2) {
        std::fputs("usage: window-texts TITLE | --close TITLE | --where TITLE TEXT\n", stderr);
        return 2;
    }
    for (HWND window : windowsCaptioned(argv[1], false)) {
        const auto xid
            = reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
        print(L"window " + std::to_wstring(xid) + L" " + textOf(window));
        for (HWND control : controlsOf(window)) {
            if (IsWindowVisible(control)) {
                if (const std::wstring text = textOf(control); !text.empty())
                    print(L"  " + text);
            }
        }
    }
    return 0;
}
