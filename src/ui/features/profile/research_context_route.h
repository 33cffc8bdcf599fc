#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace solmek {

class ResearchContextPage;

// "/profile/research-context": reads the profile (uncached), then shows "About You" with its
// research context.
class ResearchContextRoute : public QWidget {
    Q_OBJECT
public:
    explicit ResearchContextRoute(QWidget *parent = nullptr);

    // The editor once the text is known, else null.
    ResearchContextPage *currentPage() const;

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> load();

    QStackedLayout *m_stack = nullptr;
    QPointer<ResearchContextPage> m_page;
};

} // namespace solmek
