#pragma once

// What the shell chrome tests share: one fake backend for the process, a signed-in session in
// the user's own workspace, and a router whose shell route shows a label page on each location
// a test asks for.

#include "app/root_scope.h"
#include "fake_backend.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"

#include <QJsonObject>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace solmek {
class DesktopShellV2;
}
namespace solmek::test {

FakeBackend &shellBackend();

// The counts endpoint's answer {"status": "ok", "data": data}.
FakeResponse countsAnswer(const QJsonObject &data);

// A clean start for one case: files, the counts bus, the chrome switches, the session (own
// workspace; `memberPermissions` makes the user act for leader "L1" with those permissions).
void resetShellState();
void signInAs(const QString &name, const QString &email, const QString &role = QStringLiteral("USER"));

// A window holding a root scope and a router with the shell route over `paths` (label pages).
struct ShellWindow {
    std::unique_ptr<RootScope> scope = std::make_unique<RootScope>();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::unique_ptr<UrlRouter> router;

    explicit ShellWindow(const QStringList &paths, const QString &initial, QSize size = QSize(1280, 800));
    ~ShellWindow();
    solmek::DesktopShellV2 *shell() const;
    void go(const QString &location);
};

} // namespace solmek::test
