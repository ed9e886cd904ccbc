#pragma once

// The preferences window, opened on the page that ConversionJob's
// preferences start page names (0 "General", 3 "Output").
// Not built yet: it opens nothing until the preferences work comes.
void OpenPreferences();

// Preferences start pages.
inline constexpr int kGeneralPage = 0;
inline constexpr int kOutputPage = 3;
