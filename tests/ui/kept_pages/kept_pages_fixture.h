/*
 * Gives page tests a real window with root models and an overlay host, plus helpers that find and
 * click what the user would see. A test creates a PageWindow, passes a page to show(), and then
 * works on its host widget. The lookup helpers skip hidden widgets and return null when nothing
 * matches.
 */
#pragma once

#include "app/root_scope.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "test_widgets.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace solmek::test::kept {

// A window with the root models and an overlay host, holding one page.
struct PageWindow {
    QWidget host;
    RootScope scope;

    explicit PageWindow(QSize size = {900, 900})
    {
        host.resize(size);
        // Attached before any page is added, so the models are in place when a page enters the
        // window.
        holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        OverlayHost::install(&host);
    }
    template <typename Page>
    Page *show(Page *page)
    {
        // The layout makes the page a child of host, which then owns and deletes it.
        host.layout()->addWidget(page);
        host.show();
        return page;
    }
    // Null means that no dialog or menu is open, which tests use to see that one has closed.
    OverlayEntry *topEntry() const { return OverlayHost::of(&host) ? OverlayHost::of(&host)->topEntry() : nullptr; }
};

struct ShownToast {
    QString title;
    QString message;
};

inline QList<ShownToast> toasts()
{
    QList<ShownToast> out;
    // A toast without a message gets an empty string.
    for (const auto &item : ToastQueue::instance()->items())
        out.append({item->title, item->message.value_or(QString())});
    return out;
}

inline QStringList toastTitles()
{
    QStringList out;
    for (const ShownToast &t : toasts())
        out.append(t.title);
    return out;
}

// The rows of the open popup menu, by label.
inline QStringList menuLabels(QWidget *window)
{
    QStringList out;
    for (ElegantPopupMenuRow *row : window->findChildren<ElegantPopupMenuRow *>()) {
        if (row->isVisible())
            out.append(row->item().label);
    }
    return out;
}

inline ElegantPopupMenuRow *menuRow(QWidget *window, const QString &label)
{
    for (ElegantPopupMenuRow *row : window->findChildren<ElegantPopupMenuRow *>()) {
        if (row->isVisible() && row->item().label == label)
            return row;
    }
    return nullptr;
}

// Icon buttons often have no text, so the accessible name counts too. The first visible match
// wins.
inline QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// Clicks the menu entry `label` once the menu shows it; false when it never does.
inline bool chooseFromMenu(QWidget *window, const QString &label)
{
    ElegantPopupMenuRow *row = nullptr;
    if (!QTest::qWaitFor([&] { return (row = menuRow(window, label)) != nullptr; }, 3000))
        return false;
    QTest::mouseClick(row, Qt::LeftButton);
    return true;
}

} // namespace solmek::test::kept
