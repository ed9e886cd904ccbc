/*
 * Builds the main window at a fixed place and size, fills its fields with sample values, waits for
 * it to be drawn, then saves a captioned screenshot and a smaller copy as JPEG files in the given
 * folder. TakeScreenshots sets the order: images and themes are loaded before BuildMainWindow, the
 * window is shown through FinishMainWindowStart, and DestroyMainWindow runs at the end whether or
 * not a picture was taken. PhotographWindow grabs from the screen and falls back to the widget's
 * own drawing, and SaveShotJpeg encodes through EncodeJpeg, not through QImage's writer.
 */
#include "gui/screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "batch/job.h"
#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "gui/themes.h"
#include "platform/image_codec.h"
#include "platform/random.h"
#include "settings/formats.h"
#include "settings/product.h"

namespace {

// Where the window stands and its inner size while it is photographed.
constexpr int kShotX = 400;
constexpr int kShotY = 400;
constexpr int kShotWidth = 510;
constexpr int kShotHeight = 260;
// Time for the window to be drawn completely.
constexpr int kSettleMs = 500;

QString SampleInputPath() {
    const QStringList& formats = InputFormatList();
    // An empty format list falls back to png; otherwise a randomly chosen input format's extension
    // ends the sample name.
    const QString format =
        formats.isEmpty() ? QStringLiteral("png") : formats.at(RandomInt(0, static_cast<int>(formats.size()) - 1));
    return QStringLiteral("c:\\images\\tolvane.") + format;
}

void FillSamples() {
    MainWindow.inputFileField->setText(SampleInputPath());
    const QString folder = QStringLiteral("d:\\converted\\");
    QComboBox* folders = MainWindow.outputFolderBox;
    // The sample folder is added as the last item with the favourite-folder icon and made current.
    folders->addItem(QPixmap::fromImage(MenuImages.value(QStringLiteral("FavFolder"))), folder);
    folders->setCurrentIndex(folders->count() - 1);
    if (folders->isEditable()) folders->setEditText(folder);
    // The focus passes over the boxes and stays on Convert.
    MainWindow.outputFormatBox->setFocus();
    MainWindow.outputFolderBox->setFocus();
    MainWindow.convertButton->setFocus();
}

// Processes events until the window has had time to be drawn, or until it
// is asked to close.
void WaitForDrawing() {
    QEventLoop loop;
    QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
    // Closing the last window ends the wait early, and the photograph is then skipped.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window as it stands on the screen, frame included where a window
// manager draws one; the window's own drawing when the screen gives nothing.
QImage PhotographWindow(QMainWindow* window) {
    const QRect outer = window->frameGeometry();
    QPixmap shot;
    if (QScreen* screen = window->screen())
        shot = screen->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height());
    if (shot.isNull()) shot = window->grab();
    // RGB888 drops alpha, and a ratio of 1.0 makes each image pixel count as one logical pixel for
    // the painter and scaler that follow.
    QImage picture = shot.toImage().convertToFormat(QImage::Format_RGB888);
    picture.setDevicePixelRatio(1.0);
    return picture;
}

}  // namespace

int SmallShotHeight(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // A 600 by 300 picture has ratio 2, so the height is SmallShotWidth / 2, rounded; a zero or
    // negative size gives 0.
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    return static_cast<int>(std::lround(static_cast<float>(SmallShotWidth) / ratio));
}

void DrawShotCaption(QImage* picture) {
    const QString caption = QString::fromLatin1(WebSiteAddress);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    font.setStyleStrategy(QFont::PreferQuality);
    QPainter painter(picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font, picture);
    const int width = metrics.horizontalAdvance(caption);
    // The caption's right edge sits 35 pixels from the picture's right edge and its top 26 pixels
    // above the bottom.
    const QRect place(picture->width() - 35 - width, picture->height() - 26, width, metrics.height());
    painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

bool SaveShotJpeg(const QImage& picture, const QString& path) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // The row stride is passed so padded rows encode in place; an empty result counts as failure.
    const QByteArray bytes =
        EncodeJpeg(rgb.constBits(), rgb.width(), rgb.height(), static_cast<int>(rgb.bytesPerLine()), ShotJpegQuality);
    if (bytes.isEmpty()) return false;
    QFile file(path);
    // Success needs the file opened, truncated and every byte written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void TakeScreenshots(const QString& folder) {
    LoadBuiltInImages();
    ListThemes();
    LoadThemeImages(true, true, true);
    BuildMainWindow();
    QMainWindow* window = MainWindow.window;
    window->move(kShotX, kShotY);
    window->resize(kShotWidth, kShotHeight);
    FinishMainWindowStart();
    window->raise();
    window->activateWindow();
    FillSamples();
    WaitForDrawing();

    // Checked again because a window closed during the wait leaves nothing to photograph.
    if (MainWindow.window && window->isVisible()) {
        QImage picture = PhotographWindow(window);
        DrawShotCaption(&picture);
        // A failing save is not reported.
        SaveShotJpeg(picture, folder + QStringLiteral("rastoc1.jpg"));
        // The small copy keeps the picture's shape through SmallShotHeight, so ignoring the aspect
        // ratio here only absorbs rounding.
        const QImage small = picture.scaled(SmallShotWidth, SmallShotHeight(picture.width(), picture.height()),
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        SaveShotJpeg(small, folder + QStringLiteral("rastoc1x.jpg"));
    }
    DestroyMainWindow();
}
