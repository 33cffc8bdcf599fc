#pragma once

#include "platform/overlay_host.h"

#include <QCoreApplication>
#include <QObject>
#include <QtTest>

namespace solmek::test {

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

// Lets the test decide when an awaited operation ends.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace solmek::test
