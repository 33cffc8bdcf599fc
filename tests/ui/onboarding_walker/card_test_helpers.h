#pragma once

// Finding and pressing what a person sees on the onboarding cards.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace solmek::test::cards {

// Runs what was queued for the event loop, so that rebuilt controls stand.
inline void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// The first shown control of type T below `root` whose text or accessible name is `text`.
template <typename T = QAbstractButton>
T *shown(const QWidget *root, const QString &text)
{
    showPending();
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisible() && (child->text() == text || child->accessibleName() == text))
            return child;
    }
    return nullptr;
}

// The texts of the shown labels below `root`.
inline QStringList labelTexts(const QWidget *root)
{
    showPending();
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible())
            out << label->text();
    }
    return out;
}

// Clicks a shown, enabled button as the mouse does.
inline void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace solmek::test::cards
