#pragma once

// For GUI tests only (needs solmek_ui).

#include "app/root_scope.h"
#include "kit/elided_text.h"
#include "platform/overlay_host.h"
#include "test_events.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace solmek::test {

// Switches light or dark; shown widgets take the new palette through the event loop.
inline void setDarkMode(bool dark)
{
    AppTheme::applyDarkMode(dark);
    drainEvents();
}

// A key pressed and released on the widget with keyboard focus (the release goes to whatever
// has focus after the press).
inline void pressFocusedKey(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
}

inline QAccessibleInterface *accessible(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget); }

// The first widget of type T below `root` whose text is `text`, or null.
template <typename T = QAbstractButton>
T *childWithText(const QWidget *root, const QString &text)
{
    for (T *child : root->findChildren<T *>()) {
        if (child->text() == text)
            return child;
    }
    return nullptr;
}

// The texts of the elided labels below `root`.
inline QStringList shownTexts(const QWidget *root)
{
    QStringList out;
    for (ElidedText *t : root->findChildren<ElidedText *>())
        out << t->text();
    return out;
}

// What assistive technology reads below `root` as text or as a button's name, of the parts a
// person sees.
inline QStringList readTexts(QWidget *root)
{
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (iface && (iface->role() == QAccessible::StaticText || iface->role() == QAccessible::Button))
            out << iface->text(QAccessible::Name);
    }
    return out;
}

// The names of the static texts in the accessibility tree below `root`, drawn parts without a
// widget of their own included.
inline QStringList treeTexts(QWidget *root)
{
    QStringList out;
    const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *iface, int depth) {
        if (!iface || !iface->isValid() || depth > 32)
            return;
        if (iface->role() == QAccessible::StaticText && !iface->state().invisible)
            out << iface->text(QAccessible::Name);
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(root), 0);
    return out;
}

// The visible texts under `window` that do not stand out from what is drawn under them, each
// with its measured contrast: labels, fields, buttons with a text and the `painted` widgets
// that draw their own text (named by their accessible name), read from the
// picture of the whole window. The most common colour of a text's box is its background; the
// pixel farthest from it in contrast is the stroke (antialiasing only lowers the figure).
inline QStringList unreadableTexts(QWidget *window, qreal minimum, const QList<QWidget *> &painted = {})
{
    QStringList failures;
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0)
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            text = edit->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        if (painted.contains(w))
            text = w->accessibleName();
        if (text.trimmed().isEmpty())
            continue;
        const QRect box(w->mapTo(window, QPoint(0, 0)) * dpr, w->size() * dpr);
        const QRect inside = box.intersected(shot.rect());
        if (inside.isEmpty())
            continue;
        QHash<QRgb, int> counts;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                ++counts[shot.pixel(x, y)];
        }
        QRgb under = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                under = it.key();
            }
        }
        qreal best = 1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            best = std::max(best, contrastRatio(QColor(it.key()), QColor(under)));
        if (best < minimum)
            failures << QStringLiteral("%1 \"%2\" %3:1 on %4")
                            .arg(QString::fromLatin1(w->metaObject()->className()), text.left(40))
                            .arg(best, 0, 'f', 2)
                            .arg(QColor(under).name());
    }
    return failures;
}

// Makes `scope` the root models of the tree under `window`, where pages look them up.
inline void holdRootScope(QWidget *window, RootScope *scope)
{
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
}

// A shown window with an overlay host.
struct OverlayWindow {
    QWidget widget;
    explicit OverlayWindow(QSize size = QSize(900, 700))
    {
        widget.resize(size);
        OverlayHost::install(&widget);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    OverlayHost *host() const { return OverlayHost::of(&widget); }
    OverlayEntry *top() const { return host() ? host()->topEntry() : nullptr; }
    int entryCount() const { return host() ? int(host()->entries().size()) : 0; }
};

} // namespace solmek::test
