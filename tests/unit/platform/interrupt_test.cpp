// The temporary file's removal on a signal, in a process that takes SIGTERM
// as a close request and goes on.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "platform/close_signals.h"
#include "platform/interrupt.h"

TEST(Interrupt, EverySigtermRemovesTheRegisteredFileAndStillReachesTheCloseRequest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The window watches first; the first temporary file installs the removal on top.
    ASSERT_GE(WatchCloseSignals(), 0);
    TakeCloseRequests();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QString path = dir.filePath(QStringLiteral("temp%1.psd").arg(round));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        RegisterTemporaryFile(path);
        raise(SIGTERM);
        // The process is still here, the file is gone, the window got its request.
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(TakeCloseRequests());
        UnregisterTemporaryFile();
    }
    // With nothing registered the signal is only a close request.
    const QString kept = dir.filePath(QStringLiteral("output.psd"));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    raise(SIGTERM);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(TakeCloseRequests());
}
