/* A stand-in for the driver package's programs: writes the command line it was started with,
   exactly as Windows passes it (GetCommandLineW), to "<its own path>.cmdline" in UTF-8. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR args, int show) {
    (void)instance, (void)previous, (void)args, (void)show;
    wchar_t path[MAX_PATH + 16];
    DWORD n = GetModuleFileNameW(NULL, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 2;
    lstrcpyW(path + n, L".cmdline");
    const wchar_t* line = GetCommandLineW();
    char utf8[32768];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8, sizeof utf8, NULL, NULL);
    if (bytes <= 0) return 3;
    HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE) return 4;
    DWORD written = 0;
    WriteFile(f, utf8, (DWORD)(bytes - 1), &written, NULL);
    CloseHandle(f);
    return 0;
}
