/*
 * Shows one row for each connector and keeps the rows current by reading, waiting and reading
 * again until no connector is active. An answer travels from poll() to apply(), which replaces the
 * status list, rebuilds the rows, sets the shimmer, arms the next timer and ends in publish(),
 * where visibility is set and the host is told. Timers and shimmer depend on the parent widget
 * being shown, which an event filter on that parent reports. The dismissed and faded flags take
 * the strip away and are not reset here. build() has to come first, because the later steps use
 * its widgets and animations.
 */
#include "features/onboarding/ingestion_progress_strip.h"

#include "features/onboarding/onboarding_strips_style.h"
#include "kit/asset_icon.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_divider.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/svg_asset.h"
#include "platform/poll_clock.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace solmek {

using Style = OnboardingStripsStyle;

// The card under the rows: the standard card, and on the wide dock the sweeping band.
class IngestionCard : public QWidget {
public:
    // The card paints a rounded shape itself, so the area outside its corners must let the page
    // show through.
    explicit IngestionCard(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }
    // The band's place in its sweep, 0..1; none draws no band.
    void setBand(std::optional<qreal> value)
    {
        m_band = value;
        update();
    }
    std::optional<qreal> band() const { return m_band; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const BoxDecoration deco =
            AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, Style::cardRadius, ShadowList{});
        // Half a pixel in on each side, so a one-pixel outline centred on this edge stays inside
        // the widget and on whole pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        AppTheme::paintDecoration(p, box, deco);
        if (!m_band)
            return;
        // The band is filled as a plain rectangle; without this clip it would show in the corners
        // outside the rounded card.
        QPainterPath clip;
        clip.addRoundedRect(box, Style::cardRadius, Style::cardRadius);
        p.setClipPath(clip);
        const qreal v = *m_band;
        QLinearGradient sweep(box.topLeft(), box.topRight());
        // A gradient accepts stops from 0 to 1 only, hence the clamps. At v = 0 the left edge and
        // the middle both land on 0 and the later call replaces the earlier, so the band starts at
        // its brightest stop; at v = 1 the right edge replaces the middle in the same way.
        sweep.setColorAt(std::clamp(v - Style::shimmerSpread, 0.0, 1.0), Style::shimmerEdge());
        sweep.setColorAt(std::clamp(v, 0.0, 1.0), Style::shimmerMiddle());
        sweep.setColorAt(std::clamp(v + Style::shimmerSpread, 0.0, 1.0), Style::shimmerEdge());
        p.fillRect(box, sweep);
    }

private:
    std::optional<qreal> m_band;
};

namespace {

const QString kTag = QStringLiteral("IngestionProgressStrip");

PollClock &clockOf(PollClock *clock) { return clock ? *clock : PollClock::system(); }

// Any state that is neither queued, learning nor done, including one this code does not know,
// reads as "not learning".
QString stateWords(const IngestionConnectorStatus &c)
{
    if (c.state == QLatin1String("queued"))
        return QStringLiteral("queued");
    if (c.state == QLatin1String("learning"))
        return QStringLiteral("learning");
    if (c.isDone())
        return QStringLiteral("done");
    return QStringLiteral("not learning");
}

QString shownName(const IngestionConnectorStatus &c) { return c.label.isEmpty() ? c.connector : c.label; }

// The trailing mark: a spinner while active, a check once done, an empty slot otherwise.
class StateAffordance : public QWidget {
public:
    StateAffordance(const IngestionConnectorStatus &c, int size, QWidget *parent) : QWidget(parent)
    {
        // The size is fixed even when no mark is added, so the name beside it has the same width
        // in every state.
        setFixedSize(size, size);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (c.isActive()) {
            auto *spinner = new CircularLoader(this);
            spinner->setFixedSize(size, size);
            spinner->setStrokeWidth(1.5);
            spinner->setObjectName(QStringLiteral("ingestionSpinner"));
            layout->addWidget(spinner);
        } else if (c.isDone()) {
            auto *check = new PaintedGlyph(Glyph::check, size, Style::learningAccent(), this);
            check->setObjectName(QStringLiteral("ingestionCheck"));
            DecorativeGlyph::mark(check);
            layout->addWidget(check);
        }
    }
};

QWidget *providerIcon(const QString &key, int size, QWidget *parent)
{
    const std::optional<QString> asset = providerIconAsset(key);
    // A known key is not enough: the asset must also resolve to a file. Otherwise the row falls
    // back to the plug glyph rather than an empty space.
    if (asset && !SvgAsset::resolve(*asset).isEmpty()) {
        auto *icon = new AssetIcon(*asset, size, &AppTheme::txtSecondary, parent);
        DecorativeGlyph::mark(icon);
        return icon;
    }
    auto *generic = new PaintedGlyph(Glyph::plug, size, &AppTheme::txtSecondary, parent);
    DecorativeGlyph::mark(generic);
    return generic;
}

// One connector: its icon, its name in the colour of its state and the state mark. The desktop
// row is the smaller one, its name on one line.
class ConnectorRow : public QWidget {
public:
    ConnectorRow(const IngestionConnectorStatus &c, bool desktop, QWidget *parent) : QWidget(parent)
    {
        setObjectName(desktop ? QStringLiteral("desktopConnectorRow") : QStringLiteral("connectorRow"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Style::rowGap);
        row->addWidget(providerIcon(c.connector, desktop ? Style::iconWide : Style::iconNarrow, this), 0,
                       Qt::AlignVCenter);
        // Active rows stand out most. A done row is one step quieter on the narrow card, while on
        // the dock it stays in the tertiary colour, the same as a row that is not learning.
        ElidedText::ColorToken colour = &AppTheme::txtTertiary;
        if (c.isActive())
            colour = &AppTheme::txtPrimary;
        else if (c.isDone() && !desktop)
            colour = &AppTheme::txtSecondary;
        m_text = new ElidedText(shownName(c), desktop ? Style::rowWide() : Style::rowNarrow(), colour, desktop ? 1 : 0,
                                this);
        // The visible text is just the name; the state is shown by colour and mark, so it has to
        // be added in words here. rowTexts() reads this same string back.
        m_text->setAccessibleName(IngestionProgressStrip::rowText(c));
        row->addWidget(m_text, 1, Qt::AlignVCenter);
        row->addWidget(new StateAffordance(c, desktop ? Style::markWide : Style::markNarrow, this), 0,
                       Qt::AlignVCenter);
    }
    QString spoken() const { return m_text->accessibleName(); }

private:
    ElidedText *m_text = nullptr;
};

class DesktopConnectorRow : public ConnectorRow {
public:
    DesktopConnectorRow(const IngestionConnectorStatus &c, QWidget *parent) : ConnectorRow(c, true, parent) {}
};

} // namespace

IngestionProgressStrip::IngestionProgressStrip(OnboardingWalkerApi api, QWidget *parent)
    : QWidget(parent), m_api(std::move(api))
{
    build();
    watchHost();
    // Once the strip sits where it will live, so a page built hidden reads when it shows.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hostShown())
                startReading();
            else
                m_pollWhenShown = true;
        },
        Qt::QueuedConnection);
}

IngestionProgressStrip::IngestionProgressStrip(QList<IngestionConnectorStatus> statuses, QWidget *parent)
    : QWidget(parent)
{
    // No client is stored, so poll() would return at once. The settle wait is armed from apply(),
    // which is not reached on this path, so these rows do not fade away by themselves.
    build();
    m_statuses = std::move(statuses);
    watchHost();
    rebuildRows();
    publish();
}

IngestionProgressStrip::~IngestionProgressStrip()
{
    // The pointer clears itself when the host is destroyed, so a host that went first is not
    // touched.
    if (m_host)
        m_host->removeEventFilter(this);
}

void IngestionProgressStrip::build()
{
    setObjectName(QStringLiteral("ingestionProgressStrip"));
    setAccessibleName(QStringLiteral("What I am learning"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    m_heading = new QLabel(QStringLiteral("What I am learning"), this);
    m_heading->setObjectName(QStringLiteral("ingestionHeading"));
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setFont(Style::heading().font());
    column->addWidget(m_heading);
    m_card = new IngestionCard(this);
    m_card->setObjectName(QStringLiteral("ingestionCard"));
    auto *inside = new QVBoxLayout(m_card);
    inside->setContentsMargins(Style::cardPadH, Style::cardPadV, Style::cardPadH, Style::cardPadV);
    inside->setSpacing(AppTheme::space8);
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(AppTheme::space8);
    inside->addLayout(m_rows);
    auto *closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 0, 0, 0);
    closeRow->addStretch(1);
    auto *close = new GlyphButton(Glyph::x, QStringLiteral("Close"), m_card);
    close->setObjectName(QStringLiteral("ingestionClose"));
    close->setColorToken(&AppTheme::txtTertiary);
    close->setGlyphSize(Style::markWide);
    close->setTapRadius(Style::markWide);
    // True records a dismissal by the user; the end of the fade calls the same method with false.
    connect(close, &QAbstractButton::clicked, this, [this] { setGone(true); });
    m_close = close;
    closeRow->addWidget(close);
    inside->addLayout(closeRow);
    column->addWidget(m_card);

    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(fadeMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    // The reverse of an ease-out: it lets go slowly, then quickly.
    m_fade->setEasingCurve(QEasingCurve::InQuad);
    // The effect exists just for the time of the fade, so the cast may give null. Half way, at 300
    // of 600 ms, the quadratic curve has reached 0.25 and the opacity is 0.75.
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect()))
            effect->setOpacity(v.toReal());
    });
    connect(m_fade, &QVariantAnimation::finished, this, [this] { setGone(false); });

    m_shimmer = new QVariantAnimation(this);
    m_shimmer->setDuration(shimmerMs);
    m_shimmer->setStartValue(0.0);
    m_shimmer->setEndValue(1.0);
    // Loops without end; syncShimmer() is what stops it.
    m_shimmer->setLoopCount(-1);
    connect(m_shimmer, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_card->setBand(v.toReal()); });

    // The width class must be known before syncLayout(), which picks margins, heading and row type
    // from it.
    m_wide = WidgetContext::isWindowExpanded(this);
    syncLayout();
    publish();
}

void IngestionProgressStrip::setClock(PollClock &clock) { m_clock = &clock; }

bool IngestionProgressStrip::isShimmering() const { return m_shimmer->state() == QAbstractAnimation::Running; }

bool IngestionProgressStrip::isFading() const { return m_fade->state() == QAbstractAnimation::Running; }

bool IngestionProgressStrip::wantsShown() const { return !m_statuses.isEmpty() && !m_dismissed && !m_faded; }

// Asks whether the button would show if the strip did, so the answer does not depend on the page
// being visible.
QAbstractButton *IngestionProgressStrip::closeButton() const { return m_close->isVisibleTo(this) ? m_close : nullptr; }

// An empty list does not count as settled. apply() relies on this: an empty answer ends the reads
// without starting the settle wait.
bool IngestionProgressStrip::allSettled(const QList<IngestionConnectorStatus> &connectors)
{
    return !connectors.isEmpty() && std::none_of(connectors.begin(), connectors.end(),
                                                 [](const IngestionConnectorStatus &c) { return c.isActive(); });
}

QString IngestionProgressStrip::messageFor(const QList<IngestionConnectorStatus> &connectors)
{
    // Counts whatever is no longer active, not just what succeeded. With one queued, one learning
    // and one done connector the text says "1 of 3 done". An empty list would give the finished
    // sentence, so publish() does not ask for one.
    const qsizetype done = std::count_if(connectors.begin(), connectors.end(),
                                         [](const IngestionConnectorStatus &c) { return !c.isActive(); });
    if (done == connectors.size())
        return QStringLiteral("Finished learning from your connected accounts");
    return QStringLiteral("Learning from your connected accounts: ") + QString::number(done) + QStringLiteral(" of ") +
           QString::number(connectors.size()) + QStringLiteral(" done");
}

QString IngestionProgressStrip::rowText(const IngestionConnectorStatus &connector)
{
    return shownName(connector) + QStringLiteral(", ") + stateWords(connector);
}

QStringList IngestionProgressStrip::rowTexts() const
{
    QStringList out;
    // The narrow layout also holds dividers between the rows; the cast skips them and accepts both
    // kinds of row.
    for (int i = 0; i < m_rows->count(); ++i) {
        if (auto *row = dynamic_cast<ConnectorRow *>(m_rows->itemAt(i)->widget()))
            out << row->spoken();
    }
    return out;
}

void IngestionProgressStrip::startReading() { runDetached(poll(), this, kTag); }

QCoro::Task<void> IngestionProgressStrip::poll()
{
    // m_api is empty for a strip built from fixed rows. The reading flag keeps a second read from
    // starting while one waits for its answer.
    if (!m_api || m_reading)
        co_return;
    QPointer<IngestionProgressStrip> self(this);
    m_reading = true;
    // Its own requests, so none outlives the strip.
    OnboardingWalkerApi api(this);
    auto status = api.getIngestionStatus();
    QList<IngestionConnectorStatus> connectors = co_await std::move(status);
    // The strip may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    m_reading = false;
    apply(std::move(connectors));
}

void IngestionProgressStrip::apply(QList<IngestionConnectorStatus> statuses)
{
    m_statuses = std::move(statuses);
    rebuildRows();
    syncShimmer();
    // The latch is set before arming, so a later settled answer cannot start the 10 s wait again.
    if (allSettled(m_statuses) && !m_settled) {
        m_settled = true;
        armSettle();
    }
    if (!allSettled(m_statuses) && !m_statuses.isEmpty()) {
        armPoll();
    } else {
        // Nothing learns any more, or there is nothing: the reads are over for good.
        m_pollTimer.reset();
        m_pollWhenShown = false;
    }
    publish();
}

void IngestionProgressStrip::armPoll()
{
    m_pollTimer.reset();
    // The page can be hidden while a read is under way. Its answer is still applied, but the next
    // read is noted for the page's return instead of being timed.
    if (!hostShown()) {
        m_pollWhenShown = true;
        return;
    }
    m_pollTimer = clockOf(m_clock).every(pollMs, this, [this] {
        // One read per wait: the next wait starts when this read has its answer.
        const std::unique_ptr<QObject> fired = std::move(m_pollTimer);
        runDetached(poll(), this, kTag);
    });
}

void IngestionProgressStrip::armSettle()
{
    m_settleTimer.reset();
    if (!hostShown()) {
        m_settleWhenShown = true;
        return;
    }
    m_settleTimer = clockOf(m_clock).every(settledHideMs, this, [this] {
        const std::unique_ptr<QObject> fired = std::move(m_settleTimer);
        if (!wantsShown())
            return;
        // The effect has to be in place before the animation starts, because the value handler
        // looks it up on the widget.
        setGraphicsEffect(new QGraphicsOpacityEffect(this));
        m_fade->start();
    });
}

void IngestionProgressStrip::setGone(bool dismissed)
{
    if (dismissed)
        m_dismissed = true;
    else
        m_faded = true;
    // The flag is set first, so the shimmer and publish() below already see the strip as gone.
    // Stopping a fade part way does not emit finished, so closing during the fade does not come
    // back here.
    m_fade->stop();
    m_settleTimer.reset();
    m_settleWhenShown = false;
    // Passing null deletes the opacity effect, which would otherwise keep the strip at its last
    // opacity.
    setGraphicsEffect(nullptr);
    syncShimmer();
    publish();
}

void IngestionProgressStrip::publish()
{
    // A strip without its page yet is shown once it has one, never as a window of its own.
    if (parentWidget() || !wantsShown())
        setVisible(wantsShown());
    // An empty list keeps the earlier description, since the summary has no sensible wording for
    // no connectors.
    if (!m_statuses.isEmpty())
        setAccessibleDescription(messageFor(m_statuses));
    // Rows that came or went change its size too: the host places it again either way.
    Q_EMIT wantsShownChanged();
}

void IngestionProgressStrip::rebuildRows()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Shown at once: a child added to a shown card would show only later, so the size the host
    // reads below (the dock is placed by its size hint) would leave the new rows out.
    const auto add = [this](QWidget *row) {
        m_rows->addWidget(row);
        row->show();
    };
    for (qsizetype i = 0; i < m_statuses.size(); ++i) {
        // Three connectors give five items on the narrow card, row, divider, row, divider, row,
        // and three on the dock.
        if (i > 0 && !m_wide)
            add(new ElegantDivider(std::nullopt, m_card));
        const IngestionConnectorStatus &c = m_statuses.at(i);
        add(m_wide ? static_cast<QWidget *>(new DesktopConnectorRow(c, m_card)) : new ConnectorRow(c, false, m_card));
    }
    m_close->setVisible(m_wide && allSettled(m_statuses));
    // The dock is capped at 260 px; the narrow card gets Qt's maximum, which lifts a cap left from
    // an earlier wide layout.
    m_card->setMaximumWidth(m_wide ? dockMaxWidth : QWIDGETSIZE_MAX);
    updateGeometry();
    adjustSize();
}

void IngestionProgressStrip::syncLayout()
{
    m_heading->setVisible(!m_wide);
    // The dock keeps to the left edge; the card takes the column's width.
    layout()->setAlignment(m_card, m_wide ? Qt::AlignLeft : Qt::Alignment());
    // In the page's column it lines up with the progress strip above it.
    const int inset = m_wide ? 0 : OnboardingStripsStyle::stripPadH;
    layout()->setContentsMargins(inset, m_wide ? 0 : OnboardingStripsStyle::stripPadV, inset,
                                 m_wide ? 0 : OnboardingStripsStyle::stripPadV);
    rebuildRows();
}

void IngestionProgressStrip::syncShimmer()
{
    const bool active = std::any_of(m_statuses.begin(), m_statuses.end(),
                                    [](const IngestionConnectorStatus &c) { return c.isActive(); });
    // All four must hold, so each change to one of them has to be followed by a call to this
    // method, or the animation keeps ticking unseen or fails to start.
    const bool run = m_wide && active && wantsShown() && hostShown();
    if (run && !isShimmering()) {
        m_shimmer->start();
    } else if (!run && m_shimmer->state() != QAbstractAnimation::Stopped) {
        m_shimmer->stop();
    }
    if (!run)
        m_card->setBand(std::nullopt);
}

bool IngestionProgressStrip::event(QEvent *event)
{
    // Qt hides a widget when its parent changes. The filter moves to the new host first, then
    // publish() shows the strip again if it has rows to show.
    if (event->type() == QEvent::ParentChange) {
        watchHost();
        publish();
    }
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

void IngestionProgressStrip::checkWidth()
{
    const bool wide = WidgetContext::isWindowExpanded(this);
    // Resize events come in streams; without this return each one would delete and rebuild all
    // rows.
    if (wide == m_wide)
        return;
    m_wide = wide;
    syncLayout();
    syncShimmer();
}

// A strip without a host counts as shown, so its timers are not held back.
bool IngestionProgressStrip::hostShown() const { return !m_host || m_host->isVisible(); }

void IngestionProgressStrip::onHostHidden()
{
    // Nobody sees it: nothing ticks until the page is back.
    if (m_pollTimer) {
        // The remaining time is not kept. On return the poll reads at once, and the settle wait
        // begins again with its full 10 s.
        m_pollTimer.reset();
        m_pollWhenShown = true;
    }
    if (m_settleTimer) {
        m_settleTimer.reset();
        m_settleWhenShown = true;
    }
    // A fade cut off by hiding counts as finished, so the page does not come back with a half
    // transparent strip.
    if (isFading())
        setGone(false);
    syncShimmer();
}

void IngestionProgressStrip::onHostShown()
{
    if (m_pollWhenShown) {
        // Cleared before reading, because the work started here may set the flag again.
        m_pollWhenShown = false;
        if (m_api)
            startReading();
    }
    if (m_settleWhenShown) {
        m_settleWhenShown = false;
        armSettle();
    }
    syncShimmer();
}

bool IngestionProgressStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host) {
        switch (event->type()) {
        case QEvent::Hide: onHostHidden(); break;
        case QEvent::Show:
            checkWidth();
            onHostShown();
            break;
        case QEvent::Resize: checkWidth(); break;
        default: break;
        }
    }
    // The host's events are only observed and passed on, so the page still handles its own show,
    // hide and resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace solmek
