#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace solmek::strategize_bodies {

// The loading body of a goal: a short bar over a tall one, pulsing while shown.
class PulsingBars : public QWidget {
    Q_OBJECT
public:
    explicit PulsingBars(QWidget *parent = nullptr);
    qreal opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_pulse = nullptr;
    qreal m_opacity = 0.6;
};

// A large green check, "Locked in" and the goal's name.
QWidget *ratifiedBody(const QString &goalName);
// "Skipped. Tap the dot above to plan this goal." with "Plan this goal".
QWidget *skippedBody(std::function<void()> onPlan);
// The strategist is away: "Use a quick draft instead".
QWidget *fallbackAvailableBody(std::function<void()> onUseDraft);
// A starting draft exists: "Skip this goal for now".
QWidget *fallbackDoneBody(std::function<void()> onSkip);
// The message in the error colour (a general one without), and "Retry".
QWidget *errorBody(const std::optional<QString> &message, std::function<void()> onRetry);

} // namespace solmek::strategize_bodies
