#pragma once

#include <QVariantMap>
#include <QWidget>

namespace solmek {

class OnboardingQACard;
class PageTopBar;

// A developer's bench for the interview of any step and substep: the card on its own under a
// plain top bar, with the ids it asks for and what the first turn costs.
class OnboardingQATestPage : public QWidget {
    Q_OBJECT
public:
    OnboardingQATestPage(const QString &stepId, const QString &substepId, QWidget *parent = nullptr);

    QString stepId() const { return m_stepId; }
    QString substepId() const { return m_substepId; }
    // What the route built the page from.
    QVariantMap arguments() const;
    OnboardingQACard *card() const { return m_card; }
    PageTopBar *topBar() const { return m_topBar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_stepId;
    QString m_substepId;
    PageTopBar *m_topBar = nullptr;
    OnboardingQACard *m_card = nullptr;
};

} // namespace solmek
