/*
 * Lists the regular files of a folder with opendir and readdir, and stops once limit names are
 * collected.
 */
#include "platform/folder_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/native_text.h"

QStringList RegularFileNames(const QString& folder, int limit) {
    QStringList names;
    if (folder.isEmpty() || limit <= 0) return names;
    DIR* listing = opendir(EncodeNativeText(folder).constData());
    if (!listing) return names;
    const int descriptor = dirfd(listing);
    while (names.size() < limit) {
        const dirent* entry = readdir(listing);
        if (!entry) break;
        const char* name = entry->d_name;
        // Skips the "." and ".." entries, which every listing holds.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        struct stat info {};
        // fstatat, relative to the open folder and with flags 0, follows symbolic links without
        // joining paths, so a link to a regular file is listed. A dangling link or a failed stat
        // is skipped. Skipped entries do not count toward limit.
        if (fstatat(descriptor, name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
        names << DecodeNativeText(QByteArray(name));
    }
    closedir(listing);
    return names;
}
