// Shots of the kit's remaining surfaces: bullets, captions, dividers, the approval card,
// the themed container, the form card and the entity card with its overflow menu.
#include "shot_layout.h"
#include "shot_registry.h"

#include "kit/clean_container.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_hitl_card.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/form_card.h"
#include "kit/glyph_button.h"
#include "kit/velsaron_card.h"
#include "theme/app_fonts.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

using namespace solmek;

namespace {

// Nested columns inside the approval card and the form card pass false for stretch, while the
// outermost column of a shot keeps the default true.
QWidget *stack(std::initializer_list<QWidget *> children, int spacing = 12, bool stretch = true)
{
    return shots::shotColumn(children, spacing, stretch);
}

// The text colour goes in as a function of the widget, not as a fixed colour, so the label itself
// decides when to ask the theme for it. Word wrap is on, so long text grows downwards in the
// narrow shots instead of widening them.
ElegantSurfaceLabel *body(const QString &s)
{
    auto *label =
        new ElegantSurfaceLabel(s, AppTheme::bodyMedium(), [](const QWidget *c) { return AppTheme::txtPrimary(c); });
    label->setWordWrap(true);
    return label;
}

// A round initial standing in for an entity's picture.
class Avatar : public QWidget {
public:
    // The fixed 44 by 44 size keeps rect() square, which is what makes the drawn ellipse a circle.
    explicit Avatar(QChar initial) : m_initial(initial) { setFixedSize(44, 44); }

protected:
    // The theme colours are read during painting and not stored, so a repaint picks up whatever
    // the theme gives for this widget at that moment.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without this the default pen would draw an outline around the disc.
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::avatarBg(this));
        p.drawEllipse(rect());
        QFont f = AppTheme::labelLarge().withWeight(600).font();
        p.setFont(f);
        // The pen has to be set again after the disc, because QPainter draws no text while the pen
        // is Qt::NoPen.
        p.setPen(AppTheme::avatarFg(this));
        p.drawText(rect(), Qt::AlignCenter, QString(m_initial));
    }

private:
    QChar m_initial;
};

// The click handler is empty, since a shot needs just the look of the button. A glyph of 0 means
// none and skips setGlyph, leaving a plain text label.
QWidget *textAction(const QString &label, char32_t glyph = 0)
{
    auto *b = new TextActionButton(label, [] {});
    if (glyph)
        b->setGlyph(glyph);
    return b;
}

// Takes the first actionCount entries of a fixed list: 3 gives Open, Share and Archive, and 4 adds
// Delete.
VelsaronCard *entityCard(int actionCount, bool tappable)
{
    auto *card = new VelsaronCard(new Avatar(QLatin1Char('N')),
                                  QStringLiteral("Northern district outreach plan for the spring term"));
    card->setSubtitle(QStringLiteral("Updated 2 hours ago · 14 members"));
    card->setDescription(QStringLiteral("Door-to-door visits, two town-hall meetings and a volunteer drive. "
                                        "The plan is reviewed every Friday by the district lead."));
    QList<QWidget *> actions;
    const QList<QPair<QString, char32_t>> all{{QStringLiteral("Open"), 0},
                                              {QStringLiteral("Share"), 0},
                                              {QStringLiteral("Archive"), Glyph::x},
                                              {QStringLiteral("Delete"), Glyph::trash2}};
    // The second condition caps the count at the list's length, so asking for 6 still yields four
    // actions; 0 yields an empty list.
    for (int i = 0; i < actionCount && i < all.size(); ++i)
        actions.append(textAction(all.at(i).first, all.at(i).second));
    card->setActions(actions);
    // The handler does nothing; what differs between the two variants is whether one is set.
    if (tappable)
        card->setOnTap([] {});
    return card;
}

} // namespace

SOLMEK_SHOT(
    "kit-surfaces-text",
    [](QWidget *) {
        // The second bullet is long enough to wrap at this shot's width of 440. The second
        // divider's margins are left, top, right, bottom, so it gets 8 px above and below and none
        // at the sides.
        return stack(
            {new ElegantSectionLabel(QStringLiteral("Key points (unchanged Case)")),
             new ElegantBulletRow(QStringLiteral("Short point.")),
             new ElegantBulletRow(QStringLiteral("A longer point that wraps onto a second line so the dot stays beside "
                                                 "the first line only.")),
             new ElegantDivider(), new ElegantSectionLabel(QStringLiteral("After a divider with padding")),
             new ElegantDivider(QMargins(0, 8, 0, 8)), body(QStringLiteral("Body text under the padded divider."))},
            10);
    },
    QSize(440, 330));

SOLMEK_SHOT(
    "kit-surfaces-containers",
    [](QWidget *) {
        auto *hitlContent = stack({new ElegantToneChip(QStringLiteral("APPROVAL NEEDED"), ElegantTone::warning, false),
                                   body(QStringLiteral("Send the weekly digest to 1,204 subscribers?")),
                                   new PrimaryButton(QStringLiteral("Approve"), [] {})},
                                  8, false);
        auto *hitl = new ElegantHitlCard(hitlContent, QMargins(16, 16, 16, 16));
        auto *clean = new CleanContainer(body(QStringLiteral("Clean container, radius 16")), QMargins(16, 16, 16, 16));
        // The third argument overrides the corner radius that the container above leaves at its
        // default; fill, border and width are then set by hand, so both variants stand side by
        // side.
        auto *cleanSmall = new CleanContainer(body(QStringLiteral("Radius 6, own fill and border, width 260")),
                                              QMargins(12, 12, 12, 12), AppTheme::radiusControl);
        cleanSmall->setBackgroundColor(AppTheme::warmSurfaceClr());
        cleanSmall->setBorderColor(AppTheme::accent());
        cleanSmall->setFixedWidth(260);
        auto *form = new FormCard(stack({new ElegantSectionLabel(QStringLiteral("Form card")),
                                         body(QStringLiteral("Fields of a form sit here, 16 px from the edge."))},
                                        6, false));
        return stack({hitl, clean, cleanSmall, form}, 16);
    },
    QSize(460, 560));

SOLMEK_SHOT(
    "kit-surfaces-velsaron",
    [](QWidget *) {
        auto *plain = new VelsaronCard(new Avatar(QLatin1Char('A')), QStringLiteral("Title only, empty subtitle"));
        // Both strings are set explicitly to empty, so this card shows what happens to the space
        // of lines that were given but hold nothing.
        plain->setSubtitle(QString());
        plain->setDescription(QString());
        auto *three = entityCard(3, false);
        auto *withBody = new VelsaronCard(new Avatar(QLatin1Char('B')), QStringLiteral("Card with a body"));
        withBody->setSubtitle(QStringLiteral("Tappable"));
        withBody->setBody(new ElegantToneChip(QStringLiteral("ACTIVE"), ElegantTone::success, false));
        withBody->setOnTap([] {});
        // Here the card has no parent yet, so window() would return the card itself. The zero
        // timer runs once control is back in the event loop, after stack() has placed it. The
        // window is activated first because a widget gets keyboard focus only in the active
        // window, and the Tab reason makes it count as keyboard focus.
        QTimer::singleShot(0, withBody, [withBody] {
            QApplication::setActiveWindow(withBody->window());
            withBody->setFocus(Qt::TabFocusReason);
        });
        return stack({plain, three, withBody}, 16);
    },
    QSize(520, 560), 200);

SOLMEK_SHOT(
    "kit-surfaces-velsaron-menu",
    [](QWidget *) {
        auto *card = entityCard(4, true);
        // Deferred for the same reason as in the previous shot: the menu needs the card inside its
        // real window. Focus goes to the button before the menu opens, as it would for a keyboard
        // user.
        QTimer::singleShot(0, card, [card] {
            QApplication::setActiveWindow(card->window());
            card->moreButton()->setFocus(Qt::TabFocusReason);
            card->openMoreMenu();
        });
        return stack({card});
    },
    QSize(520, 400), 400);
