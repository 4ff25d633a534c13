#include "platform/accountfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace kirvano::accountfiles {

QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/kirvano/config_bmb.dat");
}

QStringList formerSettingsPaths()
{
    return {};
}

// The settings file holds the password in clear: other accounts must not read it.
bool settingsOwnerOnly()
{
    return true;
}

// The kernel's protection of links in world-writable sticky folders (as
// /tmp) follows one there only when it is the user's or the folder owner's;
// Qt's save resolves the link by itself, so that protection is kept here.
QString linkRefusal(const QString &linkPath)
{
    const QFileInfo link(linkPath);
    struct stat linkStat = {};
    struct stat folderStat = {};
    if (lstat(QFile::encodeName(link.absoluteFilePath()).constData(), &linkStat) != 0
        || stat(QFile::encodeName(link.absolutePath()).constData(), &folderStat) != 0)
        return {};
    const bool shared = (folderStat.st_mode & S_ISVTX) && (folderStat.st_mode & S_IWOTH);
    if (shared && linkStat.st_uid != geteuid() && linkStat.st_uid != folderStat.st_uid)
        return QStringLiteral("è un collegamento di un altro utente in una cartella condivisa");
    return {};
}

} // namespace kirvano::accountfiles
