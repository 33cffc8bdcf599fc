#pragma once

#include "shell/app_scaffold.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace solmek {

class CircularLoader;
class CleanButton;
class CoreServices;
class ElegantTextField;
class PrimaryButton;

// Adds one tracker of a type: a name, the source's address and an optional description, posted
// through the tracking service; closes with true after an add. The page is never popped
// plainly: its back control, Escape, Alt+Left and the mouse's back button run one back handler,
// which drops the focus and, only when a field holds any text, asks before leaving. Wide windows
// (from 840) show the desktop form, narrower ones the mobile form; the texts survive the switch.
class TrackerFormPage : public AppScaffold {
    Q_OBJECT
public:
    TrackerFormPage(CoreServices &services, const QString &type, QWidget *parent = nullptr);
    // On the process's services (the routes and openers that do not hand them down).
    explicit TrackerFormPage(const QString &type, QWidget *parent = nullptr);
    ~TrackerFormPage() override;

    // "Add " + the type with its first letter upper-cased + " Tracker".
    static QString titleFor(const QString &type);
    // The address field's label and hint of a type ("URL" and a placeholder site for others).
    static QString urlLabelFor(const QString &type);
    static QString urlHintFor(const QString &type);
    // A URI reference whose path begins with "/".
    static bool isAddress(const QString &text);

    const QString &type() const { return m_type; }
    bool isDesktopForm() const { return m_desktop; }
    ElegantTextField *nameField() const { return m_name; }
    ElegantTextField *urlField() const { return m_url; }
    ElegantTextField *descriptionField() const { return m_description; }
    // "Add Tracker": a PrimaryButton on the desktop form, a CleanButton on the mobile one.
    QWidget *submitButton() const { return m_submit; }
    bool isSaving() const { return m_saving; }
    bool isFieldFocused() const { return m_focused; }
    bool hasUnsavedChanges() const;
    void dismissKeyboard();

    // The one back handler.
    QCoro::Task<void> handleBackPress();
    // Validates, posts and, on success, closes with true; whether the tracker was added.
    QCoro::Task<bool> submitForm();

Q_SIGNALS:
    void fieldFocusChanged(bool focused);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Texts {
        QString name;
        QString url;
        QString description;
        std::optional<QString> nameError;
        std::optional<QString> urlError;
    };

    void buildForm(bool desktop);
    QWidget *buildDesktopForm();
    QWidget *buildMobileForm();
    QWidget *buildMobileField(const QString &label, ElegantTextField *field);
    ElegantTextField *makeField(const QString &label, const QString &hint, bool desktop, int maxLines);
    QWidget *buildHeading(QWidget *parent);
    Texts currentTexts() const;
    bool validate();
    void syncSubmit();
    void syncFocus();
    void navigateBack();
    void onSubmitPressed();

    CoreServices &m_services;
    QString m_type;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_form = nullptr;
    ElegantTextField *m_name = nullptr;
    ElegantTextField *m_url = nullptr;
    ElegantTextField *m_description = nullptr;
    QPointer<QWidget> m_submit;
    QPointer<CircularLoader> m_savingRing;
    HideKeyboardAction m_keyboard;
    bool m_desktop = false;
    bool m_built = false;
    bool m_saving = false;
    bool m_focused = false;
};

} // namespace solmek
