/*
 * Decides whether a newer version is on offer, and when the program should ask. FetchUpdateAnswer
 * fetches the update file, reads its leading digits as a version code and compares that code with
 * ProgramVersion. The schedule functions read updateRange and updateDate from ConversionSettings.
 * RecordUpdateCheckOffered moves the date to now, so the next check waits a full range again.
 */
#include "update/update_check.h"

#include "platform/date_value.h"
#include "platform/environment.h"
#include "settings/product.h"
#include "settings/setting_codes.h"
#include "settings/settings.h"

QString UpdateFileUrl() {
    const QString given = EnvironmentText(UpdateUrlVariable);
    // A variable that is set but empty counts as unset and falls back to the built-in address.
    return given.isEmpty() ? QString::fromLatin1(UpdateFileAddress) : given;
}

int VersionCode(const QString& text) {
    int code = 0;
    // At most nine digits are read, so the code stays below 1,000,000,000 and cannot overflow int.
    for (qsizetype i = 0; i < text.size() && i < 9; ++i) {
        const char16_t c = text.at(i).unicode();
        // The loop stops at the first character that is not an ASCII digit, so "2.4" gives 2 and "
        // 12" gives 0.
        if (c < u'0' || c > u'9') break;
        code = code * 10 + (c - u'0');
    }
    return code;
}

UpdateAnswer AnswerForCode(int code) {
    // A code of 0 means the reply was empty, had no leading digit, or read as "000", so it is
    // treated as a failed fetch.
    if (code <= 0) return UpdateAnswer::NetworkError;
    return code > ProgramVersion ? UpdateAnswer::NewUpdate : UpdateAnswer::NoUpdate;
}

UpdateAnswer FetchUpdateAnswer(int timeLimitMs) {
    const QString agent = TitleWithVersion(QString::fromUtf8(ProductTitle), ProgramVersion);
    return AnswerForCode(VersionCode(HttpGetText(UpdateFileUrl(), agent, timeLimitMs)));
}

int UpdateRangeDays(int32_t updateRange) {
    switch (AsCode<UpdateRange>(updateRange)) {
        case UpdateRange::Day:
            return 1;
        case UpdateRange::Week:
            return 7;
        case UpdateRange::Month:
            return 30;
        case UpdateRange::ThreeMonths:
            return 90;
        case UpdateRange::SixMonths:
            return 180;
        case UpdateRange::Never:
            return 0;
    }
    // Any value the switch does not name, negative ones included, gets the 30-day default.
    return 30;
}

bool UpdateCheckDue(int32_t updateRange, int64_t updateDate, int64_t now) {
    const int days = UpdateRangeDays(updateRange);
    if (days == 0) return false;
    // In 64 bits: a date near the end of the 32-bit range plus months of
    // seconds would wrap around and make every start look overdue.
    return now > updateDate + int64_t{days} * 86400;
}

bool StartupUpdateCheckDue() {
    return UpdateCheckDue(ConversionSettings.general.updateRange, ConversionSettings.general.updateDate,
                          CurrentDateValue());
}

void RecordUpdateCheckOffered() {
    ConversionSettings.general.updateDate = CurrentDateValue();
}
