#include "features/onboarding/onboarding_progress_strip.h"

#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kPadH = 16;
constexpr int kPadV = 8;
constexpr int kBar = 3;
} // namespace

OnboardingProgressStrip::OnboardingProgressStrip(int completed, int total, QWidget *parent) : QWidget(parent)
{
    build();
    setProgress(completed, total);
}

OnboardingProgressStrip::OnboardingProgressStrip(std::optional<OnboardingWalkerApi> api, QWidget *parent)
    : QWidget(parent)
{
    build();
    display(0, 0);
    runDetached(fetchProgress(api ? *api : OnboardingWalkerApi(this)), this, QStringLiteral("OnboardingProgressStrip"));
}

void OnboardingProgressStrip::build()
{
    setObjectName(QStringLiteral("onboardingProgressStrip"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadH, kPadV, kPadH, kPadV + kBar);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(AppTheme::labelSmall().font());
    layout->addWidget(m_label);
    m_hook = new QLabel(this);
    m_hook->setObjectName(QStringLiteral("progressStripHook"));
    m_hook->setTextFormat(Qt::PlainText);
    m_hook->setWordWrap(true);
    QFont italic = AppTheme::labelSmall().font();
    italic.setItalic(true);
    m_hook->setFont(italic);
    m_hook->hide();
    layout->addWidget(m_hook);
}

void OnboardingProgressStrip::setHookText(const std::optional<QString> &text)
{
    const QString trimmed = text ? text->trimmed() : QString();
    if (trimmed.isEmpty()) {
        m_hook->hide();
        m_hook->clear();
        return;
    }
    m_hook->setText(QStringLiteral("And btw, ") + trimmed);
    m_hook->setAccessibleName(m_hook->text());
    m_hook->show();
}

QCoro::Task<void> OnboardingProgressStrip::fetchProgress(OnboardingWalkerApi api)
{
    QPointer<OnboardingProgressStrip> self(this);
    WalkerProgress progress;
    try {
        auto read = api.getState();
        const WalkerState state = co_await std::move(read);
        progress = state.progress;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingProgressStrip] progress read failed: ") +
                                  QString::fromUtf8(e.what());
        co_return;
    }
    if (!self || self->m_hostGiven)
        co_return;
    self->m_ready = true;
    self->display(progress.completed, progress.total);
}

QString OnboardingProgressStrip::textFor(int completed, int total)
{
    return QStringLiteral("Setup progress: %1 of %2 steps")
        .arg(qBound(0, completed, qMax(total, 0)))
        .arg(qMax(total, 0));
}

void OnboardingProgressStrip::setProgress(int completed, int total)
{
    m_hostGiven = true;
    m_ready = true;
    display(completed, total);
}

void OnboardingProgressStrip::display(int completed, int total)
{
    m_total = qMax(total, 0);
    m_completed = qBound(0, completed, m_total);
    m_label->setText(textFor(m_completed, m_total));
    setAccessibleName(m_label->text());
    update();
}

void OnboardingProgressStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect track(kPadH, height() - kPadV - kBar, width() - 2 * kPadH, kBar);
    p.fillRect(track, AppTheme::bdrNeutral(this));
    if (m_total > 0) {
        QRect done = track;
        done.setWidth(track.width() * m_completed / m_total);
        p.fillRect(done, AppTheme::accent());
    }
}

} // namespace solmek
