/*
 * Answers whether the system has an application registered for a URL scheme. hasHandler first
 * checks the form of the scheme, then asks the registry or xdg-mime, and leaves the reading of the
 * answer to small functions that touch no system state.
 */
#include "platform/url_scheme_handler.h"

#include <QProcess>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace solmek::UrlSchemeHandler {

const QStringList &knownAppSchemes()
{
    static const QStringList schemes{
        QStringLiteral("twitter"), QStringLiteral("instagram"), QStringLiteral("fb"),       QStringLiteral("linkedin"),
        QStringLiteral("youtube"), QStringLiteral("tiktok"),    QStringLiteral("whatsapp"),
    };
    return schemes;
}

bool isKnownAppScheme(const QString &scheme) { return knownAppSchemes().contains(scheme.toLower()); }

bool isWellFormedScheme(const QString &scheme)
{
    // Neither slash nor backslash is allowed, so the scheme cannot add a level to the registry
    // path or MIME type it is appended to.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]{0,63}$"));
    return pattern.match(scheme).hasMatch();
}

bool windowsKeyMarksHandler(bool keyExists, bool hasUrlProtocolValue) { return keyExists && hasUrlProtocolValue; }

bool xdgAnswerNamesHandler(const QString &output) { return !output.trimmed().isEmpty(); }

bool hasHandler(const QString &scheme)
{
    if (!isWellFormedScheme(scheme))
        return false;
#ifdef Q_OS_WIN
    QSettings key(QStringLiteral("HKEY_CLASSES_ROOT\\") + scheme, QSettings::NativeFormat);
    // The key counts as existing once it holds a value or a subkey.
    return windowsKeyMarksHandler(!key.childKeys().isEmpty() || !key.childGroups().isEmpty(),
                                  key.contains(QStringLiteral("URL Protocol")));
#elif defined(Q_OS_LINUX)
    QProcess process;
    // Arguments as a list: the scheme never passes through a shell.
    process.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    if (!process.waitForStarted(1000))
        return false;
    // Together the waits block for about 3.5 seconds at worst: 1000 ms to start, 2000 to finish
    // and 500 after the kill.
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(500);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    // A zero exit code alone does not settle it; blank output means no handler.
    return xdgAnswerNamesHandler(QString::fromUtf8(process.readAllStandardOutput()));
#else
    return false;
#endif
}

} // namespace solmek::UrlSchemeHandler
