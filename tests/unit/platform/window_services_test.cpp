/*
 * Checks two process-wide hooks. After WatchCloseSignals, SIGTERM and SIGINT become requests that
 * TakeCloseRequests collects instead of ending the process. SetDesktopOpener swaps the function
 * that OpenWithShell calls and returns the previous one.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <csignal>

#include "platform/close_signals.h"
#include "platform/desktop_opener.h"

namespace {
QStringList opened;
void RecordOpen(const QString& target) {
    opened << target;
}
}  // namespace

namespace {
bool Ignored(int signal) {
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}
}  // namespace

TEST(CloseSignals, TermAndIntBecomeRequestsInsteadOfEndingTheProcess) {
    // A run started in the background ignores SIGINT, and so must the window.
    const bool intIgnored = Ignored(SIGINT);
    const int fd = WatchCloseSignals();
    ASSERT_GE(fd, 0);
    // A second call hands back the same descriptor, so repeated calls do not set up a second
    // watch.
    EXPECT_EQ(WatchCloseSignals(), fd);
    EXPECT_FALSE(TakeCloseRequests());
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Two signals before the loop looks: one read takes both.
        ASSERT_EQ(raise(signal), 0);
        ASSERT_EQ(raise(signal), 0);
        EXPECT_EQ(TakeCloseRequests(), signal == SIGTERM || !intIgnored);
        EXPECT_FALSE(TakeCloseRequests());
        // Once watching has started, SIGTERM is handled rather than ignored, while SIGINT keeps
        // whatever ignored state it had at the start.
        EXPECT_EQ(Ignored(signal), signal == SIGINT && intIgnored);
    }
}

TEST(DesktopOpener, OpensNothingUntilAnOpenerIsInstalled) {
    opened.clear();
    // With no opener installed, the next call must record nothing; the saved opener is put back at
    // the end.
    const DesktopOpener before = SetDesktopOpener(nullptr);
    OpenWithShell(QStringLiteral("rastoc.chm"));
    EXPECT_EQ(SetDesktopOpener(RecordOpen), nullptr);
    OpenWithShell(QStringLiteral("rastoc.chm"));
    OpenWithShell(QStringLiteral("mailto:a@b.example"));
    EXPECT_EQ(opened, QStringList({"rastoc.chm", "mailto:a@b.example"}));
    EXPECT_EQ(SetDesktopOpener(before), RecordOpen);
}
