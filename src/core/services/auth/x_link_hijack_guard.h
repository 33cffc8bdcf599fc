#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

namespace solmek {

enum class XLinkHandoffChoice { openSettings, dismissed };

// The choice's name as the guard logs it ("openSettings", "dismissed").
QString xLinkHandoffChoiceName(XLinkHandoffChoice choice);

// Keeps an installed X app from capturing the X sign-in link: when OAuthLinkCheckService says
// it would, the connect stops and a sheet explains the one setting to change. On the desktop
// the check answers no, so every sign-in proceeds at once.
class XLinkHijackGuard {
public:
    // True when the caller may start its connect or sign-in for the provider. `context` is the
    // caller's screen (the sheet and toast show over it); nullptr stands for the main window.
    static QCoro::Task<bool> guardOrProceed(const QObject *context, const QString &provider);

    // What the user interface lends the guard; installed at start-up (and by tests).
    struct Presenter {
        std::function<QCoro::Task<XLinkHandoffChoice>(const QObject *context)> showSheet;
        std::function<bool(const QObject *context)> isOnScreen;
    };
    static void setPresenter(Presenter presenter);
};

} // namespace solmek
