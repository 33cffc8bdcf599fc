/*
 * Presents an update download as a floating card over its parent: progress while it runs, a
 * restart action when it is ready, a retry when it failed. The service's progressChanged signal
 * drives redraw(), which passes progress and version to ProgressCardBody::setProgress() and from
 * there to the labels, buttons and bar. Clicks go straight to the service, and the card changes
 * when the service next signals. The bar keeps two values: the target, which it reports, and the
 * shown one, which it paints and eases towards the target.
 */
#include "shell/update_progress_card.h"

#include "kit/asset_icon.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "services/app/update_service.h"
#include "theme/app_fonts.h"
#include "theme/styles/update_prompt_style.h"
#include "utils/run_detached.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

using Style = UpdatePromptStyle;

const QString kMonogram = QStringLiteral("assets/solmek/monogram.svg");
const QString kBrandName = QStringLiteral("Solmek Ivra");

// Missing, NaN and infinite fractions become 0; the rest is limited to 0..1, so 1.2 gives 1.
// Finiteness is tested first because std::clamp lets a NaN through, and a NaN target would never
// equal itself in setFraction().
double clampedFraction(std::optional<double> fraction)
{
    if (!fraction || !std::isfinite(*fraction))
        return 0;
    return std::clamp(*fraction, 0.0, 1.0);
}

// The bar as assistive technology reads it: a progress bar whose value is the percent.
class BarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BarAccessible(DownloadProgressBar *bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    // The base class does not know of the value interface added here, so it is handed out by hand.
    // The cast matters: with two bases, the value interface lies at another address than the
    // object's first base, and a void pointer cannot correct that later.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return ProgressCardBody::percentText(bar()->fraction());
        return QAccessibleWidget::text(t);
    }
    // fraction() is the target, not the eased value, so 50 is read at once while the painted bar
    // is still moving there.
    QVariant currentValue() const override { return int(std::lround(bar()->fraction() * 100)); }
    // Left empty, so a request to set the value changes nothing.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    DownloadProgressBar *bar() const { return static_cast<DownloadProgressBar *>(widget()); }
};

// Qt asks the installed factories in turn; null for other objects leaves them to the next one.
QAccessibleInterface *barAccessibleFactory(const QString &, QObject *object)
{
    if (auto *bar = qobject_cast<DownloadProgressBar *>(object))
        return new BarAccessible(bar);
    return nullptr;
}

} // namespace

DownloadProgressBar::DownloadProgressBar(QWidget *parent) : QWidget(parent)
{
    // The static's initialiser runs once, with the first bar built, so later bars do not install
    // the factory again.
    static const bool installed = (QAccessible::installFactory(barAccessibleFactory), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("downloadProgressBar"));
    setAccessibleName(QStringLiteral("Download progress"));
    setFixedHeight(Style::barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(Style::barMs);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shown = v.toDouble();
        update();
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

bool DownloadProgressBar::isEasing() const { return m_anim->state() == QAbstractAnimation::Running; }

void DownloadProgressBar::setFraction(std::optional<double> fraction)
{
    const double target = clampedFraction(fraction);
    // A repeated fraction stops here, so it neither restarts the easing nor announces the value
    // again.
    if (target == m_target)
        return;
    m_target = target;
    // Easing starts over from what is painted now: a bar drawn at 0.3 on its way to 0.5 that is
    // given 0.8 moves on from 0.3 without a jump.
    m_anim->stop();
    if (isVisible()) {
        m_anim->setStartValue(m_shown);
        m_anim->setEndValue(target);
        m_anim->start();
    } else {
        // A bar that is not visible has no easing to show, so it takes the value at once and is
        // already right when it appears.
        m_shown = target;
        update();
    }
    // Announced at once with the target, in the same rounding as currentValue(), not at each step
    // of the easing.
    QAccessibleValueChangeEvent event(this, int(std::lround(target * 100)));
    QAccessible::updateAccessibility(&event);
}

void DownloadProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF track(rect());
    const qreal r = track.height() / 2.0;
    p.setBrush(Style::forWidget(this).barTrack);
    p.drawRoundedRect(track, r, r);
    if (m_shown <= 0)
        return;
    QRectF fill = track;
    fill.setWidth(track.width() * m_shown);
    p.setBrush(AppTheme::accentGradient(fill));
    // The horizontal radius is held to half the fill's width: a fill 2 wide and 6 tall gets radii
    // of 1 and 3, a narrow ellipse.
    p.drawRoundedRect(fill, std::min(r, fill.width() / 2.0), r);
}

ProgressCardBody::ProgressCardBody(bool dismissible, QWidget *parent) : QWidget(parent), m_dismissible(dismissible)
{
    setObjectName(QStringLiteral("progressCardBody"));
    const Style style = Style::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(AppTheme::space8);
    auto *monogram = new AssetIcon(
        kMonogram, Style::monogram, [](const QWidget *c) { return AppTheme::txtPrimary(c); }, this);
    header->addWidget(monogram, 0, Qt::AlignVCenter);
    m_title = new ElegantSurfaceLabel(
        QString(), style.cardTitle, [](const QWidget *c) { return AppTheme::txtPrimary(c); }, this);
    m_title->setWordWrap(true);
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    m_close = new GlyphButton(Glyph::x, QStringLiteral("Close"), this);
    m_close->setTapRadius(AppTheme::space12);
    m_close->setGlyphSize(AppTheme::space16);
    m_close->setColorToken([](const QWidget *c) { return AppTheme::txtSecondary(c); });
    connect(m_close, &QAbstractButton::clicked, this, [] { UpdateService::instance().dismissProgress(); });
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // The bar and its percent share one widget, so a single setVisible() takes both out of the
    // column.
    m_barRow = new QWidget(this);
    auto *barRow = new QHBoxLayout(m_barRow);
    barRow->setContentsMargins(0, 0, 0, 0);
    barRow->setSpacing(AppTheme::space8);
    m_bar = new DownloadProgressBar(m_barRow);
    barRow->addWidget(m_bar, 1, Qt::AlignVCenter);
    m_percent = new ElegantSurfaceLabel(
        percentText(0.0), style.percent, [](const QWidget *c) { return AppTheme::txtSecondary(c); }, m_barRow);
    barRow->addWidget(m_percent, 0, Qt::AlignVCenter);
    column->addWidget(m_barRow);

    m_text = new ElegantSurfaceLabel(
        QString(), style.cardText, [](const QWidget *c) { return AppTheme::txtSecondary(c); }, this);
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    m_action = new PrimaryButton(
        QString(), [this] { onAction(); }, this);
    m_action->setFillWidth(true);
    column->addWidget(m_action);

    setProgress(UpdateProgress::idle(), QString());
}

bool ProgressCardBody::showsPhase(UpdatePhase phase)
{
    return phase == UpdatePhase::downloading || phase == UpdatePhase::readyToInstall || phase == UpdatePhase::error;
}

// The clamp comes before the rounding, so a missing fraction reads 0%. 0.125 gives 12.5 and so
// 13%, and 0.996 already reads 100%.
QString ProgressCardBody::percentText(std::optional<double> fraction)
{
    // std::lround takes halves away from zero.
    return QString::number(std::lround(clampedFraction(fraction) * 100)) + QLatin1Char('%');
}

QString ProgressCardBody::title() const { return m_title->text(); }

// isVisibleTo(this) ignores whether the body itself is shown, so the text can be read while the
// card is hidden.
QString ProgressCardBody::text() const { return m_text->isVisibleTo(this) ? m_text->text() : QString(); }

// The same widgets serve all phases, so each call sets them all again and nothing of the last
// phase stays behind. The strings start empty, and a phase that leaves the text or action empty
// hides that label or button.
void ProgressCardBody::setProgress(const UpdateProgress &progress, const QString &version)
{
    m_progress = progress;
    const UpdatePhase phase = progress.phase;
    QString title;
    QString text;
    QString action;
    switch (phase) {
    case UpdatePhase::downloading:
        title = version.isEmpty() ? QStringLiteral("Downloading update")
                                  : QStringLiteral("Downloading ") + kBrandName + QLatin1Char(' ') + version;
        break;
    case UpdatePhase::readyToInstall:
        title = QStringLiteral("Update ready");
        text = QStringLiteral("Restart to finish updating.");
        action = QStringLiteral("Restart to update");
        break;
    case UpdatePhase::error:
        title = QStringLiteral("Update failed");
        // value_or() covers a missing message and the test below an empty one, so a failure is
        // never shown without a text.
        text = progress.errorMessage.value_or(QString());
        if (text.isEmpty())
            text = QStringLiteral("Something went wrong.");
        action = QStringLiteral("Try again");
        break;
    case UpdatePhase::idle:
    case UpdatePhase::installing: break;
    }
    m_title->setText(title);
    m_title->setAccessibleName(title);
    // Even a dismissible body offers no close icon while the download runs.
    m_close->setVisible(m_dismissible && (phase == UpdatePhase::readyToInstall || phase == UpdatePhase::error));
    const bool downloading = phase == UpdatePhase::downloading;
    m_barRow->setVisible(downloading);
    // Outside a download the bar goes back to 0. Its row has just been hidden, so it jumps there
    // instead of easing, and a retry after a failure at 0.7 does not start from the old fill.
    m_bar->setFraction(downloading ? progress.fraction : std::nullopt);
    const QString percent = percentText(downloading ? progress.fraction : std::nullopt);
    m_percent->setText(percent);
    m_percent->setAccessibleName(percent);
    m_text->setText(text);
    m_text->setAccessibleName(text);
    m_text->setVisible(!text.isEmpty());
    m_action->setText(action);
    m_action->setAccessibleName(action);
    m_action->setVisible(!action.isEmpty());
    setVisible(showsPhase(phase));
}

// Goes by the phase last given to setProgress(). The two branches match the phases that label the
// button there, so a new phase with an action needs a change in both places.
void ProgressCardBody::onAction()
{
    UpdateService &service = UpdateService::instance();
    if (m_progress.phase == UpdatePhase::readyToInstall)
        runDetached(service.restartToUpdate(), &service, QStringLiteral("UpdateProgressCard"));
    else if (m_progress.phase == UpdatePhase::error)
        runDetached(service.startDownloadAndPrepare(), &service, QStringLiteral("UpdateProgressCard"));
}

UpdateProgressCard::UpdateProgressCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateProgressCard"));
    m_body = new ProgressCardBody(true);
    m_card =
        new ElegantCard(m_body, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                        ElegantElevation::lifted, this);
    auto *layout = new QVBoxLayout(this);
    // Room for the card's shadow inside this widget.
    layout->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    layout->addWidget(m_card);
    // The card's position is worked out from the parent's size, so the parent's resizes have to be
    // watched.
    if (parent)
        parent->installEventFilter(this);
    connect(&UpdateService::instance(), &UpdateService::progressChanged, this, &UpdateProgressCard::redraw);
    redraw();
}

bool UpdateProgressCard::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is just observed: the base class's answer is returned, so the parent still
    // handles it.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void UpdateProgressCard::redraw()
{
    const UpdateService &service = UpdateService::instance();
    // The version comes from the available record, not from the progress. With no record it stays
    // empty, and the title falls back to "Downloading update".
    const QString version = service.available() ? service.available()->version : QString();
    m_body->setProgress(service.progress(), version);
    const bool shows = ProgressCardBody::showsPhase(service.progress().phase);
    setVisible(shows);
    if (shows) {
        // Placed after the body has its new texts, as the height depends on them. raise() then
        // puts the card above its siblings.
        place();
        raise();
    }
}

void UpdateProgressCard::place()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    const QMargins room = layout()->contentsMargins();
    const int cardWidth = std::clamp(m_card->sizeHint().width(), int(Style::cardMinWidth), int(Style::cardMaxWidth));
    const int width = cardWidth + room.left() + room.right();
    // The labels wrap, so the height depends on the width chosen. heightForWidth() gives -1 when a
    // layout has no such dependence, and the size hint serves instead.
    const int fitted = layout()->heightForWidth(width);
    const int height = fitted > 0 ? fitted : sizeHint().height();
    // The card's own edge (not the room for its shadow) sits 16 px from the right and 80 px from
    // the bottom.
    const int cardHeight = height - room.top() - room.bottom();
    // With a host of 1000 by 700, a card of 320 by 120 and margins of 16, the widget is 352 by 152
    // at (648, 484). The card inside it then spans x 664 to 984 and y 500 to 620, which leaves 16
    // on the right and 80 below.
    setGeometry(host->width() - Style::cardRight - cardWidth - room.left(),
                host->height() - Style::cardBottom - cardHeight - room.top(), width, height);
}

} // namespace solmek
