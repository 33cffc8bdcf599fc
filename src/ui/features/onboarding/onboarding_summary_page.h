#pragma once

#include "kit/elegant_button_primary.h"
#include "models/onboarding/onboarding_summary.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace solmek {

class PollClock;

enum class SummaryBadgeTone { success, warning, error, neutral };

// A small rounded label of the summary's success card, filled and inked by its tone.
class SummaryStatBadge : public QLabel {
    Q_OBJECT
public:
    SummaryStatBadge(QString label, SummaryBadgeTone tone, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    SummaryBadgeTone tone() const { return m_tone; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    SummaryBadgeTone m_tone;
};

// What the older step-card onboarding set up: a success card with its badges, one row per
// step, the user's supporter card (a QR code and the link to share) and the way on to the home
// route. When the first reply has no supporter card, the page asks once more 4 s later.
class OnboardingSummaryPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingSummaryPage(QWidget *parent = nullptr);
    ~OnboardingSummaryPage() override;

    // Tests move time themselves; the system clock otherwise. Set before the page is shown.
    void setClock(PollClock &clock);

    bool isLoading() const { return m_loading; }
    std::optional<QString> error() const { return m_error; }
    const std::optional<OnboardingSummary> &summary() const { return m_summary; }
    QList<SummaryStatBadge *> badges() const;
    PrimaryButton *continueButton() const { return m_continue; }

    // The success rate in percent: completed and skipped of all, 0 without steps.
    static double successRate(const OnboardingSummary &summary);
    static int roundedRate(double rate);
    static SummaryBadgeTone rateTone(double rate);
    // The QR picture of a supporter card's value: the Base64 after the last comma (or the
    // whole value), decoded within size limits; none when it is no picture.
    static std::optional<QImage> decodeQr(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> fetchSummary(bool isRetry);
    QCoro::Task<void> navigateToHome();
    void rebuild();
    void buildContent();
    void buildErrorState();
    QWidget *buildSuccessCard();
    void buildStepsList();
    void buildSupporterCard(const SupporterCardSummary &card);
    void copyLink(const QString &link);

    PollClock *m_clock = nullptr;
    std::optional<OnboardingSummary> m_summary;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::unique_ptr<QObject> m_refetch; // the one delayed second fetch
    QVBoxLayout *m_column = nullptr;
    QPointer<PrimaryButton> m_continue;
};

} // namespace solmek
