#pragma once
#include <QString>
#include <QStringList>

// Input file and output folder selection: the file and folder dialogs, the
// files dropped on the window and the list of recent output folders.

// The input file dialog's filter in the program's own form, pairs of
// description and patterns joined by "|": "All Supported Files|*.png|
// Portable Network Graphics|*.png|All Files (*.*)|*.*" for this program.
QString InputFileFilterText();
// A filter text of that form as the dialog's name filters, one
// "description (patterns)" per pair, patterns separated by blanks. A
// description that already ends in its patterns is not given them twice,
// and "*.*" (every file) becomes "*".
QStringList NameFiltersOf(const QString& filterText);

// The input file dialog; true when a file was added.
bool SelectInputFile();
// The output folder dialog.
void SelectOutputFolder();
// The first file dropped on the main window; a refused file changes nothing.
void DropInputFile(const QString& path);
// Makes the file the job's input and shows it; an empty output folder box
// takes the file's folder, which also heads the recent folders. False,
// with nothing changed, for a file the job refuses.
bool AddWindowInputFile(const QString& path);

// How many recent output folders are kept and listed: "Out Folders
// Number", held to 1..50.
int OutFoldersCount();
// Item `index` (from 0) of "Recent Out Folders", trimmed; empty when none.
QString RecentOutFolder(int index);
// The recent-folder list with `folder` put first: at most `count` folders
// (held to 1..50), an older spelling of the same folder in another letter
// case dropped. The texts are compared upper-cased.
QString RecentOutFoldersWith(const QString& list, const QString& folder, int count);
// Puts the folder first in "Recent Out Folders"; false, with no change, for
// an empty folder.
bool AddRecentOutFolder(const QString& folder);
// Refills OutputFolderBox from "Recent Out Folders" and selects the job's
// output folder (the first item when it is not listed).
void RefreshOutFolderBox();
