#pragma once

class QDialog;

// The preferences window: nine pages that edit the settings. It opens on
// the page that ConversionJob's preferences start page names (0 "General",
// 3 "Output") and resets that to "General". While it is open the main
// window takes no input. OK stores every page, saves config.ini and applies
// the interface changes; Defaults resets every setting after asking;
// Cancel, Escape and the close box store nothing.
void OpenPreferences();
// The open preferences window ("PreferencesWindow"), or null.
QDialog* PreferencesWindow();
// Shows one page and titles the header with its name.
void ShowPreferencesPage(int page);

// Preferences start pages.
inline constexpr int kGeneralPage = 0;
inline constexpr int kOutputPage = 3;
