#pragma once
#include <QString>

// Input file and output folder selection.
//
// Not built yet: the file and folder dialogs and the recent-folder list
// come with the selection work. Until then the dialogs show nothing and a
// dropped file only fills the input field.

// The input file dialog; true when a file was added.
bool SelectInputFile();
// The output folder dialog.
void SelectOutputFolder();
// Refills OutputFolderBox from "Recent Out Folders".
void RefreshOutFolderBox();
// The first file dropped on the main window.
void DropInputFile(const QString& path);
