#pragma once

#include "shell/app_scaffold.h"

#include <QPointer>

class QLabel;

namespace solmek {

class CircularLoader;
class CleanButton;
class ElegantTextField;
class SettingsMenuRow;
class ThemeProvider;

// The password change; on a narrow window also the theme row and the notification and support
// rows, under the title "Privacy & Settings" instead of "Update Password".
class PrivacySettingsPage : public AppScaffold {
    Q_OBJECT
public:
    // `provider` null: the root models' theme, found once the page is in a window.
    explicit PrivacySettingsPage(QWidget *parent = nullptr, ThemeProvider *provider = nullptr);
    ~PrivacySettingsPage() override;

    ElegantTextField *currentField() const { return m_current; }
    ElegantTextField *newField() const { return m_new; }
    ElegantTextField *confirmField() const { return m_confirm; }
    CleanButton *updateButton() const { return m_button; }
    bool isUpdating() const { return m_updating; }
    // Narrow only: the theme, notifications and help rows.
    QWidget *narrowRows() const { return m_narrowRows; }
    SettingsMenuRow *themeRow() const { return m_themeRow; }
    SettingsMenuRow *notificationsRow() const { return m_notificationsRow; }
    SettingsMenuRow *helpRow() const { return m_helpRow; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildPasswordSection(QWidget *parent);
    void attach(ThemeProvider *provider);
    void refreshThemeRow();
    void followWidth();
    void handlePasswordChange();
    void setUpdating(bool updating);
    void showMessage(const QString &text, bool isError);

    QPointer<ThemeProvider> m_provider;
    ElegantTextField *m_current = nullptr;
    ElegantTextField *m_new = nullptr;
    ElegantTextField *m_confirm = nullptr;
    CleanButton *m_button = nullptr;
    CircularLoader *m_spinner = nullptr;
    QWidget *m_narrowRows = nullptr;
    SettingsMenuRow *m_themeRow = nullptr;
    SettingsMenuRow *m_notificationsRow = nullptr;
    SettingsMenuRow *m_helpRow = nullptr;
    bool m_updating = false;
    std::optional<bool> m_wide;
};

} // namespace solmek
