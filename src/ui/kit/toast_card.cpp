/*
 * Builds and paints one toast card with its text, action buttons and close button, and runs its
 * life from entrance to exit. The constructor starts the entrance animation and the timer. The
 * timer, the close button and a pressed action all end in dismiss(), which plays the same
 * animation backwards; when that finishes, left() is emitted once with the item. Icon, colour bar
 * and border are painted directly, so the layout only keeps space free for them.
 */
#include "kit/toast_card.h"

#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/shadow_painter.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {
namespace {

constexpr int barWidth = 4;
constexpr int iconPad = 12;
constexpr int iconSize = 28;
constexpr int closeRadius = 18;
// 4 + 12 + 28 + 12 = 56: the text starts one pad to the right of the painted icon.
constexpr int textLeft = barWidth + iconPad + iconSize + iconPad;

// Toast cards are announced as notifications.
QAccessibleInterface *toastAccessibleFactory(const QString &className, QObject *object)
{
    // Must equal the class name with its namespace; for other objects nullptr lets Qt go on
    // looking.
    if (className == QLatin1String("solmek::ToastCard") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

void registerAccessibleFactory()
{
    // The static makes the first card install the factory and later ones skip it.
    static const bool done = [] {
        QAccessible::installFactory(toastAccessibleFactory);
        return true;
    }();
    Q_UNUSED(done);
}

TextStyle actionStyle() { return AppTheme::labelSmallStrong(); }

QImage tintedSvg(const QString &path, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Asset paths are below ":/" ("assets/icons/x.svg"), as everywhere in the kit.
    const QString resolved = SvgAsset::resolve(path);
    // A path that resolves to no asset is tried as it stands; if that does not load either, the
    // image stays transparent.
    QSvgRenderer renderer(resolved.isEmpty() ? path : resolved);
    if (!renderer.isValid())
        return image;
    QPainter p(&image);
    renderer.render(&p, QRectF(QPointF(0, 0), size));
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    return image;
}

} // namespace

// ---- ToastActionButton ----------------------------------------------------------------------------

ToastActionButton::ToastActionButton(const QString &label, const QColor &color, QWidget *parent)
    : KitButton(parent), m_color(color)
{
    setText(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToastActionButton::sizeHint() const
{
    const QFontMetricsF fm(actionStyle().font());
    // Leaves 8 px at each side and 4 above and below the centred label, measured in the same style
    // that paints it.
    return {int(std::ceil(fm.horizontalAdvance(text()))) + 16, int(std::ceil(actionStyle().lineHeightPx())) + 8};
}

QColor ToastActionButton::labelColor() const { return AppTheme::toneText(m_color, this); }

void ToastActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (isDown() || isHovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, isDown() ? 0.1 : 0.08));
        p.drawRoundedRect(r, 4, 4);
    }
    p.setFont(actionStyle().font());
    p.setPen(labelColor());
    p.drawText(r, Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, 4, this);
}

// ---- ToastCard ------------------------------------------------------------------------------------

ToastCard::ToastCard(std::shared_ptr<ToastItem> item, QWidget *parent)
    : QWidget(parent), m_item(std::move(item)), m_color(toastVariantColor(m_item->variant))
{
    registerAccessibleFactory();
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(m_item->title);
    setAccessibleDescription(m_item->message.value_or(QString()));
    setToolTip(QString());

    auto *row = new QHBoxLayout(this);
    // The tap radius of 18 exceeds 12 by 6, so the right margin shrinks from 12 to 6, and the
    // spacing before the close button from 8 to 2.
    row->setContentsMargins(textLeft, 0, 12 - (closeRadius - 12), 0);
    row->setSpacing(0);

    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(0);
    m_title = new ElidedText(m_item->title, AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, 2, this);
    column->addWidget(m_title);
    if (m_item->message) {
        column->addSpacing(2);
        m_message = new ElidedText(*m_item->message, AppTheme::labelSmall(), &AppTheme::txtSecondary, 3, this);
        column->addWidget(m_message);
    }
    if (!m_item->actions.isEmpty()) {
        column->addSpacing(8);
        auto *actions = new QHBoxLayout();
        actions->setContentsMargins(0, 0, 0, 0);
        actions->setSpacing(0);
        for (int i = 0; i < m_item->actions.size(); ++i) {
            auto *button = new ToastActionButton(m_item->actions[i].label, m_color, this);
            // Captures the index, not the action; onActionPressed() checks it against the list
            // again.
            connect(button, &QAbstractButton::clicked, this, [this, i] { onActionPressed(i); });
            m_actionButtons.append(button);
            actions->addWidget(button);
            actions->addSpacing(8);
        }
        actions->addStretch();
        column->addLayout(actions);
    }
    row->addLayout(column, 1);
    row->addSpacing(8 - (closeRadius - 12));
    m_close = new GlyphButton(Glyph::x, tr("Close"), this);
    m_close->setGlyphSize(16);
    m_close->setTapRadius(closeRadius);
    m_close->setColorToken(&AppTheme::txtSecondary);
    connect(m_close, &QAbstractButton::clicked, this, &ToastCard::dismiss);
    row->addWidget(m_close, 0, Qt::AlignVCenter);

    m_opacity = new QGraphicsOpacityEffect(this);
    // Starts invisible, so the card does not flash up before it fades in.
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        m_opacity->setOpacity(m_progress);
        // At full opacity the effect is switched off, so the card at rest is painted directly and
        // not through an offscreen pixmap; the exit switches it on again.
        m_opacity->setEnabled(m_progress < 1.0);
        Q_EMIT progressChanged(m_progress);
    });
    connect(m_animation, &QAbstractAnimation::finished, this, [this] {
        // The entrance ends here too, with m_leaving still false. m_left is set before the signal,
        // so a dismiss() called from a slot returns at once.
        if (m_leaving && !m_left) {
            m_left = true;
            Q_EMIT left(m_item.get());
        }
    });

    // The duration counts from the first appearance and includes the entrance.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // A negative duration counts as 0, which dismisses the card once the event loop runs.
    m_timer->setInterval(std::max(0, m_item->durationMs));
    connect(m_timer, &QTimer::timeout, this, &ToastCard::dismiss);

    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));

    m_animation->start();
    m_timer->start();
    // Sent last, when the factory, name and description that a screen reader asks for are in
    // place.
    QAccessibleEvent announce(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&announce);
}

QColor ToastCard::iconColor() const { return AppTheme::toneText(m_color, this); }

ToastCard::~ToastCard()
{
    // Leaving the screen any other way: timer and animation go with the card.
    m_timer->stop();
    m_animation->stop();
}

void ToastCard::dismiss()
{
    if (m_left)
        return;
    m_timer->stop();
    if (m_leaving)
        return; // the exit already runs
    m_leaving = true;
    // Reversing a running entrance fades out from the present opacity. A finished entrance has
    // stopped, so start() is needed and runs from 1 back to 0.
    m_animation->setDirection(QAbstractAnimation::Backward);
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
}

void ToastCard::onActionPressed(int index)
{
    if (m_left || index < 0 || index >= m_item->actions.size())
        return;
    const auto item = m_item; // the callback may drop the toast
    // The callback may also delete this card, hence the guarded pointer.
    QPointer<ToastCard> self(this);
    if (const auto &callback = item->actions[index].onPressed) {
        // An exception must not escape into Qt's signal delivery, and the card is dismissed after
        // a failure too.
        try {
            callback();
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("[Toast] action failed: %1").arg(QString::fromUtf8(e.what()));
        } catch (...) {
            qDebug().noquote() << QStringLiteral("[Toast] action failed");
        }
    }
    if (self)
        self->dismiss();
}

int ToastCard::heightForWidth(int width) const
{
    const int content = layout() ? layout()->totalHeightForWidth(width) : 0;
    // The icon is not in the layout, so a short text still needs 28 + 2 * 12 = 52.
    return std::max(content, iconSize + 2 * iconPad);
}

QSize ToastCard::sizeHint() const { return {380, heightForWidth(380)}; }

void ToastCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const BoxDecoration deco =
        AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, radius, AppTheme::shadowThemedMd(this));
    const QPainterPath shape = ShadowPainter::roundedPath(r, radius, radius, radius, radius);
    p.fillPath(shape, deco.fill);
    p.save();
    // The clip gives the bar the card's rounded corners; restore() lifts it before the icon is
    // drawn.
    p.setClipPath(shape);
    p.fillRect(QRectF(0, 0, barWidth, r.height()), m_color);
    p.restore();

    const QRectF circle(barWidth + iconPad, (r.height() - iconSize) / 2, iconSize, iconSize);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_color, 0.12));
    p.drawEllipse(circle);
    if (m_item->iconAsset && !m_item->iconAsset->isEmpty()) {
        // 28 less 6 on each side leaves 16, the size also passed for the fallback glyph; at ratio
        // 1.5 the icon is rendered at 24x24 pixels.
        const QRectF inner = circle.adjusted(6, 6, -6, -6);
        const qreal dpr = devicePixelRatioF();
        QImage icon = tintedSvg(*m_item->iconAsset, (inner.size() * dpr).toSize(), iconColor());
        icon.setDevicePixelRatio(dpr);
        p.drawImage(inner.topLeft(), icon);
    } else {
        LucideIcon::paint(p, circle, toastVariantGlyph(m_item->variant), 16, iconColor());
    }

    if (deco.borderColor) {
        // A pen is centred on its path, so moving in by half its width keeps the border wholly
        // inside the card: 0.5 for a width of 1.
        const qreal inset = deco.borderWidth / 2;
        p.setPen(QPen(*deco.borderColor, deco.borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    }
}

} // namespace solmek
