#pragma once

#include "kit/elegant_popup_menu_item.h"
#include "kit/elegant_tone.h"
#include "kit/kit_button.h"
#include "models/task.h"
#include "theme/app_theme.h"

#include <QCoro/QCoroTask>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;
class QLabel;
class QLineEdit;

namespace solmek {

class ElegantToneChip;

// A wrapping line of text in `style`, read out as itself.
QLabel *taskDetailText(const QString &text, const TextStyle &style, QWidget *parent);

// A menu under `anchor`; the chosen row's value once the menu has closed, or nothing.
QCoro::Task<std::optional<QString>> chooseFromTaskMenu(QWidget *anchor, QList<ElegantPopupItem> items, int width,
                                                       PopupAlign align);

// Text that opens its editor on a click; a text cursor on hover. Read out as a button named
// "Edit <what>" whose description is the text.
class TaskEditableText : public KitButton {
    Q_OBJECT
public:
    TaskEditableText(const QString &text, const TextStyle &style, const QString &what, QWidget *parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle m_style;
};

// The borderless in-place editor: Escape cancels, leaving the field commits.
class TaskInlineEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    TaskInlineEditor(const QString &text, const QString &hint, const TextStyle &style, int minLines, int maxLines,
                     QWidget *parent = nullptr);
    // While a save is in flight the field is read-only and leaving it commits nothing.
    void setSaving(bool saving);
    bool isSaving() const { return m_saving; }

Q_SIGNALS:
    void cancelled();
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void fitLines();
    int m_minLines;
    int m_maxLines;
    bool m_saving = false;
    bool m_cancelled = false;
};

// A caption above a value.
class TaskMetaField : public QWidget {
    Q_OBJECT
public:
    TaskMetaField(const QString &caption, QWidget *value, QWidget *parent = nullptr);
};

// A clickable value text, normal or muted; read out as "<caption>: <text>".
class TaskMetaValue : public KitButton {
    Q_OBJECT
public:
    TaskMetaValue(const QString &caption, const QString &text, bool muted, QWidget *parent = nullptr);
    bool isMuted() const { return m_muted; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_muted;
};

// A tone chip that can be clicked.
class TaskMetaChip : public KitButton {
    Q_OBJECT
public:
    TaskMetaChip(const QString &caption, const QString &label, ElegantTone tone, QWidget *parent = nullptr);
    ElegantToneChip *chip() const { return m_chip; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElegantToneChip *m_chip;
};

// "+ Add an update".
class TaskAddAffordance : public KitButton {
    Q_OBJECT
public:
    explicit TaskAddAffordance(const QString &text, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One focused line; Enter closes the sheet with the text.
class TaskSingleLineComposer : public QWidget {
    Q_OBJECT
public:
    TaskSingleLineComposer(const QString &hint, const QString &name, QWidget *parent = nullptr);
    QLineEdit *field() const { return m_field; }

private:
    QLineEdit *m_field;
};

// A note of three to six lines and "Save", which closes the sheet with the text as typed.
class TaskMultiLineComposer : public QWidget {
    Q_OBJECT
public:
    explicit TaskMultiLineComposer(QWidget *parent = nullptr);
    QPlainTextEdit *field() const { return m_field; }
    QAbstractButton *saveButton() const { return m_save; }

private:
    QPlainTextEdit *m_field;
    QAbstractButton *m_save;
};

// A row of a sheet of choices: a glyph and a label.
class TaskAddSheetRow : public KitButton {
    Q_OBJECT
public:
    TaskAddSheetRow(char32_t glyph, const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
};

// A sentence and, below it, when it happened.
class TaskHistoryRow : public QWidget {
    Q_OBJECT
public:
    TaskHistoryRow(const QString &sentence, const QString &when, QWidget *parent = nullptr);
    QString sentence() const { return m_sentence; }

private:
    QString m_sentence;
};

// A step: its done box, its title and, with steps of its own, its completion.
class TaskStepRow : public KitButton {
    Q_OBJECT
public:
    TaskStepRow(const Task &step, QWidget *parent = nullptr);
    const Task &step() const { return m_step; }
    QAbstractButton *doneBox() const { return m_box; }
    ElegantToneChip *percentChip() const { return m_percent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Task m_step;
    QAbstractButton *m_box;
    ElegantToneChip *m_percent = nullptr;
};

// One end of a dependency: status pill, title, due label and, when removable, "Remove".
class TaskDependencyRefRow : public KitButton {
    Q_OBJECT
public:
    TaskDependencyRefRow(const TaskRef &ref, bool removable, QWidget *parent = nullptr);
    const TaskRef &ref() const { return m_ref; }
    QAbstractButton *removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TaskRef m_ref;
    QAbstractButton *m_remove = nullptr;
};

// A file of the task: its preview card, its name, and on hover a remove button.
class TaskFileTile : public QWidget {
    Q_OBJECT
public:
    TaskFileTile(const Attachment &attachment, bool playing, QWidget *parent = nullptr);
    const Attachment &attachment() const { return m_attachment; }
    QAbstractButton *openButton() const { return m_open; }
    QAbstractButton *removeButton() const { return m_remove; }
    bool isHovered() const { return m_hovered; }

Q_SIGNALS:
    void openRequested();
    void removeRequested();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRemove(bool shown);

    Attachment m_attachment;
    QGraphicsOpacityEffect *m_removeFade = nullptr;
    QAbstractButton *m_open = nullptr;
    QAbstractButton *m_remove = nullptr;
    bool m_hovered = false;
};

} // namespace solmek
