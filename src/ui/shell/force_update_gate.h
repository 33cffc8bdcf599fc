#pragma once

#include <QWidget>

class QStackedLayout;

namespace solmek {

// Shows the child while no forced update is pending; while the update service says an update
// is forced, a blocking view takes its place. (Start-up stand-in: the blocking view of the
// self-update fills the placeholder.)
class ForceUpdateGate : public QWidget {
    Q_OBJECT
public:
    explicit ForceUpdateGate(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool isBlocking() const;

private:
    void follow();

    QStackedLayout *m_stack = nullptr;
    QWidget *m_child = nullptr;
    QWidget *m_blockingView = nullptr;
};

} // namespace solmek
