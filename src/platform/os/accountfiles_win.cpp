#include "platform/accountfiles.h"

#include <QDir>
#include <QStandardPaths>

#include <windows.h>

#include <aclapi.h>

#include <memory>

namespace kirvano::accountfiles {

namespace {

// A folder of Windows' named by its environment variable, else where
// QStandardPaths puts it.
QString windowsFolder(const char *variable, QStandardPaths::StandardLocation location, const char *below)
{
    const QString named = qEnvironmentVariable(variable);
    if (!named.isEmpty())
        return QDir::fromNativeSeparators(named);
    return QStandardPaths::writableLocation(location) + QLatin1String(below);
}

// Whether the SID is this process's account, or the owner it gives what it
// makes (the Administrators group for an elevated administrator).
bool isOurs(PSID sid)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    bool ours = false;
    for (TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
        DWORD size = 0;
        GetTokenInformation(token, kind, nullptr, 0, &size);
        auto buffer = std::make_unique<char[]>(size);
        if (size && GetTokenInformation(token, kind, buffer.get(), size, &size)) {
            PSID mine = kind == TokenUser ? reinterpret_cast<TOKEN_USER *>(buffer.get())->User.Sid
                                          : reinterpret_cast<TOKEN_OWNER *>(buffer.get())->Owner;
            ours = ours || EqualSid(sid, mine);
        }
    }
    CloseHandle(token);
    return ours;
}

} // namespace

// The account's roaming application data, which the board may write without
// administrator rights.
QString settingsPath()
{
    return windowsFolder("APPDATA", QStandardPaths::HomeLocation, "/AppData/Roaming")
           + QStringLiteral("/Kirvano/config_bmb.dat");
}

// Earlier versions wrote C:\WINDOWS. Without administrator rights Windows put
// the file into the account's VirtualStore and showed them that copy first:
// so does the take-over.
QStringList formerSettingsPaths()
{
    return {windowsFolder("LOCALAPPDATA", QStandardPaths::GenericDataLocation, "")
                + QStringLiteral("/VirtualStore/Windows/config_bmb.dat"),
            QStringLiteral("C:/WINDOWS/config_bmb.dat")};
}

// The account's application data is its own already.
bool settingsOwnerOnly()
{
    return false;
}

// A link (symbolic link or junction) belongs to the account that made it; the
// report is not written through one another account made.
QString linkRefusal(const QString &linkPath)
{
    const HANDLE link = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(linkPath).utf16()), READ_CONTROL,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (link == INVALID_HANDLE_VALUE)
        return {};
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const bool known = GetSecurityInfo(link, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                       nullptr, &descriptor)
                       == ERROR_SUCCESS;
    CloseHandle(link);
    const bool foreign = known && owner && !isOurs(owner);
    LocalFree(descriptor);
    return foreign ? QStringLiteral("è un collegamento di un altro utente") : QString();
}

} // namespace kirvano::accountfiles
