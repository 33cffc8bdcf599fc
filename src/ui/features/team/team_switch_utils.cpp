/*
 * Opens the switching page for a team or the personal account, behind one process-wide flag that
 * swallows a repeated start. Both public starts go through openSwitchingPage(), which sets the
 * flag, navigates by the context's router or else the UI host, and lets a timer clear the flag.
 */
#include "features/team/team_switch_utils.h"

#include "platform/router/url_router.h"
#include "platform/ui_host.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

namespace solmek {

namespace {

constexpr int kDoubleStartGuardMs = 500;

bool &switching()
{
    static bool value = false;
    return value;
}

quint64 &guardGeneration()
{
    static quint64 value = 0;
    return value;
}

void releaseGuardLater()
{
    // The timer clears the flag only for its own generation: after a start at 0, a reset to 1 and
    // a new start, the old timer leaves the new guard alone.
    const quint64 generation = guardGeneration();
    QTimer::singleShot(kDoubleStartGuardMs, QCoreApplication::instance(), [generation] {
        if (guardGeneration() == generation)
            switching() = false;
    });
}

void openSwitchingPage(QWidget *context, const QString &targetName, const QVariant &extra)
{
    if (switching())
        return;
    switching() = true;
    const QString location = teamSwitchingLocation(targetName);
    try {
        if (UrlRouter *router = UrlRouter::of(context))
            router->go(location, extra);
        else if (UiHost *host = UiHost::instance())
            host->go(location, extra);
    } catch (...) {
        // Without this release a navigation that throws would block later switches.
        releaseGuardLater();
        throw;
    }
    releaseGuardLater();
}

} // namespace

QString teamSwitchingLocation(const QString &targetName)
{
    // Encoding keeps a name like "A&B" one query value: A%26B.
    return QStringLiteral("/switching?target=") + QString::fromUtf8(QUrl::toPercentEncoding(targetName));
}

void switchToTeam(QWidget *context, const SessionTeamMembership &membership)
{
    openSwitchingPage(context, membership.leaderName, QVariant::fromValue(membership));
}

void switchToPersonal(QWidget *context) { openSwitchingPage(context, QStringLiteral("your account"), QVariant()); }

void resetTeamSwitchGuardForTesting()
{
    ++guardGeneration();
    switching() = false;
}

} // namespace solmek
