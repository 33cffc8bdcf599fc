#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// Whether the system has an application registered for a URL scheme ("instagram"), asked of the
// platform's own registry: on Windows the scheme's key under HKEY_CLASSES_ROOT, elsewhere
// xdg-mime's default handler.
namespace UrlSchemeHandler {

// The app schemes of the social platforms we hand a post to (lower case).
const QStringList &knownAppSchemes();
bool isKnownAppScheme(const QString &scheme);

// A scheme fit to be looked up: letters, digits, "+", "-", "." and a letter first.
bool isWellFormedScheme(const QString &scheme);

// The decision on what the registry answered: a Windows key's "URL Protocol" value, present or
// not (none: no key); the desktop file xdg-mime printed.
bool windowsKeyMarksHandler(bool keyExists, bool hasUrlProtocolValue);
bool xdgAnswerNamesHandler(const QString &output);

// Asks the system (blocking briefly on Linux while xdg-mime runs).
bool hasHandler(const QString &scheme);

} // namespace UrlSchemeHandler

} // namespace solmek
