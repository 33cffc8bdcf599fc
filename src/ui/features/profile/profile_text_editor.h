#pragma once

#include "shell/app_scaffold.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

class QPlainTextEdit;
class QStackedLayout;

namespace solmek {

class GlyphButton;
class PageIntroCard;

// The frame of the profile's full-page text editors: one borderless field, "Hide keyboard"
// while it has the focus and "Save" in the title bar. The page is never popped plainly: its back
// control, Alt+Left, Escape and the mouse's back button run one back handler, which drops the
// focus and, only when the text differs from its saved value, asks before leaving.
class ProfileTextEditor : public AppScaffold {
    Q_OBJECT
public:
    ~ProfileTextEditor() override;

    QString text() const;
    QPlainTextEdit *field() const { return m_field; }
    // The title bar's "Save"; null until the bar is built.
    GlyphButton *saveButton() const;
    // What the field is compared with.
    const QString &savedText() const { return m_saved; }
    bool hasUnsavedChanges() const;
    bool isFieldFocused() const { return m_focused; }
    void dismissKeyboard();

    // The one back handler.
    QCoro::Task<void> handleBackPress();

Q_SIGNALS:
    void fieldFocusChanged(bool focused);

protected:
    ProfileTextEditor(const QString &title, const QString &text, PageIntroCard *intro, QWidget *parent);

    void setSavedText(const QString &text) { m_saved = text; }
    // Shows the field (or the skeleton while the page loads its own text).
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // Shows "Save" inactive with a spinner in place of its check.
    void setSaving(bool saving);
    // "Save" in the title bar.
    virtual void saveNow() = 0;
    // "Save" in the unsaved-changes question; whether the page leaves after it.
    virtual QCoro::Task<bool> saveBeforeLeaving() = 0;
    // Pops when there is a page beneath, else goes to the profile.
    void leave();

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncChrome();
    QWidget *buildSkeleton();

    QString m_title;
    QString m_saved;
    QPlainTextEdit *m_field = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    HideKeyboardAction m_keyboard;
    QPointer<GlyphButton> m_save;
    bool m_focused = false;
    bool m_loading = false;
    bool m_saving = false;
};

} // namespace solmek
