/*
 * Builds and paints the member table of a contact list: a header with four captions, and one
 * button-like row for each member. Header and rows share the same margins, spacing and column
 * weights. A row takes its texts, contact id and mode in its constructor; afterwards only the
 * selected state can be changed from outside, through setSelected. It keeps no selection of its
 * own: taps, holds and the context menu go out as signals carrying the contact id, and the tick
 * changes only when setSelected answers.
 */
#include "features/contacts/contact_list_member_row.h"

#include "features/contacts/contacts_style.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/table_style.h"
#include "utils/string_extension.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>

namespace solmek {

namespace {

// Stretch factors for name, title, email and phone, out of a sum of 11: 1100 px to share gives
// about 300, 300, 300 and 200. Header and rows both index this array, so a new column needs an
// entry here and a cell in both.
constexpr int kColumnWeights[] = {3, 3, 3, 2};

QString orEmpty(const std::optional<QString> &value) { return value.value_or(QString()); }

// The whole text goes into the accessible name, so a screen reader gets it even where the label is
// elided. The colour is passed on as a function, not as a resolved value.
ElidedText *cell(const QString &text, const TextStyle &style, ElidedText::ColorToken color, QWidget *parent)
{
    auto *label = new ElidedText(text, style, color, 1, parent);
    label->setAccessibleName(text);
    if (!text.isEmpty())
        label->setToolTip(text);
    return label;
}

// The leading cell of a row: the initial in a round badge, or the selection marker.
class LeadingBadge : public QWidget {
public:
    LeadingBadge(QString letter, QWidget *parent) : QWidget(parent), m_letter(std::move(letter))
    {
        setFixedSize(ContactsStyle::memberAvatar, ContactsStyle::memberAvatar);
    }
    // Only a repaint is needed: the badge has a fixed size, so switching between initial and
    // marker never moves the name beside it.
    void setMarker(bool selectionMode, bool selected)
    {
        m_selectionMode = selectionMode;
        m_selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_selectionMode) {
            LucideIcon::paint(p, QRectF(rect()), m_selected ? Glyph::circleCheck : Glyph::circle,
                              ContactsStyle::memberMarker,
                              m_selected ? ContactsStyle::selectionInk(this) : AppTheme::txtTertiary(this));
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ContactsStyle::tint(ContactsStyle::indigo(this)));
        p.drawEllipse(QRectF(rect()));
        p.setPen(ContactsStyle::indigo(this));
        p.setFont(AppTheme::labelMediumStrong().font());
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
    bool m_selectionMode = false;
    bool m_selected = false;
};

// Installs the layout on the owner, which then owns it. Margins or spacing changed here change for
// header and rows alike.
QHBoxLayout *columns(QWidget *owner)
{
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(ContactsStyle::tablePadding, ContactsStyle::memberRowPadding, ContactsStyle::tablePadding,
                            ContactsStyle::memberRowPadding);
    row->setSpacing(ContactsStyle::rowGap);
    return row;
}

} // namespace

// The id of the embedded contact wins unless it is blank: with an embedded id of "  " and a
// contactId of "c7" the result is "c7". Trimming serves the test only, so an id with outer spaces
// is returned unchanged.
QString memberContactId(const ContactListMember &member)
{
    if (member.contact && !member.contact->id.trimmed().isEmpty())
        return member.contact->id;
    return member.contactId;
}

ContactListMembersHeader::ContactListMembersHeader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("contactListMembersHeader"));
    const TableStyle style = TableStyle::forWidget(this);
    auto *row = columns(this);
    const QStringList labels{QStringLiteral("Name"), QStringLiteral("Title / Organization"), QStringLiteral("Email"),
                             QStringLiteral("Phone")};
    // The weights are indexed by label, so there must not be more labels than entries in
    // kColumnWeights, or the loop reads past its end.
    for (int i = 0; i < labels.size(); ++i)
        row->addWidget(cell(labels.at(i), style.header, &AppTheme::txtSecondary, this), kColumnWeights[i]);
    // Keeps the width of the rows' action cell free, as the header has nothing to show there.
    row->addSpacing(ContactsStyle::memberActionColumn);
}

void ContactListMembersHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::dividerClr(this));
}

// A selected flag counts only in selection mode; outside it the row starts unselected whatever the
// caller passes. The mode decides which child widgets are built, so changing it takes a new row.
ContactListMemberRow::ContactListMemberRow(const ContactListMember &member, int index, bool last, bool selectionMode,
                                           bool selected, QWidget *parent)
    : KitButton(parent),
      m_contactId(memberContactId(member)),
      m_index(index),
      m_last(last),
      m_selectionMode(selectionMode),
      m_selected(selectionMode && selected)
{
    setObjectName(QStringLiteral("contactListMemberRow"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without an embedded contact the row shows the bare contact id as its name and leaves the
    // other three cells empty.
    const QString name = member.contact ? member.contact->name : member.contactId;
    const QString title = member.contact ? member.contact->displayTitle() : QString();
    const QString email = member.contact ? orEmpty(member.contact->email) : QString();
    const QString phone = member.contact ? orEmpty(member.contact->phone) : QString();
    setText(name);
    setAccessibleName(name);
    QStringList details;
    // Empty parts are left out so that no stray separators are read aloud: title "CEO", no email
    // and phone "555" become "CEO, 555".
    for (const QString &part : {title, email, phone}) {
        if (!part.isEmpty())
            details.append(part);
    }
    setAccessibleDescription(details.join(QStringLiteral(", ")));
    setCheckable(m_selectionMode);
    setChecked(m_selected);

    // Fires once if the press outlasts the platform's press-and-hold interval. m_held then tells
    // the release handler that this press has been used up, and setDown(false) ends the pressed
    // look while the button is still held.
    m_hold.setSingleShot(true);
    m_hold.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&m_hold, &QTimer::timeout, this, [this] {
        m_held = true;
        setDown(false);
        Q_EMIT selectRequested(m_contactId);
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A checkable button flips itself on a click; the page decides what is ticked.
        setChecked(m_selected);
        Q_EMIT tapped(m_contactId);
    });

    auto *row = columns(this);
    auto *nameCell = new QWidget(this);
    auto *nameRow = new QHBoxLayout(nameCell);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(ContactsStyle::rowGap);
    const QString letter = StringExtension::initialOf(name);
    auto *badge = new LeadingBadge(letter, nameCell);
    badge->setMarker(m_selectionMode, m_selected);
    // Kept for setSelected, which casts it back to LeadingBadge; storing any other widget type
    // here would break that cast.
    m_marker = badge;
    nameRow->addWidget(badge);
    auto *nameText = cell(name, AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, nameCell);
    nameText->setObjectName(QStringLiteral("contactListMemberName"));
    nameRow->addWidget(nameText, 1);
    nameRow->setAlignment(nameText, Qt::AlignVCenter);
    row->addWidget(nameCell, kColumnWeights[0]);
    row->addWidget(cell(title, AppTheme::bodySmall(), &AppTheme::txtSecondary, this), kColumnWeights[1],
                   Qt::AlignVCenter);
    row->addWidget(cell(email, AppTheme::bodySmall(), &AppTheme::txtSecondary, this), kColumnWeights[2],
                   Qt::AlignVCenter);
    row->addWidget(cell(phone, AppTheme::bodySmall(), &AppTheme::txtSecondary, this), kColumnWeights[3],
                   Qt::AlignVCenter);

    auto *action = new QWidget(this);
    action->setFixedWidth(ContactsStyle::memberActionColumn);
    auto *actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    // In selection mode the last cell holds a passive glyph and no remove button is created, so
    // m_remove is not assigned.
    if (m_selectionMode) {
        actionRow->addWidget(
            new PaintedGlyph(Glyph::ellipsis, ContactsStyle::actionGlyph, &AppTheme::txtTertiary, action), 0,
            Qt::AlignCenter);
    } else {
        m_remove = new GlyphButton(Glyph::x, QStringLiteral("Remove from list"), action);
        m_remove->setObjectName(QStringLiteral("contactListMemberRemove"));
        m_remove->setToolTip(QStringLiteral("Remove from list"));
        m_remove->setGlyphSize(ContactsStyle::actionGlyph);
        m_remove->setColorToken(&ContactsStyle::removeRed);
        connect(m_remove, &QAbstractButton::clicked, this, [this] { Q_EMIT removeRequested(m_contactId); });
        actionRow->addWidget(m_remove, 0, Qt::AlignCenter);
    }
    row->addWidget(action);
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child != m_remove)
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// Outside selection mode a true is ignored. setChecked does not emit clicked, so updating the tick
// from a tapped handler cannot cause another tap.
void ContactListMemberRow::setSelected(bool selected)
{
    m_selected = m_selectionMode && selected;
    setChecked(m_selected);
    static_cast<LeadingBadge *>(m_marker)->setMarker(m_selectionMode, m_selected);
    update();
}

// The height comes from the cells' layout, not from the button text, and the fixed vertical size
// policy holds the row to it.
QSize ContactListMemberRow::sizeHint() const { return layout()->totalSizeHint(); }

// Painted from back to front: selection tint or stripe, hover, divider, focus ring. The tint
// replaces the stripe, which falls on odd indexes (1, 3, 5), and the last row has no divider.
void ContactListMemberRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_selected)
        p.fillRect(rect(), ContactsStyle::tint(ContactsStyle::selectionInk(this)));
    else if (m_index % 2 == 1)
        p.fillRect(rect(), TableStyle::forWidget(this).stripe);
    paintHoverOverlay(p, 0);
    if (!m_last)
        p.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::dividerClr(this));
    if (showsFocusRing()) {
        p.setPen(QPen(ContactsStyle::indigo(this), ContactsStyle::focusRing));
        p.setBrush(Qt::NoBrush);
        // Drawn one pixel in from each edge, so a 200 by 40 row gets a 198 by 38 ring.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// Clears what an earlier hold may have left. Only a left press outside selection mode starts the
// timer, as a hold serves to enter that mode.
void ContactListMemberRow::mousePressEvent(QMouseEvent *event)
{
    m_held = false;
    if (event->button() == Qt::LeftButton && !m_selectionMode)
        m_hold.start();
    KitButton::mousePressEvent(event);
}

// Stopping the timer first keeps a short press from turning into a hold after release. With an
// interval of 800 ms, a release at 300 ms goes on to the button and becomes a click, while one at
// 900 ms finds m_held set and is swallowed.
void ContactListMemberRow::mouseReleaseEvent(QMouseEvent *event)
{
    m_hold.stop();
    if (m_held) {
        // The hold already started the selection; the release is no tap.
        m_held = false;
        setDown(false);
        event->accept();
        return;
    }
    KitButton::mouseReleaseEvent(event);
}

void ContactListMemberRow::keyPressEvent(QKeyEvent *event)
{
    // Alt+Left is the system's back: the page takes it, not the button's arrow-key focus move.
    if (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier) {
        // An ignored key event travels on to the parent widget. The modifiers must be exactly Alt;
        // Alt+Shift+Left still goes to the button.
        event->ignore();
        return;
    }
    KitButton::keyPressEvent(event);
}

void ContactListMemberRow::contextMenuEvent(QContextMenuEvent *event)
{
    // There is nothing to offer once selecting has begun, so the event is left to the parent.
    if (m_selectionMode) {
        event->ignore();
        return;
    }
    ElegantPopupItem select;
    select.value = QStringLiteral("select");
    select.label = QStringLiteral("Select");
    select.icon = Glyph::circleCheck;
    // The row may be gone by the time the popup answers, so the callback holds a guarded pointer
    // and does nothing once that is null. An invalid value selects nothing either; a valid one
    // needs no comparison, as the menu has a single item.
    QPointer<ContactListMemberRow> guard(this);
    showElegantPopup(this, {select}, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (guard && value.isValid())
                             Q_EMIT guard->selectRequested(guard->m_contactId);
                     }));
    event->accept();
}

} // namespace solmek
