#pragma once

#include "models/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace solmek {

class CleanButton;
class ElegantTextField;
class GlyphButton;
class TextActionButton;

// What the tile's settings button opens: the widget instance the assistant tends, with what it
// watches for, how it helps and its subject. The sheet edits the two texts, can stop it
// watching its subject, and sends only what changed.
struct WidgetSettingsSheet {
    struct Subject {
        QString id;
        QString name;
        bool operator==(const Subject &) const = default;
    };

    QString widgetInstanceId;
    std::optional<QString> synthesisFocus;
    std::optional<QString> actionPolicy;
    std::optional<Subject> subject;

    // None unless the metadata holds a non-empty "widgetInstanceId" text, read from its top
    // level or, without one there, as "id" of its "widgetInstance" object (the texts then come
    // from that object); the texts only when they are texts; the subject (top level) only with a
    // non-empty text "id" and a text "name".
    static std::optional<WidgetSettingsSheet> fromCardMetadata(const std::optional<QJsonObject> &metadata);

    // A centred dialog on a window at least 600 wide, a bottom sheet below that. `onSaved` runs
    // after a save that held (and the sheet is not waited for).
    static void showFor(QWidget *anchor, const WidgetSettingsSheet &sheet, std::function<void()> onSaved = {});
    static void showOnDesktop(QWidget *anchor, const WidgetSettingsSheet &sheet, std::function<void()> onSaved = {});
    static void showOnMobile(QWidget *anchor, const WidgetSettingsSheet &sheet, std::function<void()> onSaved = {});

    // The trimmed text; none when that is empty.
    static std::optional<QString> normalized(const QString &text);
    // The changed keys only, in the order "synthesisFocus", "actionPolicy", "subjectId"; an
    // emptied text and a cleared subject are sent as null.
    OrderedJson buildPatch(const QString &focus, const QString &policy, const std::optional<Subject> &current) const;
};

// The sheet itself: on a kit card, the subject field, "What I'm watching for" and "How I should
// help" (at most 500 characters each), the error line, "Cancel" and "Save". A failed save keeps
// it open with its one-line error and every edit.
class WidgetSettingsForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxLength = 500;

    explicit WidgetSettingsForm(WidgetSettingsSheet sheet, QWidget *parent = nullptr);

    bool isSaving() const { return m_saving; }
    std::optional<QString> errorText() const { return m_error; }
    const std::optional<WidgetSettingsSheet::Subject> &currentSubject() const { return m_subject; }
    ElegantTextField *subjectField() const { return m_subjectField; }
    GlyphButton *clearSubjectButton() const { return m_clear; }
    ElegantTextField *focusField() const { return m_focus; }
    ElegantTextField *policyField() const { return m_policy; }
    CleanButton *saveButton() const { return m_save; }
    TextActionButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    // Closing: `saved` after a save that held, false for "Cancel" or a save with nothing to send.
    void closeRequested(bool saved);

private:
    void refresh();
    void clearSubject();
    QCoro::Task<void> save();

    WidgetSettingsSheet m_sheet;
    std::optional<WidgetSettingsSheet::Subject> m_subject;
    bool m_saving = false;
    std::optional<QString> m_error;
    ElegantTextField *m_subjectField = nullptr;
    GlyphButton *m_clear = nullptr;
    ElegantTextField *m_focus = nullptr;
    ElegantTextField *m_policy = nullptr;
    QLabel *m_focusCount = nullptr;
    QLabel *m_policyCount = nullptr;
    QLabel *m_errorLabel = nullptr;
    CleanButton *m_save = nullptr;
    TextActionButton *m_cancel = nullptr;
};

} // namespace solmek
