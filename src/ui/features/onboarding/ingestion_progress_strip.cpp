#include "features/onboarding/ingestion_progress_strip.h"

#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {
constexpr int kPadH = 12;
constexpr int kPadV = 8;
constexpr qreal kRadius = 8;
} // namespace

IngestionProgressStrip::IngestionProgressStrip(const QString &message, QWidget *parent) : QWidget(parent)
{
    build(message);
}

IngestionProgressStrip::IngestionProgressStrip(OnboardingWalkerApi api, QWidget *parent)
    : QWidget(parent), m_api(std::move(api))
{
    build({});
    want(false);
    m_poll = new QTimer(this);
    m_poll->setSingleShot(true);
    m_poll->setInterval(pollMs);
    connect(m_poll, &QTimer::timeout, this,
            [this] { runDetached(read(), this, QStringLiteral("IngestionProgressStrip")); });
    m_hide = new QTimer(this);
    m_hide->setSingleShot(true);
    m_hide->setInterval(settledHideMs);
    connect(m_hide, &QTimer::timeout, this, [this] { want(false); });
    QMetaObject::invokeMethod(
        this, [this] { runDetached(read(), this, QStringLiteral("IngestionProgressStrip")); }, Qt::QueuedConnection);
}

void IngestionProgressStrip::want(bool shown)
{
    m_wanted = shown;
    setVisible(shown);
    Q_EMIT wantsShownChanged();
}

bool IngestionProgressStrip::isPolling() const { return m_poll && m_poll->isActive(); }

QString IngestionProgressStrip::messageFor(const QList<IngestionConnectorStatus> &connectors)
{
    qsizetype settled = 0;
    for (const IngestionConnectorStatus &c : connectors)
        settled += c.isSettled() ? 1 : 0;
    if (settled == connectors.size())
        return QStringLiteral("Finished learning from your connected accounts");
    return QStringLiteral("Learning from your connected accounts: ") + QString::number(settled) +
           QStringLiteral(" of ") + QString::number(connectors.size()) + QStringLiteral(" done");
}

QCoro::Task<void> IngestionProgressStrip::read()
{
    QPointer<IngestionProgressStrip> self(this);
    auto status = m_api->getIngestionStatus();
    const QList<IngestionConnectorStatus> connectors = co_await std::move(status);
    if (!self)
        co_return;
    if (connectors.isEmpty()) {
        want(false);
        co_return;
    }
    setMessage(messageFor(connectors));
    want(true);
    const bool settled = std::all_of(connectors.begin(), connectors.end(),
                                     [](const IngestionConnectorStatus &c) { return c.isSettled(); });
    if (settled)
        m_hide->start();
    else
        m_poll->start();
}

void IngestionProgressStrip::build(const QString &message)
{
    setObjectName(QStringLiteral("ingestionProgressStrip"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadH, kPadV, kPadH, kPadV);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setFont(AppTheme::labelSmall().font());
    layout->addWidget(m_label);
    setMessage(message);
}

void IngestionProgressStrip::setMessage(const QString &message)
{
    m_label->setText(message);
    setAccessibleName(message);
}

void IngestionProgressStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(AppTheme::bdrNeutral(this));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace solmek
