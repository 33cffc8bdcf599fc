#pragma once

#include "models/contact.h"
#include "services/records/contact_repository.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QCheckBox;
class QVBoxLayout;

namespace solmek {

class CoreServices;
class ElegantSurfaceLabel;
class RecordPageFrame;
class ElegantTextField;
class PrimaryButton;
class TextActionButton;

// The contact form that the new and the edit page share: visibility, the seven text fields,
// the special days and the save button. Every way back (the back control, Escape, Alt+Left,
// the mouse's back button) runs one leave procedure that asks before unsaved input is lost.
// The edit page reads its contact from a RecordModel (which follows the contacts feed) and
// closes with true after a save; the new page closes with no value. The save belongs to the
// contact service: leaving meanwhile never cuts it.
class ContactFormPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Mode { create, edit };
    enum class Shown { loading, error, form };

    ~ContactFormPage() override;

    Mode mode() const { return m_mode; }
    const QString &id() const { return m_id; }
    Shown shown() const;
    bool isSaving() const { return m_saving; }
    bool isFieldFocused() const { return m_focused; }
    bool hasUnsavedChanges() const;
    const QList<SpecialDay> &specialDays() const { return m_days; }
    // The contact the edit page read; none on the new page or before it arrived.
    const std::optional<Contact> &loadedContact() const;
    // The failure of the edit page's read while it shows.
    std::optional<QString> loadError() const;
    RecordModel<Contact> *recordModel() const { return m_record; }
    RecordPageFrame *frame() const { return m_frame; }

    QCheckBox *privateSwitch() const { return m_private; }
    ElegantTextField *nameField() const { return m_name; }
    ElegantTextField *descriptionField() const { return m_description; }
    ElegantTextField *emailField() const { return m_email; }
    ElegantTextField *phoneField() const { return m_phone; }
    ElegantTextField *organizationField() const { return m_organization; }
    ElegantTextField *titleField() const { return m_title; }
    ElegantTextField *tagsField() const { return m_tags; }
    TextActionButton *addDayButton() const { return m_addDay; }
    PrimaryButton *saveButton() const { return m_saveButton; }
    QWidget *daysColumn() const { return m_daysHolder; }

    // The tags as sent: split at ",", trimmed, empty pieces dropped, order kept.
    static QStringList splitTags(const QString &text);

    void dismissKeyboard();

Q_SIGNALS:
    void fieldFocusChanged(bool focused);
    // The edit page's load ended.
    void loadFinished();

protected:
    ContactFormPage(CoreServices &services, Mode mode, QString id, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *buildForm();
    void onRecordChanged();
    void fill(const Contact &contact);
    QCoro::Task<bool> save();
    QCoro::Task<void> handleBack();
    // Escape, Alt+Left, the back key or the mouse's back button: the leave procedure.
    void requestBack();
    QCoro::Task<void> addDay();
    void leave(bool saved);
    void setSaving(bool saving);
    void updateChrome();
    void showDays();
    // An optional field's value to send: the text, or none when empty; on edit, "" when the
    // user emptied a field that held a value, so that the server clears it.
    std::optional<QString> valueOf(const ElegantTextField *field, const std::optional<QString> &loaded) const;

    CoreServices &m_services;
    Mode m_mode;
    QString m_id;
    HideKeyboardAction m_keyboard;
    bool m_saving = false;
    bool m_focused = false;
    bool m_sheetOpen = false;
    bool m_filled = false;
    QList<SpecialDay> m_days;

    RecordModel<Contact> *m_record = nullptr;
    RecordPageFrame *m_frame = nullptr;
    QWidget *m_form = nullptr;
    QCheckBox *m_private = nullptr;
    ElegantTextField *m_name = nullptr;
    ElegantTextField *m_description = nullptr;
    ElegantTextField *m_email = nullptr;
    ElegantTextField *m_phone = nullptr;
    ElegantTextField *m_organization = nullptr;
    ElegantTextField *m_title = nullptr;
    ElegantTextField *m_tags = nullptr;
    TextActionButton *m_addDay = nullptr;
    QWidget *m_daysHolder = nullptr;
    QVBoxLayout *m_daysColumn = nullptr;
    PrimaryButton *m_saveButton = nullptr;
};

} // namespace solmek
