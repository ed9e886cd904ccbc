#pragma once
#include <string>
#include <vector>

#include "pen.h"

// The icon keys a theme carries, in the order of its "Icons" section.
const std::vector<std::string>& IconKeys();
// The icon keys the tool bar shows, drawn at every tool-bar size.
const std::vector<std::string>& ToolBarKeys();
// Draws the icon of a key in the pen's square; false for an unknown key.
bool DrawIcon(Pen& pen, const std::string& key);
// The large picture on the window's Convert button.
void DrawConvertButton(Pen& pen);
// The About window's banner, 360 x 40 pixels.
void DrawBanner(cairo_t* cr, const Look& look);
