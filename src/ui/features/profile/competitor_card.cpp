/*
 * Draws a tracked competitor as a tappable card and supplies the avatar square and the channel
 * chip it is built from. CompetitorCard copies the person and lays out its children once, in the
 * constructor, so another person needs another card. The avatar and chips let mouse events
 * through, so a tap on them lands on the card and comes out as openRequested, while the remove
 * button takes its own click and emits removeRequested. Theme colours are looked up while painting
 * or set through followTheme rather than stored at construction.
 */
#include "features/profile/competitor_card.h"

#include "features/profile/competitors_style.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/svg_asset.h"
#include "kit/text_color.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "utils/competitor_handles.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = CompetitorsStyle;

// The platform's mark tinted in its colour, or the generic globe for one the kit has no mark of.
class PlatformGlyph : public QWidget {
public:
    PlatformGlyph(const QString &platform, QWidget *parent) : QWidget(parent), m_platform(platform)
    {
        setFixedSize(Style::chipGlyph, Style::chipGlyph);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Worked out at each paint instead of being kept in a member, so a repaint after a theme
        // change picks up the new tone.
        const QColor ink = AppTheme::toneText(Style::platformAccent(m_platform), this);
        const std::optional<QString> asset = providerIconAsset(m_platform);
        // Both tests are needed: a platform may have no asset name, and a name may resolve to
        // nothing. Either way the globe is drawn rather than an empty square.
        if (asset && !SvgAsset::resolve(*asset).isEmpty())
            SvgAsset::paint(p, QRectF(rect()), *asset, ink);
        else
            LucideIcon::paint(p, QRectF(rect()), Glyph::globe, Style::chipGlyph, ink);
    }

private:
    QString m_platform;
};

} // namespace

CompetitorAvatar::CompetitorAvatar(const QString &initials, int side, QWidget *parent)
    : QWidget(parent), m_initials(initials), m_side(side)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The card's name says who it is; the initials add nothing to read.
    setAccessibleName(QString());
}

void CompetitorAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs from corner to corner whatever the side: at side 56 it goes from (0, 0) to (56, 56).
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    gradient.setColorAt(0, Style::avatarFrom());
    gradient.setColorAt(1, Style::avatarTo());
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), Style::avatarRadius, Style::avatarRadius);
    p.fillPath(box, gradient);
    p.setFont(Style::forWidget(this).avatar.applyTo(font()));
    p.setPen(AppTheme::onAccent());
    p.drawText(rect(), Qt::AlignCenter, m_initials);
}

CompetitorPlatformChip::CompetitorPlatformChip(const CompetitorAccount &account, QWidget *parent)
    : QWidget(parent), m_platform(account.platform), m_accent(Style::platformAccent(account.platform))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Style::chipPadH, Style::chipPadV, Style::chipPadH, Style::chipPadV);
    row->setSpacing(AppTheme::space6);
    row->addWidget(new PlatformGlyph(account.platform, this), 0, Qt::AlignVCenter);
    m_text = new ElidedText(QStringLiteral("@") + competitorDisplayHandle(account.platformHandle),
                            Style::forWidget(this).chip, AppTheme::txtPrimary, 1, this);
    // The closure holds the label and the untoned accent by value, so each theme change tones from
    // the same starting colour and not from the last result.
    followTheme(m_text, [text = m_text, accent = m_accent] { text->setColor(AppTheme::toneText(accent, text)); });
    m_text->setAccessibleDescription(account.platform);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
}

QString CompetitorPlatformChip::text() const { return m_text->text(); }

void CompetitorPlatformChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The alpha is changed on a copy; m_accent must keep its own, because accent() hands it out.
    QColor fill = m_accent;
    fill.setAlphaF(0.10f);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), Style::chipRadius, Style::chipRadius);
    p.fillPath(box, fill);
}

CompetitorCard::CompetitorCard(const CompetitorPerson &person, QWidget *parent) : KitButton(parent), m_person(person)
{
    setObjectName(QStringLiteral("competitorCard"));
    setFocusPolicy(Qt::StrongFocus);
    const CompetitorsStyle style = Style::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding);
    column->setSpacing(AppTheme::space12);

    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space12);
    m_avatar = new CompetitorAvatar(competitorInitials(person.name), Style::avatarSide, this);
    top->addWidget(m_avatar, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(AppTheme::space2);
    m_name = new ElidedText(person.name, style.cardName, AppTheme::txtPrimary, 1, this);
    m_name->setObjectName(QStringLiteral("competitorName"));
    names->addWidget(m_name);
    m_count = new ElidedText(competitorChannelCount(person.accounts.size()) + QStringLiteral(" tracked"),
                             style.cardCount, AppTheme::txtSecondary, 1, this);
    m_count->setObjectName(QStringLiteral("competitorCount"));
    names->addWidget(m_count);
    top->addLayout(names, 1);
    // The text carries the name so that the remove buttons of several cards can be told apart:
    // "Ann" gives "Remove Ann", while an empty name gets a full phrase instead of a bare "Remove
    // ".
    m_remove = new GlyphButton(
        Glyph::x, person.name.isEmpty() ? QStringLiteral("Remove competitor") : QStringLiteral("Remove ") + person.name,
        this);
    m_remove->setObjectName(QStringLiteral("competitorRemove"));
    m_remove->setGlyphSize(Style::removeGlyph);
    m_remove->setTapRadius(Style::removeSide / 2);
    connect(m_remove, &QAbstractButton::clicked, this, &CompetitorCard::removeRequested);
    top->addWidget(m_remove, 0, Qt::AlignTop);
    column->addLayout(top);

    // labelText() reads m_person, which the initialiser list has already filled. Without a label
    // m_label stays null and the column gets no empty line.
    const QString label = labelText();
    if (!label.isEmpty()) {
        m_label = new ElidedText(label, style.cardLabel, AppTheme::txtSecondary, 1, this);
        m_label->setObjectName(QStringLiteral("competitorLabel"));
        m_label->setItalic(true);
        column->addWidget(m_label);
    }
    if (!person.accounts.isEmpty()) {
        // A plain QWidget ignores mouse presses, so a tap in the gaps between chips travels up to
        // the card just as one on a chip does.
        auto *chips = new QWidget(this);
        auto *wrap = new WrapRowLayout(chips, Style::chipGapH, Style::chipGapV);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const CompetitorAccount &account : person.accounts) {
            auto *chip = new CompetitorPlatformChip(account, chips);
            wrap->addWidget(chip);
            m_chips.append(chip);
        }
        column->addWidget(chips);
    }
    // Takes the spare height when the card is made taller than its content, which keeps the parts
    // packed at the top.
    column->addStretch(1);

    setAccessibleName(nameText().isEmpty() ? QStringLiteral("Competitor") : nameText());
    setAccessibleDescription(countText());
    connect(this, &QAbstractButton::clicked, this, &CompetitorCard::openRequested);
}

QString CompetitorCard::nameText() const { return m_name->text(); }
QString CompetitorCard::countText() const { return m_count->text(); }
QString CompetitorCard::initials() const { return m_avatar->initials(); }

QString CompetitorCard::labelText() const
{
    // Absent and empty labels are both skipped: with labels none, "" and "Rival" in account order
    // the result is "Rival".
    for (const CompetitorAccount &a : m_person.accounts) {
        if (a.label && !a.label->isEmpty())
            return *a.label;
    }
    return {};
}

void CompetitorCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 pixel pen is centred on its path, so the half pixel inset keeps the border inside the
    // widget and on whole pixels: at width 200 the left stroke covers 0 to 1 and the right one 199
    // to 200.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(box, Style::cardRadius, Style::cardRadius);
    paintHoverOverlay(p, Style::cardRadius);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, Style::cardRadius, this);
}

} // namespace solmek
