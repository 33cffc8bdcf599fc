#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace solmek {

// The first control inside `root` that Tab would reach: it takes tab focus, is enabled and is not
// hidden inside `root` (it may still wait for its first show). Null when there is none.
QWidget *firstTabStop(const QWidget *root);

// Re-adds `widget` to its parent so that Tab reaches it after every control made so far. Tab
// follows creation order, so a button made before the body it ends (a card's "Continue") would
// be skipped, the Tab from the body's last field going on to the window's first control; Qt's
// setTabOrder leaves that chain as it is. The caller puts the widget back in its layout.
void moveToTabEnd(QWidget *widget);

// Keeps the keyboard focus on a page while the page replaces its content. Qt hands the focus of a
// deleted control to whatever comes next in the window (the title bar's first button); held for
// the rebuild, this parks it on `page` and, once the new content has shown, gives it to the
// control that bears the old one's object name, else to the content's first control.
class FocusKeeper {
public:
    // `content` is the widget whose children are rebuilt; it outlives the rebuild.
    FocusKeeper(QWidget *page, QWidget *content);
    ~FocusKeeper();
    FocusKeeper(const FocusKeeper &) = delete;
    FocusKeeper &operator=(const FocusKeeper &) = delete;

private:
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_content;
    QString m_name;
    bool m_kept = false;
};

// Keeps the focus on `page` when the focused control of `content` is disabled or hidden under it
// (an answered card, a busy button): Qt would hand it to the next control of the window. Used with
// FocusKeeper, which then gives it to the rebuilt content.
class ContentFocusGuard : public QObject {
    Q_OBJECT
public:
    ContentFocusGuard(QWidget *page, QWidget *content);

private:
    void focusChanged(QWidget *old, QWidget *now);

    QPointer<QWidget> m_page;
    QPointer<QWidget> m_content;
};

} // namespace solmek
