// The member edit page's own controls: the permission switch and row, and the role card.
#include "features/team/team_member_edit_page.h"

#include "features/team/team_member_edit_style.h"
#include "features/team/team_pages_style.h"
#include "kit/elegant_surface_label.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace solmek {

namespace {

// A count shared by all rows, raised only when setState really changes one. It is not reset, so a
// caller of stateChanges() learns something from the difference between two readings, not from
// one.
quint64 g_rowStateChanges = 0;

} // namespace

// ---- TeamPermissionSwitch

TeamPermissionSwitch::TeamPermissionSwitch(const QString &label, QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize TeamPermissionSwitch::sizeHint() const
{
    // paintEvent scales the knob inset by the same switchScale, so the knob keeps its proportions
    // when the scale changes.
    return QSize(qRound(TeamMemberEditStyle::switchWidth * TeamMemberEditStyle::switchScale),
                 qRound(TeamMemberEditStyle::switchHeight * TeamMemberEditStyle::switchScale));
}

void TeamPermissionSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect());
    QColor fill = isChecked() ? TeamMemberEditStyle::accent()
                              : withAlpha(AppTheme::txtTertiary(this), TeamMemberEditStyle::switchOffAlpha);
    // The factor multiplies the alpha the fill already has, so the on and off fills stay distinct
    // while the switch is disabled.
    if (!isEnabled())
        fill = withAlpha(fill, fill.alphaF() * TeamMemberEditStyle::disabledAlpha);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal inset = TeamMemberEditStyle::switchKnobInset * TeamMemberEditStyle::switchScale;
    // The knob's diameter is what the height leaves after an inset on both sides. A track 40 wide
    // and 20 high with an inset of 2 gives a knob of 16, at x = 2 when off and x = 40 - 2 - 16 =
    // 22 when on.
    const qreal knob = track.height() - 2 * inset;
    const qreal x = isChecked() ? track.right() - inset - knob : track.left() + inset;
    p.setBrush(TeamMemberEditStyle::knob());
    p.drawEllipse(QRectF(x, track.top() + inset, knob, knob));
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(TeamMemberEditStyle::accentEnd(), 1));
        // Half a pixel in on each side keeps the 1 px outline inside the widget, where it is not
        // clipped.
        p.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), track.height() / 2, track.height() / 2);
    }
}

// ---- TeamPermissionRow

TeamPermissionRow::TeamPermissionRow(const QString &key, const QString &label, QWidget *parent)
    : QWidget(parent), m_key(key)
{
    setObjectName(QStringLiteral("teamPermissionRow"));
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    const int p = TeamMemberEditStyle::rowPadding;
    layout->setContentsMargins(0, p, 0, p);
    layout->setSpacing(TeamMemberEditStyle::gap);
    // The colour callback reads m_locked through the row, which is why setState has to repaint the
    // label after changing it.
    m_label = new ElegantSurfaceLabel(
        label, TeamPagesStyle::forWidget(this).permissionLabel,
        [this](const QWidget *w) { return m_locked ? AppTheme::txtSecondary(w) : AppTheme::txtPrimary(w); }, this);
    m_label->setWordWrap(true);
    // With the width hint ignored, a long label wraps in the space beside the switch instead of
    // widening the row.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Room for two lines on every row, so rows line up across cards; resizeEvent grows a row
    // whose label wraps further, since the grid does not grow a row for a wrapped label by itself.
    m_label->setMinimumHeight(2 * m_label->fontMetrics().lineSpacing());
    layout->addWidget(m_label, 1);
    m_switch = new TeamPermissionSwitch(label, this);
    m_switch->setObjectName(QStringLiteral("teamPermissionSwitch"));
    layout->addWidget(m_switch, 0, Qt::AlignVCenter);
    // A click and the accessible toggle both flip the check; the page then decides what shows.
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool checked) {
        // setState stores m_on before it moves the switch, so its own change ends here and is not
        // sent out as a request.
        if (checked == m_on)
            return;
        {
            // The switch returns to m_on before the request goes out, so a new value shows only
            // once setState confirms it. With m_on false, a click arrives as checked = true, the
            // switch goes back to off, and toggled(m_key, true) is emitted. The blocker hides this
            // step back from listeners to the switch.
            const QSignalBlocker quiet(m_switch);
            m_switch->setChecked(m_on);
        }
        Q_EMIT toggled(m_key, checked);
    });
}

void TeamPermissionRow::setState(bool on, bool locked, bool busy)
{
    // Repeating the current state does no work and leaves the counter alone.
    if (on == m_on && locked == m_locked && busy == m_busy)
        return;
    ++g_rowStateChanges;
    // The fields must be set before setChecked, because the toggled handler compares against m_on.
    m_on = on;
    m_locked = locked;
    m_busy = busy;
    m_switch->setChecked(on);
    m_switch->setEnabled(!locked && !busy);
    setCursor(locked || busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_label->update();
}

quint64 TeamPermissionRow::stateChanges() { return g_rowStateChanges; }

void TeamPermissionRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout has placed the label by now; its height follows only its width, so this settles.
    const int needed = std::max(2 * m_label->fontMetrics().lineSpacing(), m_label->heightForWidth(m_label->width()));
    // The minimum can also shrink. With a line spacing of 18, a label wrapped to three lines needs
    // 54, and drops back to 36 once the row is wide enough for two. Skipping equal values avoids
    // needless layout passes.
    if (needed != m_label->minimumHeight())
        m_label->setMinimumHeight(needed);
}

void TeamPermissionRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Clicking anywhere on the row asks for the opposite of m_on, as the switch does, and m_on
    // itself waits for setState. Releasing outside the row cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !m_locked && !m_busy) {
        Q_EMIT toggled(m_key, !m_on);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- TeamRoleCard

TeamRoleCard::TeamRoleCard(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("teamRoleCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QHBoxLayout(this);
    const int p = TeamMemberEditStyle::gap;
    layout->setContentsMargins(p, p, p, p);
    layout->setSpacing(TeamMemberEditStyle::gap);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(AppTheme::space4);
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    m_label = new ElegantSurfaceLabel(QString(), style.cardName, &AppTheme::txtPrimary, this);
    m_description = new ElegantSurfaceLabel(QString(), style.cardDetail, &AppTheme::txtSecondary, this);
    m_description->setWordWrap(true);
    lines->addWidget(m_label);
    lines->addWidget(m_description);
    layout->addLayout(lines, 1);
    layout->addWidget(
        new PaintedGlyph(Glyph::chevronDown, TeamMemberEditStyle::chevronSize, &AppTheme::txtSecondary, this), 0,
        Qt::AlignVCenter);
    // Clicks on the texts or the chevron must reach the card, which is the button. The loop covers
    // only children that exist by now, so it has to stay after the last one is created.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TeamRoleCard::setRole(const QString &label, const std::optional<QString> &description)
{
    m_label->setText(label);
    m_description->setText(description.value_or(QString()));
    // No description hides the line so it takes up no space, whereas a present but empty one stays
    // visible.
    m_description->setVisible(description.has_value());
    setText(label);
    setAccessibleName(QStringLiteral("Role: ") + label);
    setAccessibleDescription(description.value_or(QString()));
}

void TeamRoleCard::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // paintEvent chooses its opacity from isEnabled(), so the card must be redrawn when that
    // changes.
    if (event->type() == QEvent::EnabledChange)
        update();
}

void TeamRoleCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // This dims only the border and background drawn here, since the child labels and the glyph
    // paint themselves.
    if (!isEnabled())
        p.setOpacity(TeamMemberEditStyle::busyCardOpacity);
    p.setPen(QPen(hasFocus() ? TeamMemberEditStyle::accent() : AppTheme::bdrNeutral(this), 1));
    p.setBrush(AppTheme::bgSecondary(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), TeamMemberEditStyle::cardRadius,
                      TeamMemberEditStyle::cardRadius);
}

} // namespace solmek
