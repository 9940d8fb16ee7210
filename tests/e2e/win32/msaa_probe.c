/* A screen reader's view of a window through MSAA, from another process: finds the top-level
   window whose title starts with argv[1], asks it for its client object (WM_GETOBJECT and
   ObjectFromLresult: Wine's AccessibleObjectFromWindow does not answer), prints its tree, runs the
   default action of the push button named argv[2] when given, then for argv[3] seconds (10 by
   default) prints the live-region events of the window's process with the name of the node they
   name, and each value the progress bar shows while it is visible. One line each:
     tree <depth> <role> "<name>" value="<value>" states=<hex>
     pressed "<name>"
     live "<name>"
     progress "<value>"
   Exit status: 0, or 2 when no window, 3 when no object, 4 when the button is missing. */
#define COBJMACROS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Our own copy: the import library's would be the address of an import thunk. */
static const GUID iid_accessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
static const wchar_t* want_title;
static HWND found;
static IAccessible* root;

static BOOL CALLBACK by_title(HWND hwnd, LPARAM unused) {
    (void)unused;
    wchar_t title[512];
    if (GetWindowTextW(hwnd, title, 512) > 0 && wcsncmp(title, want_title, wcslen(want_title)) == 0) {
        found = hwnd;
        return FALSE;
    }
    return TRUE;
}

static void print_utf8(const wchar_t* text) {
    char buffer[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, text ? text : L"", -1, buffer, sizeof buffer, NULL, NULL);
    fputs(n > 0 ? buffer : "?", stdout);
}

static VARIANT child_id(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

/* A BSTR property into `out` ("" when none). */
static void text_of(HRESULT (*get)(IAccessible*, VARIANT, BSTR*), IAccessible* a, LONG id, wchar_t* out, int size) {
    BSTR b = NULL;
    out[0] = 0;
    if (get(a, child_id(id), &b) == S_OK && b) {
        lstrcpynW(out, b, size);
        SysFreeString(b);
    }
}
static HRESULT get_name(IAccessible* a, VARIANT v, BSTR* b) { return IAccessible_get_accName(a, v, b); }
static HRESULT get_value(IAccessible* a, VARIANT v, BSTR* b) { return IAccessible_get_accValue(a, v, b); }

static IAccessible* button;
static IAccessible* progress;
static const wchar_t* want_button;

static void walk(IAccessible* a, int depth) {
    wchar_t name[1024], value[256], role_text[128] = L"?";
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    text_of(get_name, a, CHILDID_SELF, name, 1024);
    text_of(get_value, a, CHILDID_SELF, value, 256);
    IAccessible_get_accRole(a, child_id(CHILDID_SELF), &role);
    IAccessible_get_accState(a, child_id(CHILDID_SELF), &state);
    if (role.vt == VT_I4) GetRoleTextW((DWORD)role.lVal, role_text, 128);
    printf("tree %d ", depth);
    print_utf8(role_text);
    printf(" \"");
    print_utf8(name);
    printf("\" value=\"");
    print_utf8(value);
    printf("\" states=%lx\n", state.vt == VT_I4 ? (unsigned long)state.lVal : 0ul);
    if (role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_PUSHBUTTON && want_button && wcscmp(name, want_button) == 0 && !button) {
        button = a;
        IAccessible_AddRef(a);
    }
    if (role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_PROGRESSBAR && !progress) {
        progress = a;
        IAccessible_AddRef(a);
    }
    LONG count = 0;
    IAccessible_get_accChildCount(a, &count);
    for (LONG i = 1; i <= count; ++i) {
        IDispatch* d = NULL;
        IAccessible* c = NULL;
        if (IAccessible_get_accChild(a, child_id(i), &d) != S_OK || !d) continue;
        if (SUCCEEDED(IDispatch_QueryInterface(d, &iid_accessible, (void**)&c)) && c) {
            walk(c, depth + 1);
            IAccessible_Release(c);
        }
        IDispatch_Release(d);
    }
}

static void CALLBACK on_event(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child, DWORD thread,
                              DWORD time) {
    (void)hook, (void)thread, (void)time;
    if (hwnd != found || object != OBJID_CLIENT || event != EVENT_OBJECT_LIVEREGIONCHANGED) return;
    wchar_t name[1024];
    text_of(get_name, root, child, name, 1024);
    printf("live \"");
    print_utf8(name);
    printf("\"\n");
    fflush(stdout);
}

int main(int argc, char** argv) {
    static wchar_t title[512], name[256];
    if (argc < 2) return 1;
    MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title, 512);
    want_title = title;
    if (argc > 2) {
        MultiByteToWideChar(CP_UTF8, 0, argv[2], -1, name, 256);
        want_button = name[0] ? name : NULL;
    }
    int seconds = argc > 3 ? atoi(argv[3]) : 10;
    _setmode(_fileno(stdout), _O_BINARY);  /* lines end in \n, as the script's grep wants */
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    for (int i = 0; i < 100 && !found; ++i) {
        EnumWindows(by_title, 0);
        if (!found) Sleep(100);
    }
    if (!found) return 2;
    LRESULT answer = SendMessageW(found, WM_GETOBJECT, 0, OBJID_CLIENT);
    HRESULT hr = answer > 0 ? ObjectFromLresult(answer, &iid_accessible, 0, (void**)&root) : E_FAIL;
    if (hr != S_OK || !root) {
        printf("no object: WM_GETOBJECT answered %ld, ObjectFromLresult %08lx\n", (long)answer, (unsigned long)hr);
        return 3;
    }
    walk(root, 0);
    DWORD pid = 0;
    GetWindowThreadProcessId(found, &pid);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, NULL, on_event,
                                         pid, 0, WINEVENT_OUTOFCONTEXT);
    if (want_button) {
        if (!button) return 4;
        HRESULT hr = IAccessible_accDoDefaultAction(button, child_id(CHILDID_SELF));
        printf("pressed \"%s\" %s\n", argv[2], hr == S_OK ? "ok" : "failed");
    }
    fflush(stdout);
    wchar_t last[256] = L"";
    DWORD end = GetTickCount() + (DWORD)seconds * 1000;
    while ((LONG)(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (progress) {
            VARIANT state;
            VariantInit(&state);
            wchar_t value[256];
            IAccessible_get_accState(progress, child_id(CHILDID_SELF), &state);
            text_of(get_value, progress, CHILDID_SELF, value, 256);
            if (state.vt == VT_I4 && !(state.lVal & STATE_SYSTEM_INVISIBLE) && wcscmp(value, last) != 0) {
                lstrcpynW(last, value, 256);
                printf("progress \"");
                print_utf8(value);
                printf("\"\n");
                fflush(stdout);
            }
        }
        MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    if (hook) UnhookWinEvent(hook);
    return 0;
}
