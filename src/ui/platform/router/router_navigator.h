#pragma once

#include "platform/router/page_transition_kind.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace solmek {

class UrlRouter;

// Shows a stack of pages, the top one in front; covered pages stay alive but hidden.
// The router hands it the stack it wants; pages keep their widget as long as their id stays.
class RouterNavigator : public QWidget {
    Q_OBJECT
public:
    struct PageRequest {
        quint64 id = 0;
        QString key;
        PageTransitionKind transition = PageTransitionKind::platformDefault;
        std::function<QWidget *()> build;
    };

    explicit RouterNavigator(UrlRouter *router, QWidget *parent = nullptr);

    void setPages(const QList<PageRequest> &pages);

    QWidget *currentPage() const;
    QList<QWidget *> pages() const;
    int depth() const { return int(m_slots.size()); }
    UrlRouter *router() const;

    // The navigator that shows the given widget (the nearest one around it).
    static RouterNavigator *of(const QWidget *widget);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Slot {
        quint64 id = 0;
        QString key;
        PageTransitionKind transition = PageTransitionKind::platformDefault;
        QPointer<QWidget> widget;
    };
    void retire(QWidget *page, bool animate, PageTransitionKind transition);

    QPointer<UrlRouter> m_router;
    QList<Slot> m_slots;
};

} // namespace solmek
