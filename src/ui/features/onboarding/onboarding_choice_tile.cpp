#include "features/onboarding/onboarding_choice_tile.h"

#include "features/onboarding/onboarding_entry_style.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace solmek {

namespace {

using Style = OnboardingEntryStyle;

class TileAccessible : public QAccessibleWidget {
public:
    explicit TileAccessible(OnboardingChoiceTile *tile) : QAccessibleWidget(tile, QAccessible::CheckBox) {}
    OnboardingChoiceTile *tile() const { return static_cast<OnboardingChoiceTile *>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return tile()->text();
        if (t == QAccessible::Description)
            return tile()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = tile()->isSelected();
        s.busy = tile()->isBusy();
        return s;
    }
    QStringList actionNames() const override
    {
        return tile()->isEnabled() ? QStringList{pressAction(), setFocusAction()} : QStringList{};
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && tile()->isEnabled())
            tile()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *tileFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::OnboardingChoiceTile")) {
        if (auto *tile = qobject_cast<OnboardingChoiceTile *>(object))
            return new TileAccessible(tile);
    }
    return nullptr;
}

QFont titleFont(const QWidget *w, bool strong)
{
    return (strong ? AppTheme::labelMediumStrong() : AppTheme::labelMedium()).applyTo(w->font());
}

} // namespace

OnboardingChoiceTile::OnboardingChoiceTile(const QString &title, const QString &description, QWidget *parent)
    : KitButton(parent), m_description(description)
{
    static const bool registered = [] {
        QAccessible::installFactory(tileFactory);
        return true;
    }();
    Q_UNUSED(registered);
    setText(title);
    setAccessibleDescription(description);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void OnboardingChoiceTile::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}

void OnboardingChoiceTile::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    setEnabled(!busy);
    update();
}

void OnboardingChoiceTile::setDimmed(bool dimmed)
{
    m_dimmed = dimmed;
    update();
}

void OnboardingChoiceTile::setMark(const QString &mark)
{
    m_mark = mark;
    setAccessibleDescription(mark.isEmpty()
                                 ? m_description
                                 : (m_description.isEmpty() ? mark : m_description + QStringLiteral(". ") + mark));
    update();
}

QRectF OnboardingChoiceTile::textRect(int width) const
{
    const bool hasIcon = m_glyph != 0 || !m_asset.isEmpty();
    if (m_centered)
        return QRectF(Style::tilePadding, Style::tilePadding + (hasIcon ? Style::roleIcon + AppTheme::space8 : 0),
                      width - 2 * Style::tilePadding, 0);
    const qreal left = Style::tilePadding + (hasIcon ? Style::tileIcon + AppTheme::space12 : 0);
    qreal right = Style::tilePadding;
    if (!m_mark.isEmpty())
        right +=
            QFontMetrics(AppTheme::labelSmallStrong().applyTo(font())).horizontalAdvance(m_mark) + AppTheme::space12;
    else
        right += Style::tileIcon + AppTheme::space8;
    return QRectF(left, Style::tilePadding, width - left - right, 0);
}

int OnboardingChoiceTile::heightForWidth(int width) const
{
    const QRectF box = textRect(width);
    const int textWidth = qMax(1, int(box.width()));
    const int align = m_centered ? Qt::AlignHCenter : Qt::AlignLeft;
    int h = QFontMetrics(titleFont(this, true))
                .boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap | align, text())
                .height();
    if (!m_description.isEmpty())
        h += AppTheme::space4 + QFontMetrics(AppTheme::bodySmall().applyTo(font()))
                                    .boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap | align, m_description)
                                    .height();
    const int total = int(box.top()) + h + Style::tilePadding;
    return qMax(m_centered ? Style::roleTileHeight : Style::tileMinHeight, total);
}

QSize OnboardingChoiceTile::sizeHint() const
{
    const int w = m_centered ? Style::roleHintWidth : Style::tileHintWidth;
    return {w, heightForWidth(w)};
}

QSize OnboardingChoiceTile::minimumSizeHint() const { return {Style::tileMinHeight * 2, Style::tileMinHeight}; }

void OnboardingChoiceTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_dimmed && !m_selected)
        p.setOpacity(Style::dimmed);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_selected ? AppTheme::accent() : AppTheme::bdrNeutral(this), m_selected ? 2 : 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(box, AppTheme::radiusPicker, AppTheme::radiusPicker);
    if (m_selected) {
        QColor fill = AppTheme::accent();
        fill.setAlphaF(Style::selectedFill);
        p.setBrush(fill);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(box, AppTheme::radiusPicker, AppTheme::radiusPicker);
    }
    paintHoverOverlay(p, AppTheme::radiusPicker);
    // A one-line tile keeps its row centred in the tile.
    if (!m_centered && m_description.isEmpty())
        p.translate(0, qMax(0.0, (height() - 2.0 * Style::tilePadding - Style::tileIcon) / 2.0));
    const QColor iconColor = m_selected ? AppTheme::toneText(AppTheme::accent(), this) : AppTheme::txtSecondary(this);
    const QRectF text = textRect(width());
    if (m_centered) {
        const QRectF icon((width() - Style::roleIcon) / 2.0, Style::tilePadding, Style::roleIcon, Style::roleIcon);
        if (m_glyph)
            LucideIcon::paint(p, icon, m_glyph, Style::roleIcon, iconColor);
    } else {
        const QRectF icon(Style::tilePadding, Style::tilePadding, Style::tileIcon, Style::tileIcon);
        if (!m_asset.isEmpty())
            SvgAsset::paint(p, icon, m_asset, m_selected ? std::optional<QColor>(iconColor) : std::nullopt);
        else if (m_glyph)
            LucideIcon::paint(p, icon, m_glyph, Style::tileIcon, iconColor);
    }
    const int align = (m_centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextWordWrap;
    QFont tf = titleFont(this, m_selected);
    p.setFont(tf);
    p.setPen(AppTheme::txtPrimary(this));
    const QRect titleBox = QFontMetrics(tf).boundingRect(
        QRect(int(text.left()), int(text.top()), int(text.width()), 1000), align, this->text());
    p.drawText(QRectF(text.left(), text.top(), text.width(), titleBox.height()), align, this->text());
    if (!m_description.isEmpty()) {
        const QFont df = AppTheme::bodySmall().applyTo(font());
        p.setFont(df);
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(QRectF(text.left(), text.top() + titleBox.height() + AppTheme::space4, text.width(),
                          height() - text.top() - titleBox.height()),
                   align, m_description);
    }
    if (!m_centered) {
        const qreal right = width() - Style::tilePadding;
        if (!m_mark.isEmpty()) {
            const QFont mf = AppTheme::labelSmallStrong().applyTo(font());
            p.setFont(mf);
            p.setPen(AppTheme::toneText(AppTheme::toneSuccess(), this));
            const int w = QFontMetrics(mf).horizontalAdvance(m_mark);
            p.drawText(QRectF(right - w, Style::tilePadding, w + 1, Style::tileIcon), Qt::AlignVCenter | Qt::AlignRight,
                       m_mark);
        } else {
            const QRectF markBox(right - Style::tileIcon, Style::tilePadding, Style::tileIcon, Style::tileIcon);
            if (m_busy)
                LucideIcon::paint(p, markBox, Glyph::loaderCircle, Style::tileIcon, AppTheme::txtSecondary(this));
            else if (m_selected)
                LucideIcon::paint(p, markBox, Glyph::circleCheck, Style::tileIcon, iconColor);
        }
    }
    p.resetTransform();
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, AppTheme::radiusPicker, this);
}

} // namespace solmek
