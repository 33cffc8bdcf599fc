#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The six modes of the desktop shell, in the order paths are matched and the rail shows them.
enum class ShellMode { dashboard, conversation, setup, commandCenter, settings, scope };

class ShellModes {
public:
    ShellModes() = delete;

    static const QList<ShellMode> &all();
    // The path prefixes of a mode, in the order they are tried.
    static const QStringList &paths(ShellMode mode);
    // The first mode, in enumeration order, with a path that equals `path` or that `path`
    // continues with "/"; none when no mode claims it. `path` carries no query.
    static std::optional<ShellMode> modeForPath(const QString &path);
    // `path` equals, or lies below, one of the conversation mode's paths.
    static bool isConversationSurface(const QString &path);
    // True when `path` is `prefix` or continues it with "/".
    static bool pathMatches(const QString &path, const QString &prefix);

    // The rail's tooltip label (the scope mode's depends on the current subject: see the rail),
    // the location a tap goes to and the icon asset below ":/" (the dashboard's is the brand's
    // monogram).
    static QString label(ShellMode mode);
    static QString route(ShellMode mode);
    static QString iconAsset(ShellMode mode);
};

} // namespace solmek
