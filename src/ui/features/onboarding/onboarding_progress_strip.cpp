/*
 * Shows a greeting, an optional hook line and a setup bar, fed either by the host or by one read
 * of the walker state. Both constructors first build the widgets, and every set of numbers then
 * passes through display(), which stores them and updates the count, the bar and the visibility
 * together. Two flags steer this: m_ready lets the body show, and m_hostGiven makes a read that
 * finishes later drop its result. The greeting is refreshed apart from the numbers, since it
 * depends on the signed-in user.
 */
#include "features/onboarding/onboarding_progress_strip.h"

#include "app/service_locator.h"
#include "features/onboarding/onboarding_strips_style.h"
#include "features/onboarding/setup_progress_bar.h"
#include "kit/elegant_surface_label.h"
#include "services/auth/auth_service.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

using Style = OnboardingStripsStyle;

namespace {
QColor secondary(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor primary(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor indigoText(const QWidget *w) { return AppTheme::toneText(Style::indigo(), w); }
} // namespace

OnboardingProgressStrip::OnboardingProgressStrip(int completed, int total, QWidget *parent) : QWidget(parent)
{
    // The widgets must exist first, because setProgress() goes straight on to write into the
    // labels and the bar.
    build();
    setProgress(completed, total);
}

OnboardingProgressStrip::OnboardingProgressStrip(std::optional<OnboardingWalkerApi> api, QWidget *parent)
    : QWidget(parent)
{
    build();
    // m_ready is still false here, so this fills in the texts but keeps the body hidden until the
    // read returns.
    display(0, 0);
    runDetached(fetchProgress(api ? *api : OnboardingWalkerApi(this)), this, QStringLiteral("OnboardingProgressStrip"));
}

void OnboardingProgressStrip::build()
{
    setObjectName(QStringLiteral("onboardingProgressStrip"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Everything drawn sits in this inner widget. Hiding it blanks the strip while the strip
    // itself stays shown and keeps getting its show events.
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(Style::stripPadH, Style::stripPadV, Style::stripPadH, Style::stripPadV);
    layout->setSpacing(AppTheme::space4);

    m_greeting = new ElegantSurfaceLabel(QString(), Style::greeting(), primary, m_body);
    m_greeting->setObjectName(QStringLiteral("progressStripGreeting"));
    m_greeting->setTextFormat(Qt::PlainText);
    m_greeting->setAlignment(Qt::AlignCenter);
    m_greeting->setWordWrap(true);
    layout->addWidget(m_greeting);

    m_hook = new ElegantSurfaceLabel(QString(), Style::hook(), secondary, m_body);
    m_hook->setObjectName(QStringLiteral("progressStripHook"));
    m_hook->setTextFormat(Qt::PlainText);
    m_hook->setAlignment(Qt::AlignCenter);
    m_hook->setWordWrap(true);
    QFont italic = m_hook->font();
    italic.setItalic(true);
    m_hook->setFont(italic);
    m_hook->hide();
    layout->addWidget(m_hook);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, AppTheme::space4, 0, 0);
    auto *caption =
        new ElegantSurfaceLabel(QStringLiteral("Setup progress"), Style::progressLabel(), secondary, m_body);
    caption->setObjectName(QStringLiteral("progressStripCaption"));
    row->addWidget(caption);
    row->addStretch(1);
    m_count = new ElegantSurfaceLabel(QString(), Style::progressCount(), indigoText, m_body);
    m_count->setObjectName(QStringLiteral("progressStripCount"));
    m_count->setTextFormat(Qt::PlainText);
    row->addWidget(m_count);
    layout->addLayout(row);

    m_bar = new SetupProgressBar(QStringLiteral("Setup progress"), Style::barHeight, m_body);
    layout->addWidget(m_bar);
    refreshGreeting();
}

void OnboardingProgressStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The name may have arrived since the strip was made.
    refreshGreeting();
}

QString OnboardingProgressStrip::greetingFor(const std::optional<QString> &name)
{
    // A missing name and a blank one both end as an empty string and get the nameless greeting; "
    // Ana " gives "Hi, Ana. Let's get you set up quickly."
    const QString trimmed = name ? name->trimmed() : QString();
    if (trimmed.isEmpty())
        return QStringLiteral("Let's get you set up quickly.");
    return QStringLiteral("Hi, ") + trimmed + QStringLiteral(". Let's get ") + QStringLiteral("you") +
           QStringLiteral(" set up quickly.");
}

void OnboardingProgressStrip::refreshGreeting()
{
    const std::optional<User> &user = ServiceLocator::instance().authService().currentUser();
    m_greeting->setText(greetingFor(user ? user->name : std::nullopt));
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
    m_hook->show();
}

QCoro::Task<void> OnboardingProgressStrip::fetchProgress(OnboardingWalkerApi api)
{
    // The strip can be destroyed while the read is pending, so after the co_await members are
    // reached only through this guarded pointer. The client is taken by value so that it lives in
    // the coroutine across the wait.
    QPointer<OnboardingProgressStrip> self(this);
    WalkerProgress progress;
    bool failed = false;
    try {
        auto read = api.getState();
        const WalkerState state = co_await std::move(read);
        progress = state.progress;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingProgressStrip] progress read failed: ") +
                                  QString::fromUtf8(e.what());
        failed = true;
    }
    // Numbers the host handed over during the read are newer, so the result is dropped, be it a
    // success or a failure.
    if (!self || self->m_hostGiven)
        co_return;
    self->m_ready = true;
    // A failed read leaves 0 of 0: nothing shows, nothing is retried.
    if (failed)
        self->display(0, 0);
    else
        self->display(progress.completed, progress.total);
}

QString OnboardingProgressStrip::countText(int completed, int total)
{
    return QString::number(completed) + QStringLiteral(" of ") + QString::number(total);
}

void OnboardingProgressStrip::setProgress(int completed, int total)
{
    // Both flags go up before display(), which asks hasContent() and would otherwise keep the body
    // hidden.
    m_hostGiven = true;
    m_ready = true;
    display(completed, total);
}

qreal OnboardingProgressStrip::fraction() const
{
    // 3 of 4 gives 0.75 and 5 of 4 is held at 1.0. A total of 0 gives 0.0 without dividing.
    return m_total > 0 ? std::clamp(qreal(m_completed) / m_total, 0.0, 1.0) : 0.0;
}

void OnboardingProgressStrip::display(int completed, int total)
{
    m_completed = completed;
    m_total = total;
    m_count->setText(countText(completed, total));
    m_bar->setAccessibleDescription(m_count->text());
    // Relies on m_total being stored above, as do hasContent() and fraction(), which read the
    // members and not the arguments.
    m_body->setVisible(hasContent());
    m_bar->setTarget(fraction());
    refreshGreeting();
    updateGeometry();
}

} // namespace solmek
