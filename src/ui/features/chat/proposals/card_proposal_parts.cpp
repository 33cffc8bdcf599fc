/*
 * Builds the small widgets that proposal cards are put together from, and runs the connect step of
 * the prerequisite ones. The builders parent what they create to the widget passed in, so Qt
 * deletes it along with that parent. For connecting, showState arms the tile's tap, and
 * connectInPlace raises the card state's connecting flag, waits for the result, reports it and
 * drops the flag. The tile keeps no copy of those flags, so showState has to run again after they
 * change for the icon, arrow and tap to follow.
 */
#include "features/chat/proposals/card_proposal_parts.h"

#include "features/chat/proposals/card_proposal_style.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_note_text.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/selectable_button_accessible.h"
#include "kit/wrap_row_layout.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace solmek {

QWidget *proposalFallbackLine(const QString &text, QWidget *parent, const TextStyle &style)
{
    auto *fallback = new ElidedText(text, style, &AppTheme::txtSecondary, 0, parent);
    fallback->setObjectName(QStringLiteral("proposalFallback"));
    fallback->setAccessibleName(fallback->text());
    return fallback;
}

QString dayMonthYearText(const QDateTime &date)
{
    // A fixed English table keeps the text the same under any system locale. QDate counts months
    // from 1 and the array from 0, so March (3) reads kMonths[2].
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = date.date();
    return QString::number(day.day()) + QLatin1Char(' ') + QLatin1String(kMonths[day.month() - 1]) + QLatin1Char(' ') +
           QString::number(day.year());
}

// Takes the child over: it is reparented to the new box and deleted with it. The stretch after it
// soaks up the spare width, so the chip is not pulled across the row.
QWidget *leftAlignedChip(QWidget *child, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    child->setParent(box);
    row->addWidget(child);
    row->addStretch(1);
    return box;
}

// Labels are clipped one by one before they become chips. An empty list still returns a box, only
// without chips, so the caller can add the result to a layout unchecked.
QWidget *toneChipStrip(const QStringList &labels, ElegantTone tone, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *wrap = new WrapRowLayout(box, AppTheme::space6, AppTheme::space6);
    for (const QString &label : labels)
        wrap->addWidget(new ElegantToneChip(clippedServerText(label), tone, false, box));
    return box;
}

QWidget *mutedLine(const QString &text, bool italic, QWidget *parent, ElidedText::ColorToken color)
{
    auto *box = new QWidget(parent);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, AppTheme::space2, 0, AppTheme::space2);
    // The two styles need different widgets: italic text goes through ProposalNoteText, plain text
    // through ElidedText. Both sit in the same box, so callers get the same vertical margins
    // either way.
    if (italic) {
        col->addWidget(new ProposalNoteText(text, ProposalNoteText::italic(ProposalCardStyle::value()), color, box));
    } else {
        auto *line = new ElidedText(text, ProposalCardStyle::value(), color, 0, box);
        line->setAccessibleName(text);
        col->addWidget(line);
    }
    return box;
}

DiffPanel::DiffPanel(const QString &text, ElegantTone tone, QWidget *parent) : QWidget(parent), m_tone(tone)
{
    setObjectName(QStringLiteral("proposalDiffPanel"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    // The text is trimmed before the test, so a value of spaces or line breaks shows the dash just
    // as an empty one does. The same string becomes the accessible name, which keeps what is read
    // out equal to what is drawn.
    const QString shown = text.trimmed().isEmpty() ? QStringLiteral("—") : clippedServerText(text.trimmed());
    auto *label = new ElidedText(shown, ProposalCardStyle::valueMore(), &AppTheme::txtPrimary, 0, this);
    label->setAccessibleName(shown);
    col->addWidget(label);
}

// Only the background is painted here; the text is a child label and draws itself on top. The tint
// is the tone's colour at 0.08 alpha.
void DiffPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(elegantToneColor(m_tone), CardProposalStyle::panelTint));
    p.drawRoundedRect(QRectF(rect()), AppTheme::space6, AppTheme::space6);
}

// The choice is fixed at construction and has no setter, so a changed choice needs a new row.
// Pressing a row does not mark it chosen; it only runs the callback, which may be empty.
ProposalRadioRow::ProposalRadioRow(const QString &label, bool chosen, std::function<void()> onChoose, QWidget *parent)
    : KitButton(parent), m_chosen(chosen)
{
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setText(label);
    setAccessibleName(label);
    SelectableButtonAccessible::setSelected(this, chosen);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onChoose = std::move(onChoose)] {
        if (onChoose)
            onChoose();
    });
}

// Measures with the same font paintEvent draws with, since the chosen label is semi-bold and so
// usually wider. The height fits the taller of mark and text: with an 18 px mark and a 22 px line
// it is 22 plus twice 6, or 34.
QSize ProposalRadioRow::sizeHint() const
{
    const QFontMetrics fm(CardProposalStyle::radioLabel(m_chosen).font());
    return {AppTheme::space4 * 2 + CardProposalStyle::radioMark + AppTheme::space8 + fm.horizontalAdvance(text()),
            AppTheme::space6 * 2 + qMax(CardProposalStyle::radioMark, fm.height())};
}

void ProposalRadioRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, AppTheme::space6);
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::accent(), 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset centres the 1 px pen on pixel centres, so the ring stays sharp and
        // is not cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::space6, AppTheme::space6);
    }
    const int mark = CardProposalStyle::radioMark;
    // The mark is centred on the row's real height: at 34 px it starts at (34 - 18) / 2 = 8.
    const QRect markRect(AppTheme::space4, (height() - mark) / 2, mark, mark);
    LucideIcon::paint(p, markRect, m_chosen ? Glyph::circleDot : Glyph::circle, mark,
                      m_chosen ? ProposalCardStyle::infoBlue() : AppTheme::txtTertiary(this));
    p.setFont(CardProposalStyle::radioLabel(m_chosen).font());
    p.setPen(AppTheme::txtPrimary(this));
    // The left inset repeats the mark's offset, size and gap used in sizeHint; change them
    // together or the label no longer fits the hinted width.
    const QRect textRect = rect().adjusted(AppTheme::space4 + mark + AppTheme::space8, 0, -AppTheme::space4, 0);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
}

// Returns the still empty column for the caller to fill. The body that holds it is parented to the
// card, so the caller must not delete the layout.
QVBoxLayout *prerequisiteCardBody(ElegantCard *card)
{
    card->setAccentColor(ProposalCardStyle::infoBlue());
    auto *body = new QWidget(card);
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppTheme::space12);
    card->setPadding(QMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20));
    card->setChild(body);
    return col;
}

PrerequisiteConnectTile::PrerequisiteConnectTile(const QString &objectName, QWidget *parent) : ElegantCard(parent)
{
    setObjectName(objectName);
    setAccentColor(ProposalCardStyle::infoBlue());
    setElevation(ElegantElevation::flat);
    auto *tileBody = new QWidget(this);
    auto *tileRow = new QHBoxLayout(tileBody);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->setSpacing(AppTheme::space8);
    m_icon = new QStackedWidget(tileBody);
    m_icon->setFixedSize(16, 16);
    // Page 0 is the glyph and page 1 the spinner. showState picks pages by index and casts page 0
    // to PaintedGlyph, so this order and type must stay.
    m_icon->addWidget(new PaintedGlyph(Glyph::link, 16, ProposalCardStyle::infoBlue(), m_icon));
    auto *spinner = new CircularLoader(m_icon);
    spinner->setFixedSize(16, 16);
    m_icon->addWidget(spinner);
    tileRow->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_text = new ElidedText(QString(), ProposalCardStyle::tile(), &AppTheme::txtPrimary, 0, tileBody);
    tileRow->addWidget(m_text, 1);
    m_trailing = new PaintedGlyph(Glyph::arrowRight, 14, ProposalCardStyle::infoBlue(), tileBody);
    tileRow->addWidget(m_trailing, 0, Qt::AlignVCenter);
    setPadding(QMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12));
    setChild(tileBody);
}

void PrerequisiteConnectTile::showState(const QString &text, const HitlCardState *card, bool connected,
                                        std::function<void()> onPress)
{
    const bool connecting = card && card->connecting();
    m_text->setText(text);
    setAccessibleName(text);
    m_icon->setCurrentIndex(connecting ? 1 : 0);
    // The glyph is set even while the spinner covers it, so the right mark is there once page 0
    // returns. Connecting wins over connected for what is visible.
    static_cast<PaintedGlyph *>(m_icon->widget(0))->setGlyph(connected ? Glyph::circleCheckBig : Glyph::link);
    m_trailing->setVisible(!connecting && !connected);
    // Submitting blocks the tap but, unlike connecting, leaves the arrow showing. A null card
    // counts as neither, so the tile can then be pressed unless it is connected.
    const bool ready = !connecting && !connected && !(card && card->submitting());
    setOnTap(ready ? std::move(onPress) : std::function<void()>());
}

// Connected is tested first, so the label no longer matters once the account is there; before
// that, an empty label falls back to the general wording.
void showConnectNote(ElidedText *note, const QString &label, bool connected)
{
    const QString text =
        connected         ? QStringLiteral("You're connected. \"Save for later\" locks this plan in.")
        : label.isEmpty() ? QStringLiteral("\"Save for later\" keeps this plan. It starts working once you connect the "
                                           "account.")
                          : QStringLiteral("\"Save for later\" keeps this plan. It starts working once ") + label +
                                QStringLiteral(" is connected.");
    note->setText(text);
    note->setAccessibleName(text);
}

// The guarded pointers are taken by value, so they live in the coroutine's frame and turn null if
// their object dies during the wait. settle and refresh are called without a check, so both must
// hold a function.
QCoro::Task<void> connectInPlace(QPointer<QObject> owner, QPointer<HitlCardState> card, OAuthConnectTarget target,
                                 std::function<void(bool connected)> settle, std::function<void()> refresh)
{
    if (card)
        card->setConnecting(true);
    auto connecting = runInPlaceConnect(std::move(target));
    const InPlaceConnectResult result = co_await std::move(connecting);
    // Runs even when the owner is gone, so settle must not rely on the owner being alive.
    settle(result == InPlaceConnectResult::success);
    // The card is tested again because it may have been deleted during the wait; if it lives, its
    // flag drops even without an owner.
    if (card)
        card->setConnecting(false);
    if (!owner)
        co_return;
    refresh();
    // Only an outright failure raises the toast; any other result ends quietly after the refresh.
    if (result == InPlaceConnectResult::failed) {
        if (UiHost *host = UiHost::instance())
            host->showToast(ToastRequest{QStringLiteral("Couldn't connect. Try again."),
                                         std::nullopt,
                                         ToastVariant::info,
                                         4000,
                                         {},
                                         std::nullopt});
    }
}

} // namespace solmek
