#pragma once

// The event pump in place of PeekMessage: turns SDL's events into the engine's
// message records (WindowMessages.h). Keys arrive as virtual keys, with Alt as
// system keys and auto-repeat marked; typed text as one WM_CHAR per Windows-1252
// byte, and Return, Backspace, Tab, Escape and Ctrl+letters as the control
// characters Windows sends; double clicks from SDL's click count; the wheel in
// units of 120; focus, minimise, move, expose and close as their messages; and
// each window's timer as WM_TIMER. Main thread only.

#include <cstdint>
#include <string>

#include "engine/platform/WindowMessages.h"

namespace Kivo::Platform {

class EventPump {
public:
    // The next message; false when nothing is waiting. Never blocks.
    static bool Peek(WindowMessage& out);
    // Drops every message and event waiting (a window is being re-created).
    static void Flush();
};

// The SDL key code of a virtual key, and back; 0 for keys without one.
int VirtualKeyToKeycode(int virtualKey);
int KeycodeToVirtualKey(int keycode);

// Scripted input through SDL's own queue, so that it takes the same road as
// real input (the demo program's script, tests). Coordinates are the window's
// client coordinates; button 0 left, 1 right, 2 middle.
void InjectMouseMove(const Window& window, int x, int y);
void InjectMouseButton(const Window& window, int button, bool down, int clicks, int x, int y);
void InjectMouseWheel(const Window& window, int steps);
// modifiers: bit 0 Shift, bit 1 Ctrl, bit 2 Alt.
void InjectKey(const Window& window, int virtualKey, bool down, bool repeat = false, int modifiers = 0);
void InjectText(const Window& window, const std::string& utf8);
enum class InjectedWindowEvent { FocusGained, FocusLost, Minimized, Restored, Maximized, Moved, Exposed, Close };
void InjectWindowEvent(const Window& window, InjectedWindowEvent kind, int x = 0, int y = 0);
void InjectQuit();
void InjectDisplayChange();

} // namespace Kivo::Platform
