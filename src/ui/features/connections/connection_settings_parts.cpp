#include "features/connections/connection_settings_parts.h"

#include "kit/elegant_card.h"
#include "kit/elegant_section_label.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace ConnectionSettingsParts {

const QColor orange = AppTheme::accent();
const QColor green = AppTheme::toneSuccess();

QLabel *textLabel(const QString &text, const TextStyle &style, bool secondary, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(style.font());
    label->setAccessibleName(text);
    setTextColor(label, secondary ? &AppTheme::txtSecondary : &AppTheme::txtPrimary);
    return label;
}

QLabel *iconLabel(char32_t glyph, const QColor &color, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setFixedSize(iconSize + 4, iconSize + 4);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(LucideIcon::pixmap(glyph, iconSize, color, parent ? parent->devicePixelRatioF() : 1.0));
    icon->setAccessibleName(QString());
    return icon;
}

ElegantCard *sectionCard(const QString &caption, const QList<QWidget *> &rows, QWidget *parent,
                         std::optional<QColor> accent)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    if (!caption.isEmpty())
        column->addWidget(new ElegantSectionLabel(caption, inner));
    for (QWidget *row : rows)
        column->addWidget(row);
    auto *card = new ElegantCard(inner, QMargins(20, 20, 20, 20), ElegantElevation::standard, parent);
    card->setAccentColor(accent);
    return card;
}

} // namespace ConnectionSettingsParts

namespace {

using ConnectionSettingsParts::orange;
using ConnectionSettingsParts::textLabel;

constexpr int kRowIconSpace = 32;

// Text children of a painted button: they show, the button takes every click and key.
void passThrough(QWidget *child) { child->setAttribute(Qt::WA_TransparentForMouseEvents); }

// The title over the description, both passing their clicks to `button`.
void addTitleAndDescription(QAbstractButton *button, QVBoxLayout *column, const QString &title,
                            const QString &description)
{
    auto *label = textLabel(title, AppTheme::labelMediumStrong(), false, button);
    auto *text = textLabel(description, AppTheme::bodySmall(), true, button);
    passThrough(label);
    passThrough(text);
    column->addWidget(label);
    column->addWidget(text);
}

} // namespace

ConnectionSurfaceRow::ConnectionSurfaceRow(const TrackingSurface &surface, bool on, QWidget *parent)
    : ConnectionLaidOutButton<QCheckBox>(surface.label, parent)
{
    setObjectName(QStringLiteral("surface:") + surface.key);
    setChecked(on);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(surface.label);
    setAccessibleDescription(surface.description);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kRowIconSpace, AppTheme::space8, AppTheme::space8, AppTheme::space8);
    column->setSpacing(AppTheme::space2);
    addTitleAndDescription(this, column, surface.label, surface.description);
}

void ConnectionSurfaceRow::paintEvent(QPaintEvent *)
{
    using ConnectionSettingsParts::iconSize;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus() || underMouse()) {
        p.setPen(hasFocus() ? QPen(orange, 1.5) : Qt::NoPen);
        p.setBrush(hasFocus() ? Qt::NoBrush : QBrush(AppTheme::accentBgTint(orange, this)));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    const QRectF icon(AppTheme::space4, AppTheme::space8 + 1, iconSize + 2, iconSize + 2);
    LucideIcon::paint(p, icon, isChecked() ? Glyph::squareCheckBig : Glyph::square, iconSize,
                      isChecked() ? orange : AppTheme::txtSecondary(this));
}

ConnectionModeOption::ConnectionModeOption(const QString &name, const QString &title, const QString &description,
                                           bool selected, QWidget *parent)
    : ConnectionLaidOutButton<QRadioButton>(title, parent)
{
    setObjectName(name);
    // Both start unchecked for a value of neither kind; the page rebuilds them on a choice.
    setAutoExclusive(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setAccessibleDescription(description);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 40, 14);
    column->setSpacing(AppTheme::space4);
    addTitleAndDescription(this, column, title, description);
    column->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ConnectionModeOption::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(isChecked() ? orange : AppTheme::bdrNeutral(this), isChecked() ? 1.5 : 1));
    p.setBrush(isChecked() ? AppTheme::accentBgTint(orange, this) : AppTheme::bgCard(this));
    p.drawRoundedRect(box, 8, 8);
    if (hasFocus()) {
        p.setPen(QPen(orange, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 6, 6);
    }
    const QRectF marker(box.right() - 30, box.top() + 14, 18, 18);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(orange);
        p.drawEllipse(marker);
        LucideIcon::paint(p, marker, Glyph::check, 12, AppTheme::onAccent());
    } else {
        p.setPen(QPen(AppTheme::bdrNeutral(this), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(marker);
    }
}

ConnectionProgressRing::ConnectionProgressRing(QWidget *parent) : QWidget(parent)
{
    setFixedSize(18, 18);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ConnectionProgressRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::onAccent(), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), 90 * 16, -270 * 16);
}

} // namespace solmek
