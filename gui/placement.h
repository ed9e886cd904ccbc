#pragma once
#include <QPoint>
#include <QSize>

// What the window leaves in the settings when it closes.

enum class WindowShownAs { Normal, Maximized, Minimized };

// Copies the placement into the "Window" settings: a normal window stores
// "IsMaximized" 0, its inner size and its outer position; a maximised one
// stores "IsMaximized" 1 and keeps the last normal size and position; a
// minimised one stores nothing new.
void CaptureWindowPlacement(WindowShownAs state, QPoint outerPosition, QSize innerSize);
// Empties "Recent Out Folders" when "Out Folders History" is off.
void ApplyOutFoldersHistory();
