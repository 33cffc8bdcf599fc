#pragma once

#include "services/auth/oauth_link_check_service.h"
#include "services/auth/x_link_hijack_guard.h"

#include <QObject>

namespace solmek::test {

// While it lives, an X app captures the X sign-in link and the guard's sheet is one that counts
// the screens it was asked over and is dismissed at once.
struct CapturedXLinks : OAuthLinkCheckService::Hooks {
    QList<const QObject *> sheetsOver;

    CapturedXLinks()
    {
        OAuthLinkCheckService::setHooks(this);
        XLinkHijackGuard::setPresenter({[this](const QObject *context) -> QCoro::Task<XLinkHandoffChoice> {
                                            sheetsOver.append(context);
                                            co_return XLinkHandoffChoice::dismissed;
                                        },
                                        [](const QObject *) { return true; }});
    }
    ~CapturedXLinks() override
    {
        OAuthLinkCheckService::setHooks(nullptr);
        XLinkHijackGuard::setPresenter({});
    }
    CapturedXLinks(const CapturedXLinks &) = delete;
    CapturedXLinks &operator=(const CapturedXLinks &) = delete;

    QCoro::Task<bool> willHijackTwitterOAuth() override { co_return true; }
    QCoro::Task<bool> openXLinkSettings() override { co_return false; }
};

} // namespace solmek::test
