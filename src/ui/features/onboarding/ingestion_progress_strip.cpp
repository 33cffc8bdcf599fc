#include "features/onboarding/ingestion_progress_strip.h"

#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {
constexpr int kPadH = 12;
constexpr int kPadV = 8;
constexpr qreal kRadius = 8;
const QString kTag = QStringLiteral("IngestionProgressStrip");

QString stateWords(const QString &state)
{
    if (state == QLatin1String("not_started"))
        return QStringLiteral("Not started");
    if (state == QLatin1String("queued"))
        return QStringLiteral("Queued");
    if (state == QLatin1String("learning"))
        return QStringLiteral("Learning");
    if (state == QLatin1String("done"))
        return QStringLiteral("Done");
    return state; // a word this client does not know, as the server sent it
}
} // namespace

IngestionProgressStrip::IngestionProgressStrip(const QString &message, QWidget *parent) : QWidget(parent)
{
    build(message);
}

IngestionProgressStrip::IngestionProgressStrip(OnboardingWalkerApi api, QWidget *parent)
    : QWidget(parent), m_api(std::move(api))
{
    build(QStringLiteral("What I am learning"));
    want(false);
    m_poll = new QTimer(this);
    m_poll->setSingleShot(true);
    m_poll->setInterval(pollMs);
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (!hostShown()) {
            m_readWhenShown = true;
            return;
        }
        runDetached(read(), this, kTag);
    });
    m_hide = new QTimer(this);
    m_hide->setSingleShot(true);
    m_hide->setInterval(settledHideMs);
    connect(m_hide, &QTimer::timeout, this, [this] { want(false); });
    watchHost();
    QMetaObject::invokeMethod(
        this, [this] { runDetached(read(), this, kTag); }, Qt::QueuedConnection);
}

void IngestionProgressStrip::want(bool shown)
{
    m_wanted = shown;
    setVisible(shown);
    Q_EMIT wantsShownChanged();
}

bool IngestionProgressStrip::isPolling() const { return m_poll && m_poll->isActive(); }

bool IngestionProgressStrip::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && m_api)
        watchHost();
    return QWidget::event(event);
}

void IngestionProgressStrip::watchHost()
{
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = parentWidget();
    if (m_host)
        m_host->installEventFilter(this);
}

bool IngestionProgressStrip::hostShown() const { return !m_host || m_host->isVisible(); }

bool IngestionProgressStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && m_poll) {
        if (event->type() == QEvent::Hide && m_poll->isActive()) {
            // Nobody sees it: no reads until the page is back.
            m_poll->stop();
            m_readWhenShown = true;
        } else if (event->type() == QEvent::Show && m_readWhenShown) {
            m_readWhenShown = false;
            runDetached(read(), this, kTag);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString IngestionProgressStrip::messageFor(const QList<IngestionConnectorStatus> &connectors)
{
    const qsizetype done = std::count_if(connectors.begin(), connectors.end(),
                                         [](const IngestionConnectorStatus &c) { return !c.isActive(); });
    if (done == connectors.size())
        return QStringLiteral("Finished learning from your connected accounts");
    return QStringLiteral("Learning from your connected accounts: ") + QString::number(done) + QStringLiteral(" of ") +
           QString::number(connectors.size()) + QStringLiteral(" done");
}

QString IngestionProgressStrip::rowText(const IngestionConnectorStatus &connector)
{
    QString text = connector.label.trimmed().isEmpty() ? connector.connector : connector.label.trimmed();
    text += QStringLiteral(": ") + stateWords(connector.state);
    if (connector.count)
        text += QStringLiteral(", ") + QString::number(*connector.count) + QStringLiteral(" read");
    return text;
}

QStringList IngestionProgressStrip::rowTexts() const
{
    QStringList out;
    if (!m_rows)
        return out;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (auto *row = qobject_cast<QLabel *>(m_rows->itemAt(i)->widget()))
            out << row->text();
    }
    return out;
}

void IngestionProgressStrip::showRows(const QList<IngestionConnectorStatus> &connectors)
{
    // Rows change in place; one more or fewer connector adds or drops a label.
    while (m_rows->count() > connectors.size()) {
        QLayoutItem *item = m_rows->takeAt(m_rows->count() - 1);
        delete item->widget();
        delete item;
    }
    while (m_rows->count() < connectors.size()) {
        auto *row = new QLabel(this);
        row->setTextFormat(Qt::PlainText);
        row->setFont(AppTheme::labelSmall().font());
        m_rows->addWidget(row);
    }
    for (qsizetype i = 0; i < connectors.size(); ++i) {
        auto *row = static_cast<QLabel *>(m_rows->itemAt(int(i))->widget());
        const QString text = rowText(connectors.at(i));
        row->setText(text);
        row->setAccessibleName(text);
    }
}

QCoro::Task<void> IngestionProgressStrip::read()
{
    QPointer<IngestionProgressStrip> self(this);
    auto status = m_api->getIngestionStatus();
    const QList<IngestionConnectorStatus> connectors = co_await std::move(status);
    if (!self)
        co_return;
    m_active = std::any_of(connectors.begin(), connectors.end(),
                           [](const IngestionConnectorStatus &c) { return c.isActive(); });
    if (connectors.isEmpty()) {
        want(false);
        co_return;
    }
    showRows(connectors);
    setAccessibleName(messageFor(connectors));
    want(true);
    if (!m_active)
        m_hide->start();
    else if (hostShown())
        m_poll->start();
    else
        m_readWhenShown = true;
}

void IngestionProgressStrip::build(const QString &message)
{
    setObjectName(QStringLiteral("ingestionProgressStrip"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadH, kPadV, kPadH, kPadV);
    layout->setSpacing(AppTheme::space4);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setFont(AppTheme::labelSmallStrong().font());
    layout->addWidget(m_label);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(AppTheme::space2);
    layout->addLayout(m_rows);
    setMessage(message);
}

void IngestionProgressStrip::setMessage(const QString &message)
{
    m_label->setText(message);
    m_label->setAccessibleName(message);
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
