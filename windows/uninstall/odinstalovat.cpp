// SPDX-License-Identifier: MIT
// The uninstaller in the installation's folder, the one that people, scripts and the list of
// programs start. NSIS's uninstaller, started without a folder, copies itself away, starts the
// copy and ends at once, successful whatever the copy then does, so that no one who starts it
// learns the result. This program starts it in place for its own folder (_?=), waits for it and
// ends with its status; once the installation is removed, it removes the uninstaller, its own
// file (a running program's file can be moved, not deleted) and the folder.
#include <windows.h>

#include <string>

namespace {

constexpr wchar_t uninstallerName[] = L"Odinstalovat.dat";

std::wstring ownPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length
            = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The command line's options, after the program's name, with a leading space; an option _?=
// ends them (an earlier version's uninstaller was given its folder so, and took the rest of the
// line for it).
std::wstring options()
{
    std::wstring line = GetCommandLineW();
    std::size_t end = 0;
    if (line.starts_with(L'"'))
        end = line.find(L'"', 1);
    else
        end = line.find_first_of(L" \t");
    line = end == std::wstring::npos ? std::wstring() : line.substr(end + 1);
    line.insert(0, L" ");
    if (const std::size_t folder = line.find(L" _?="); folder != std::wstring::npos)
        line.resize(folder);
    return line;
}

std::wstring tempFolder()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::wstring self = ownPath();
    const std::wstring folder = self.substr(0, self.rfind(L'\\'));
    const std::wstring uninstaller = folder + L"\\" + uninstallerName;
    const std::wstring given = options();
    // A folder that is any process's current folder cannot be removed.
    const std::wstring temp = tempFolder();
    if (!temp.empty())
        SetCurrentDirectoryW(temp.c_str());

    std::wstring command = L"\"" + uninstaller + L"\"" + given + L" _?=" + folder;
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(uninstaller.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
            nullptr, &startup, &process)) {
        if ((given + L" ").find(L" /S ") == std::wstring::npos) {
            const std::wstring text = L"Odinstalační program " + uninstaller + L" nelze spustit.";
            MessageBoxW(nullptr, text.c_str(), L"Odinstalace Kalkulačky", MB_OK | MB_ICONSTOP);
        }
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    if (!GetExitCodeProcess(process.hProcess, &status))
        status = 2;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (status != 0)
        return static_cast<int>(status);

    // The uninstaller's file is freed a moment after its process has ended (under Wine at least).
    for (int attempt = 0; !DeleteFileW(uninstaller.c_str())
         && GetLastError() != ERROR_FILE_NOT_FOUND && attempt < 100;
         ++attempt)
        Sleep(50);
    wchar_t moved[MAX_PATH];
    if (!temp.empty() && GetTempFileNameW(temp.c_str(), L"odi", 0, moved)
        && MoveFileExW(self.c_str(), moved, MOVEFILE_REPLACE_EXISTING)) {
        MoveFileExW(moved, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        RemoveDirectoryW(folder.c_str());
    } else {
        MoveFileExW(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
    return 0;
}
