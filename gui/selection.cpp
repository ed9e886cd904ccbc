#include "gui/selection.h"

#include <QLineEdit>

#include "gui/main_window.h"

bool SelectInputFile() {
    return false;
}

void SelectOutputFolder() {}

void RefreshOutFolderBox() {}

void DropInputFile(const QString& path) {
    if (MainWindow.inputFileField) MainWindow.inputFileField->setText(path);
}
