#pragma once

#include <QCoro/QCoroTask>

namespace solmek {

// Whether an installed X app would capture the X sign-in link, and a way to its open-by-default
// settings. Desktop browsers keep the link, so both answer false here; a platform with such an
// app (or a test) installs its own hooks.
class OAuthLinkCheckService {
public:
    class Hooks {
    public:
        virtual ~Hooks() = default;
        virtual QCoro::Task<bool> willHijackTwitterOAuth() = 0;
        virtual QCoro::Task<bool> openXLinkSettings() = 0;
    };

    static QCoro::Task<bool> willHijackTwitterOAuth();
    // Whether the settings could be opened.
    static QCoro::Task<bool> openXLinkSettings();

    // Not owned; nullptr restores the desktop's answers.
    static void setHooks(Hooks *hooks);

private:
    OAuthLinkCheckService() = delete;
};

} // namespace solmek
