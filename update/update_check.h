#pragma once
#include <QString>
#include <cstdint>

#include "update/http_get.h"

// Names a full http://host[:port]/path that replaces the update file's
// address, so tests and mirrors can point the check at their own server.
inline constexpr const char* UpdateUrlVariable = "RASTOC_UPDATE_URL";

// What the update check found.
enum class UpdateAnswer {
    NetworkError,  // no usable answer: no server, no 200 reply, no number
    NoUpdate,      // the server's version is not newer than this one
    NewUpdate,     // the server offers a newer version
};

// The update file's address: RASTOC_UPDATE_URL when set, else the maker's.
QString UpdateFileUrl();

// The whole number the text starts with; 0 when it does not start with a digit.
int VersionCode(const QString& text);

// 0 is a failed check; a code above the program's own version is an update.
UpdateAnswer AnswerForCode(int code);

// Asks the server for its version code and compares it with this program's.
UpdateAnswer FetchUpdateAnswer(int timeLimitMs = HttpTimeLimitMs);

// Days between automatic checks for an "Update Range" code: 1, 7, 30, 90 or
// 180 for 0 to 4, none (0) for 5, "Never", and 30 for any other value.
int UpdateRangeDays(int32_t updateRange);

// Whether the start-time check is due: never for "Never", otherwise when now
// is strictly later than the last check plus the range.
bool UpdateCheckDue(int32_t updateRange, int64_t updateDate, int64_t now);

// UpdateCheckDue for the current settings and the current date value.
bool StartupUpdateCheckDue();
// Moves "Update Date" to now, whatever the user answered.
void RecordUpdateCheckOffered();
