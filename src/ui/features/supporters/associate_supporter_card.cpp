/*
 * Draws one supporter as a card and the supporter's status as a pill. The card's constructor
 * formats everything once: the static helpers turn the row and the given time into initials, a
 * level line and a join line, which are laid out with the badge. Afterwards the card's own
 * painting covers just the frame, while its child widgets draw the content. The two buttons change
 * no data here; they emit signals and leave the work to whoever listens. An accessibility factory,
 * installed with the first badge, lets a screen reader read the pill's painted text.
 */
#include "features/supporters/associate_supporter_card.h"

#include "features/supporters/associates_style.h"
#include "features/supporters/supporter_parts.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "utils/string_extension.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

using supporter::EnrichedSupporter;
using supporter::SupporterStatus;

namespace {

// LL makes the product 64-bit, like the qint64 differences it divides. An hour is 3,600,000 ms and
// a day 86,400,000 ms.
constexpr qint64 kHourMs = 3600 * 1000LL;
constexpr qint64 kDayMs = 24 * kHourMs;

// The initials on the accent's soft tint in a rounded square; the name beside says the same.
class InitialsBox : public QWidget {
public:
    InitialsBox(const QString &initials, QWidget *parent) : QWidget(parent), m_initials(initials)
    {
        setFixedSize(AssociatesStyle::initialsBox, AssociatesStyle::initialsBox);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AssociatesStyle::accent();
        // The same accent is laid on more strongly on a dark theme, 0.22 against 0.12.
        fill.setAlphaF(AppTheme::isDark(this) ? 0.22 : 0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), AssociatesStyle::initialsRadius, AssociatesStyle::initialsRadius);
        p.setFont(AssociatesStyle::forWidget(this).initials.font());
        p.setPen(AppTheme::toneText(AssociatesStyle::accent(), this));
        p.drawText(rect(), Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
};

// The badge reads as the text it shows.
class BadgeAccessible : public QAccessibleWidget {
public:
    explicit BadgeAccessible(AssociateStatusBadge *badge) : QAccessibleWidget(badge, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        // The cast holds because badgeFactory makes this object for nothing but an
        // AssociateStatusBadge. Kinds of text other than the name keep Qt's own answer.
        return t == QAccessible::Name ? static_cast<AssociateStatusBadge *>(widget())->text()
                                      : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *badgeFactory(const QString &, QObject *object)
{
    if (auto *badge = qobject_cast<AssociateStatusBadge *>(object))
        return new BadgeAccessible(badge);
    // Qt offers the factory objects of other classes too; null tells it to look elsewhere.
    return nullptr;
}

} // namespace

// ---- AssociateStatusBadge ----

AssociateStatusBadge::AssociateStatusBadge(SupporterStatus status, QWidget *parent)
    : QWidget(parent), m_status(status), m_text(SupporterParts::statusLabel(status))
{
    // installFactory returns nothing, so the comma expression supplies a value for the static,
    // whose initialiser runs once, when the first badge is built.
    static const bool installed = (QAccessible::installFactory(&badgeFactory), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("associateStatusBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AssociateStatusBadge::sizeHint() const
{
    // Measured with the font that paintEvent draws with; if the two differ, the text no longer
    // fits its padding. A text 40 pixels wide gives 40 + 2 * badgePadX.
    const QFontMetrics metrics(AssociatesStyle::forWidget(this).badge.font());
    return {metrics.horizontalAdvance(m_text) + 2 * AssociatesStyle::badgePadX, AssociatesStyle::badgeHeight};
}

void AssociateStatusBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AssociatesStyle::badgeFill(m_status, this));
    // A radius of half the height turns both ends into half circles.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setFont(AssociatesStyle::forWidget(this).badge.font());
    p.setPen(AssociatesStyle::badgeText(m_status, this));
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

// ---- AssociateSupporterCard ----

QString AssociateSupporterCard::initialsOf(const QString &name)
{
    QString out;
    int taken = 0;
    for (const QString &piece : name.split(u' ')) {
        // Two blanks in a row make an empty piece, which is skipped without being counted. "ada
        // king byron" splits into "ada", "", "king" and "byron" and gives "ak"; the loop ends
        // before the third name.
        if (piece.isEmpty())
            continue;
        out += StringExtension::firstGrapheme(piece);
        if (++taken == 2)
            break;
    }
    return out.isEmpty() ? QStringLiteral("?") : out;
}

QString AssociateSupporterCard::levelLine(const EnrichedSupporter &row)
{
    return QStringLiteral("Level: ") + SupporterParts::levelLabel(row.supportLevel) + QStringLiteral(" (") +
           row.subcategory.value_or(QStringLiteral("General")) + u')';
}

QString AssociateSupporterCard::formatDate(const QDateTime &date, qint64 nowMs)
{
    // An invalid date gives an empty string, so the card then shows "Joined: " with no age after
    // it.
    if (!date.isValid())
        return {};
    const qint64 difference = nowMs - date.toMSecsSinceEpoch();
    // Division in C++ rounds toward zero, as the count of whole days and hours does.
    const qint64 days = difference / kDayMs;
    // For example, 180,000,000 ms is 50 hours; divided by 86,400,000 it gives 2, so "2 days ago".
    if (days > 0)
        return QString::number(days) + QStringLiteral(" days ago");
    const qint64 hours = difference / kHourMs;
    // Reached when less than one whole day has passed: 9,000,000 ms is two and a half hours and
    // reads "2 hours ago".
    if (hours > 0)
        return QString::number(hours) + QStringLiteral(" hours ago");
    // Less than an hour ends here, and so does a date later than nowMs, whose negative difference
    // makes both counts zero or less.
    return QStringLiteral("Just now");
}

// The card keeps its own copy of the row. nowMs is used here and not stored, so nothing in the
// card renews the join line as time passes.
AssociateSupporterCard::AssociateSupporterCard(const EnrichedSupporter &row, qint64 nowMs, QWidget *parent)
    : QWidget(parent), m_row(row), m_initials(initialsOf(row.supporter.name))
{
    setObjectName(QStringLiteral("associateSupporterCard"));
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AssociatesStyle::cardPadding, AssociatesStyle::cardPadding, AssociatesStyle::cardPadding,
                               AssociatesStyle::cardPadding);
    column->setSpacing(AppTheme::space8);

    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space12);
    top->addWidget(new InitialsBox(m_initials, this), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(AppTheme::space2);
    auto *name = new ElidedText(row.supporter.name, style.name, AppTheme::txtPrimary, 1, this);
    name->setObjectName(QStringLiteral("associateName"));
    names->addWidget(name);
    names->addWidget(new ElidedText(row.supporter.email, style.email, AppTheme::txtSecondary, 1, this));
    // The stretch keeps name and e-mail together at the top when the row is taller than they are.
    names->addStretch(1);
    top->addLayout(names, 1);
    top->addWidget(new AssociateStatusBadge(row.status, this), 0, Qt::AlignTop);
    column->addLayout(top);

    m_level = new ElidedText(levelLine(row), style.detail, AppTheme::txtPrimary, 1, this);
    m_level->setObjectName(QStringLiteral("associateLevel"));
    column->addWidget(m_level);
    // No value and an empty list are treated alike: no line is added and m_skills stays null, so
    // users of skillsText() must check it.
    if (row.skills && !row.skills->isEmpty()) {
        m_skills = new ElidedText(QStringLiteral("Skills: ") + row.skills->join(QStringLiteral(", ")), style.detail,
                                  AppTheme::txtSecondary, 2, this);
        m_skills->setObjectName(QStringLiteral("associateSkills"));
        column->addWidget(m_skills);
    }
    // Without a confirmation date the age is counted from createdAt.
    m_joined = new ElidedText(QStringLiteral("Joined: ") + formatDate(row.confirmedAt.value_or(row.createdAt), nowMs),
                              style.detail, AppTheme::txtSecondary, 1, this);
    m_joined->setObjectName(QStringLiteral("associateJoined"));
    column->addWidget(m_joined);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, AppTheme::space4, 0, 0);
    buttons->setSpacing(AppTheme::space12);
    m_edit = new CleanButton(
        QStringLiteral("Edit"), [this] { Q_EMIT editRequested(); }, CleanButtonVariant::secondary, this);
    m_edit->setObjectName(QStringLiteral("associateEdit"));
    // The button labels are the same on each card; the name as description tells a screen reader
    // user whose card this is.
    m_edit->setAccessibleDescription(row.supporter.name);
    m_edit->setFillWidth(true);
    m_remove = new CleanButton(
        QStringLiteral("Remove"), [this] { Q_EMIT removeRequested(); }, CleanButtonVariant::outline, this);
    m_remove->setObjectName(QStringLiteral("associateRemove"));
    m_remove->setAccessibleDescription(row.supporter.name);
    m_remove->setFillWidth(true);
    buttons->addWidget(m_edit, 1);
    buttons->addWidget(m_remove, 1);
    column->addLayout(buttons);

    // Has to follow the creation of m_level, whose text is read back here.
    setAccessibleName(row.supporter.name + QStringLiteral(", ") + m_level->text());
}

void AssociateSupporterCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1-pixel pen is centred on the path, so the half-pixel inset keeps the border on whole
    // pixels inside the widget. At a width of 300 the path runs from 0.5 to 299.5.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(card, AssociatesStyle::cardRadius, AssociatesStyle::cardRadius);
}

} // namespace solmek
