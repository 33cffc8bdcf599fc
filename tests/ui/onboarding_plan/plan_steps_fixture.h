/*
 * Finds widgets below a root by object name or label text, counting just those visible at that
 * moment, and clicks buttons with real mouse events. Each lookup first delivers queued calls, so
 * updates a page has deferred are in place before the tree is read. PageWindow gives a page its
 * scope, overlay host, clock and size before the window is shown.
 */
#pragma once

// What the review plan and brand kit page tests share: finding what a page shows and a window
// that holds one page with its own clock.

#include "app/root_scope.h"
#include "fake_poll_clock.h"
#include "platform/overlay_host.h"
#include "test_widgets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace solmek::test::plan_steps {

// The null receiver covers all objects of this thread, but only queued slot calls go out; deferred
// deletes stay pending.
inline void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

template <typename T = QWidget>
QList<T *> allShownNamed(const QWidget *root, const QString &name)
{
    showPending();
    QList<T *> out;
    if (!root)
        return out;
    for (T *child : root->findChildren<T *>(name)) {
        if (child->isVisible())
            out << child;
    }
    return out;
}

template <typename T = QWidget>
T *shownNamed(const QWidget *root, const QString &name)
{
    const QList<T *> all = allShownNamed<T>(root, name);
    return all.isEmpty() ? nullptr : all.first();
}

// The texts of the shown labels, in creation order.
inline QStringList labelTexts(const QWidget *root)
{
    showPending();
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            out << label->text();
    }
    return out;
}

inline QLabel *shownLabel(const QWidget *root, const QString &text)
{
    showPending();
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text() == text)
            return label;
    }
    return nullptr;
}

// A failed check returns from this helper only: the test is marked failed, yet its caller runs on.
inline void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

template <typename Page>
struct PageWindow {
    QWidget window;
    RootScope scope;
    FakePollClock clock;
    // Owned by window as its child.
    Page *page = nullptr;

    explicit PageWindow(const QString &path)
    {
        window.resize(1100, 1400);
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        page = new Page(path, &window);
        page->setClock(clock);
        page->setGeometry(0, 0, 1100, 1400);
        window.show();
    }
};

} // namespace solmek::test::plan_steps
