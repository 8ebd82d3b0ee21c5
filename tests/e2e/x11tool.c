/* Test tool for the end-to-end tests: finds the top-level window of a process under the X server
 * and reports or acts on it.
 *   x11tool find PID            prints the window id (decimal) of PID's mapped window, or exits 1
 *   x11tool title WIN           prints _NET_WM_NAME (UTF-8), or WM_NAME
 *   x11tool size WIN            prints "W H" of the window
 *   x11tool close WIN           sends WM_DELETE_WINDOW, as a window manager's close button does
 *   x11tool focus WIN           gives the window the input focus */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Window find_pid(Display* d, Window w, unsigned long pid, Atom pidAtom) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    XWindowAttributes attr;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data) {
        unsigned long got = n ? *(unsigned long*)data : 0;
        XFree(data);
        if (got == pid && XGetWindowAttributes(d, w, &attr) && attr.map_state == IsViewable) return w;
    }
    Window root, parent, *kids = NULL;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = find_pid(d, kids[i], pid, pidAtom);
    if (kids) XFree(kids);
    return found;
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 3;
    const char* cmd = argv[1];
    if (strcmp(cmd, "find") == 0) {
        Window w = find_pid(d, DefaultRootWindow(d), strtoul(argv[2], NULL, 10), XInternAtom(d, "_NET_WM_PID", False));
        if (!w) return 1;
        printf("%lu\n", (unsigned long)w);
        return 0;
    }
    Window w = (Window)strtoul(argv[2], NULL, 10);
    if (strcmp(cmd, "title") == 0) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = NULL;
        Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
        if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False, utf8, &type, &format, &n,
                               &after, &data) == Success &&
            data) {
            printf("%s\n", (char*)data);
            XFree(data);
            return 0;
        }
        char* name = NULL;
        if (XFetchName(d, w, &name) && name) {
            printf("%s\n", name);
            XFree(name);
            return 0;
        }
        return 1;
    }
    if (strcmp(cmd, "size") == 0) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a)) return 1;
        printf("%d %d\n", a.width, a.height);
        return 0;
    }
    if (strcmp(cmd, "close") == 0) {
        XEvent e;
        memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
        return 0;
    }
    if (strcmp(cmd, "focus") == 0) {
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
        XRaiseWindow(d, w);
        XFlush(d);
        return 0;
    }
    return 2;
}
