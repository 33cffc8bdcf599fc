/*
 * Turns one contact into the separate cards of its detail view. Each public builder creates its
 * widgets from the data passed in and hands back the outermost one without giving it a parent, so
 * the caller has to place it. Builders for optional data return null when there is nothing to
 * show, while the profile header, the lists section and the loading skeleton always return a
 * widget. Most cards start from card(), which supplies the heading and a column, and are then
 * filled with rows or tinted chips. No state is kept between calls, so a changed contact needs
 * newly built cards.
 */
#include "features/contacts/contact_detail_cards.h"

#include "features/contacts/contact_presentation.h"
#include "features/contacts/contacts_style.h"
#include "kit/asset_icon.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/shimmer_loader.h"
#include "kit/wrap_row_layout.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek::ContactDetailCards {

namespace {

using P = ContactsStyle;

// Makes a label that wraps and announces its own text. The parent may stay null because a layout
// adopts the label once it is added to one that belongs to a widget. Callers that need a single
// line turn wrapping off again afterwards.
ElegantSurfaceLabel *text(const QString &value, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                          QWidget *parent = nullptr)
{
    auto *label = new ElegantSurfaceLabel(value, style, std::move(color), parent);
    label->setAccessibleName(value);
    label->setWordWrap(true);
    return label;
}

// Wraps a colour already chosen as a colour function. The widget argument is ignored, so the label
// gets the same colour each time it asks, unlike functions such as &AppTheme::txtPrimary, which
// are looked up when called.
ElegantSurfaceLabel::ColorFn fixed(QColor color)
{
    return [color](const QWidget *) { return color; };
}

// A rounded square in the accent's faint tint with the kind's icon.
class IconSquare : public QWidget {
public:
    // The layout makes this square the parent of the icon, so the icon is deleted together with
    // it. The caller must not reuse one icon for two squares.
    IconSquare(QWidget *icon, QColor accent) : m_accent(accent)
    {
        setFixedSize(P::iconSquare, P::iconSquare);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(icon, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(P::tint(m_accent));
        p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
    }

private:
    QColor m_accent;
};

// The accent is used twice: at full strength for the glyph and, through tint(), for the square
// behind it.
IconSquare *glyphSquare(char32_t glyph, QColor accent)
{
    return new IconSquare(new PaintedGlyph(glyph, P::iconGlyph, accent), accent);
}

// A pill in a faint tint of its ink, with an optional leading glyph.
class TintChip : public QWidget {
public:
    TintChip(const QString &label, QColor ink, std::optional<char32_t> glyph = std::nullopt) : m_ink(ink)
    {
        setObjectName(QStringLiteral("contactChip"));
        setAccessibleName(label);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
        row->setSpacing(AppTheme::space4);
        if (glyph)
            row->addWidget(new PaintedGlyph(*glyph, P::chipGlyph, ink));
        // The ink is fixed at construction and shared by glyph, text and background. Wrapping is
        // switched off so that the chip stays a single line.
        m_text = text(label, ContactsStyle::forWidget().chip, fixed(ink));
        m_text->setWordWrap(false);
        row->addWidget(m_text);
        // Maximum makes the size hint the upper limit of the width, so a chip in a wide layout
        // stays as narrow as its content instead of stretching across the card.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    // The cast holds because the constructor installs a QHBoxLayout and nothing here replaces it.
    // listsSection() uses this to append a remove button after the text.
    QHBoxLayout *row() const { return static_cast<QHBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(P::tint(m_ink));
        // Half the height caps the radius, so a low chip gets fully round ends. At a height of 20
        // the radius is at most 10, whatever chipRadius allows.
        const qreal r = qMin<qreal>(P::chipRadius, height() / 2.0);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor m_ink;
    ElegantSurfaceLabel *m_text = nullptr;
};

// The two ends of a card under construction: box is what a builder returns, column is where it
// adds content. The column belongs to the widget inside the box, so it is valid only as long as
// the box lives.
struct Card {
    CleanContainer *box = nullptr;
    QVBoxLayout *column = nullptr;
};

// A full-width card opened by its heading; the heading names the card for assistive technology.
Card card(const QString &heading, const QString &objectName)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(P::rowGap);
    auto *caption = new ElegantSectionLabel(heading);
    caption->setAccessibleName(heading);
    caption->setObjectName(QStringLiteral("contactCardHeading"));
    // The caption must be the first item of the column, because listsSection() fetches it again as
    // item 0.
    column->addWidget(caption);
    const int pad = P::cardPadding;
    auto *box = new CleanContainer(inner, QMargins(pad, pad, pad, pad));
    box->setObjectName(objectName);
    box->setAccessibleName(heading);
    return {box, column};
}

// The icon square, the label above and the value below.
QWidget *labelledRow(QWidget *icon, const QString &label, const QString &value, ElegantSurfaceLabel::ColorFn valueInk,
                     const QString &objectName, bool elideValue = false)
{
    const ContactsStyle style = ContactsStyle::forWidget();
    auto *row = new QWidget;
    row->setObjectName(objectName);
    // The row carries label and value as one name, for example "Email: a@b", so the pair can be
    // announced together.
    row->setAccessibleName(label + QStringLiteral(": ") + value);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(P::rowGap);
    // Top alignment keeps the icon level with the label when a long value wraps over several
    // lines.
    line->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    texts->addWidget(text(label, style.rowLabel, &AppTheme::txtSecondary));
    auto *valueText = text(value, style.rowValue, std::move(valueInk));
    valueText->setObjectName(QStringLiteral("contactRowValue"));
    // For values without good break points, such as web addresses. The Ignored policy drops the
    // text's own width from the layout's calculation, so a long value cannot force the card wider,
    // and the tooltip still gives the value in full.
    if (elideValue) {
        valueText->setWordWrap(false);
        valueText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        valueText->setToolTip(value);
    }
    texts->addWidget(valueText);
    line->addLayout(texts, 1);
    return row;
}

// Places dividers between rows only, none before the first or after the last: three rows get two
// dividers, a single row gets none.
void addRows(QVBoxLayout *column, const QList<QWidget *> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            column->addWidget(new ElegantDivider(QMargins()));
        column->addWidget(rows.at(i));
    }
}

// Treats an absent value and an empty string alike. Callers dereference the optional only after
// this returned true.
bool filled(const std::optional<QString> &value) { return value && !value->isEmpty(); }

} // namespace

QWidget *profileHeader(const Contact &contact)
{
    const ContactsStyle style = ContactsStyle::forWidget();
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);

    // A local class is enough because it only overrides paintEvent() and needs no signals or
    // slots. It takes its object name and accessible name from here, since it paints its text
    // itself and has no label child.
    class Avatar : public QWidget {
    public:
        explicit Avatar(QString initials) : m_initials(std::move(initials))
        {
            setFixedSize(P::avatarSize, P::avatarSize);
            setObjectName(QStringLiteral("contactAvatar"));
            setAccessibleName(m_initials);
        }
        QString m_initials;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            // The gradient runs from the top left to the bottom right corner and is rebuilt from
            // the current rectangle at each paint.
            QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
            gradient.setColorAt(0, P::indigo());
            gradient.setColorAt(1, P::violet());
            p.setPen(Qt::NoPen);
            p.setBrush(gradient);
            p.drawEllipse(rect());
            // The pen was set to NoPen for the circle, so it needs a colour again before the
            // initials are drawn; without one the text would not appear.
            p.setPen(P::onAccent());
            p.setFont(ContactsStyle::forWidget(this).name.font());
            p.drawText(rect(), Qt::AlignCenter, m_initials);
        }
    };
    column->addWidget(new Avatar(ContactPresentation::initials(contact.name)), 0, Qt::AlignHCenter);
    auto *name = text(contact.name, style.name, &AppTheme::txtPrimary);
    name->setObjectName(QStringLiteral("contactName"));
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    const QString subtitle = contact.displayTitle();
    // The subtitle line is left out entirely when empty, so no blank gap remains between the name
    // and the visibility chip.
    if (!subtitle.isEmpty()) {
        auto *title = text(subtitle, style.subtitle, &AppTheme::txtSecondary);
        title->setObjectName(QStringLiteral("contactDisplayTitle"));
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
    }
    // Any type other than PUBLIC is presented as private, with the lock glyph and the secondary
    // text colour. That colour is resolved once, here, and stays with the chip.
    const bool isPublic = contact.type == ContactType::PUBLIC;
    auto *chip =
        new TintChip(isPublic ? QStringLiteral("Public") : QStringLiteral("Private"),
                     isPublic ? P::blue() : AppTheme::txtSecondary(nullptr), isPublic ? Glyph::globe : Glyph::lock);
    chip->setObjectName(QStringLiteral("contactVisibility"));
    column->addWidget(chip, 0, Qt::AlignHCenter);
    const int pad = P::cardPadding;
    auto *box = new CleanContainer(inner, QMargins(pad, pad, pad, pad));
    box->setObjectName(QStringLiteral("contactProfileCard"));
    box->setAccessibleName(contact.name);
    return box;
}

QWidget *aboutCard(const Contact &contact)
{
    if (contact.description.isEmpty())
        return nullptr;
    Card c = card(QStringLiteral("About"), QStringLiteral("contactAboutCard"));
    auto *body = text(contact.description, ContactsStyle::forWidget().body, &AppTheme::txtPrimary);
    body->setObjectName(QStringLiteral("contactDescription"));
    // Lets the user select and copy parts of the description with the mouse.
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c.column->addWidget(body);
    return c.box;
}

QWidget *contactInfoCard(const Contact &contact)
{
    // What a row needs, gathered first so that the card is created only when at least one item
    // exists. The order of the appends below is the order on screen.
    struct Item {
        char32_t glyph;
        QString label;
        QString value;
        QColor accent;
    };
    QList<Item> items;
    if (filled(contact.email))
        items.append({Glyph::mail, QStringLiteral("Email"), *contact.email, P::blue()});
    if (filled(contact.phone))
        items.append({Glyph::phone, QStringLiteral("Phone"), *contact.phone, P::green()});
    // Checked for presence only, not through filled(), because the number comes from
    // fullWhatsapp() rather than from a plain field.
    if (const std::optional<QString> whatsapp = contact.fullWhatsapp())
        items.append({Glyph::messageCircle, QStringLiteral("WhatsApp"), *whatsapp, P::whatsapp()});
    if (filled(contact.organization))
        items.append({Glyph::building2, QStringLiteral("Organization"), *contact.organization, P::indigo()});
    if (filled(contact.title))
        items.append({Glyph::briefcase, QStringLiteral("Title"), *contact.title, P::violet()});
    // Additional numbers follow all the main fields instead of sitting beside the main phone. They
    // share its glyph and green accent, so the label is what tells them apart.
    for (const QJsonObject &phone : contact.additionalPhones())
        items.append({Glyph::phone,
                      ContactPresentation::entryText(phone, QStringLiteral("label"), QStringLiteral("Phone")),
                      ContactPresentation::entryText(phone, QStringLiteral("number")), P::green()});
    for (const QJsonObject &mail : contact.additionalEmails())
        items.append({Glyph::mail,
                      ContactPresentation::entryText(mail, QStringLiteral("label"), QStringLiteral("Email")),
                      ContactPresentation::entryText(mail, QStringLiteral("address")), P::blue()});
    if (items.isEmpty())
        return nullptr;
    Card c = card(QStringLiteral("CONTACT INFO"), QStringLiteral("contactInfoCard"));
    QList<QWidget *> rows;
    // Labels and values are copied into the row's widgets, so the item list may go away when this
    // function returns.
    for (const Item &item : items)
        rows.append(labelledRow(glyphSquare(item.glyph, item.accent), item.label, item.value, &AppTheme::txtPrimary,
                                QStringLiteral("contactInfoRow")));
    addRows(c.column, rows);
    return c.box;
}

QWidget *addressesCard(const Contact &contact)
{
    const QList<QJsonObject> addresses = contact.addresses();
    if (addresses.isEmpty())
        return nullptr;
    const ContactsStyle style = ContactsStyle::forWidget();
    Card c = card(QStringLiteral("Addresses"), QStringLiteral("contactAddressesCard"));
    QList<QWidget *> rows;
    // Addresses have no icon square, so each block is built by hand here instead of by
    // labelledRow(). It keeps the same object name for the value and the same "label: value"
    // accessible name.
    for (const QJsonObject &address : addresses) {
        auto *block = new QWidget;
        block->setObjectName(QStringLiteral("contactAddress"));
        const QString label =
            ContactPresentation::entryText(address, QStringLiteral("label"), QStringLiteral("Address"));
        const QString line = ContactPresentation::addressLine(address);
        block->setAccessibleName(label + QStringLiteral(": ") + line);
        auto *lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(AppTheme::space2);
        lines->addWidget(text(label, style.rowLabel, &AppTheme::txtSecondary));
        auto *value = text(line, style.rowValue, &AppTheme::txtPrimary);
        value->setObjectName(QStringLiteral("contactRowValue"));
        lines->addWidget(value);
        rows.append(block);
    }
    addRows(c.column, rows);
    return c.box;
}

QWidget *webAndSocialCard(const Contact &contact)
{
    const QList<QJsonObject> websites = contact.websites();
    const QList<QJsonObject> socials = contact.socialProfiles();
    // One card serves both kinds, so it is dropped only if both lists are empty. Websites come
    // first, then profiles, with dividers running through the whole sequence.
    if (websites.isEmpty() && socials.isEmpty())
        return nullptr;
    Card c = card(QStringLiteral("Web & Social"), QStringLiteral("contactWebCard"));
    QList<QWidget *> rows;
    for (const QJsonObject &site : websites) {
        rows.append(
            labelledRow(glyphSquare(Glyph::globe, P::blue()),
                        ContactPresentation::entryText(site, QStringLiteral("label"), QStringLiteral("Website")),
                        ContactPresentation::entryText(site, QStringLiteral("url")), &P::blue,
                        QStringLiteral("contactWebsiteRow"), true));
    }
    for (const QJsonObject &profile : socials) {
        const QString label = ContactPresentation::entryText(profile, QStringLiteral("label"));
        const QColor ink = P::platformColor(label, nullptr);
        const std::optional<QString> key = ContactPresentation::socialGlyphKey(label);
        // Two lookups can each come up empty: the label may have no glyph key, and a key may have
        // no asset. Either way the generic link glyph is drawn in the same ink.
        const std::optional<QString> asset = key ? providerIconAsset(*key) : std::nullopt;
        QWidget *icon = nullptr;
        if (asset) {
            auto *svg = new AssetIcon(*asset, P::iconGlyph, nullptr);
            svg->setColor(ink);
            icon = svg;
        } else {
            icon = new PaintedGlyph(Glyph::link, P::iconGlyph, ink);
        }
        icon->setObjectName(asset ? QStringLiteral("contactSocialAsset") : QStringLiteral("contactSocialLink"));
        // The raw label drives the colour and icon lookups above; "Social" replaces an empty one
        // only for display.
        auto *row = labelledRow(new IconSquare(icon, ink), label.isEmpty() ? QStringLiteral("Social") : label,
                                ContactPresentation::entryText(profile, QStringLiteral("userName")), fixed(ink),
                                QStringLiteral("contactSocialRow"));
        // The properties record on the row which colour and asset were chosen. An empty glyphAsset
        // means the link glyph was used.
        row->setProperty("platformColor", ink);
        row->setProperty("glyphAsset", asset.value_or(QString()));
        rows.append(row);
    }
    addRows(c.column, rows);
    return c.box;
}

// The current day comes in as an argument instead of being read from the clock, so all rows of a
// card are counted from the same day.
QWidget *specialDaysCard(const Contact &contact, const QDate &today)
{
    if (contact.specialDays.isEmpty())
        return nullptr;
    const ContactsStyle style = ContactsStyle::forWidget();
    Card c = card(QStringLiteral("Special Days"), QStringLiteral("contactSpecialDaysCard"));
    QList<QWidget *> rows;
    for (const SpecialDay &day : contact.specialDays) {
        const QColor accent = P::specialDayAccent(day.type);
        const QDate date = day.date.date();
        const QString name = ContactPresentation::displayName(day);
        // Only month and day are shown, such as "July 4", without the year, in the month names of
        // the default locale.
        const QString when = QLocale().toString(date, QStringLiteral("MMMM d"));
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("contactSpecialDayRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(P::rowGap);
        line->addWidget(glyphSquare(ContactPresentation::specialDayGlyph(day.type), accent));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space2);
        texts->addWidget(text(name, style.rowValue, &AppTheme::txtPrimary));
        texts->addWidget(text(when, style.rowLabel, &AppTheme::txtSecondary));
        line->addLayout(texts, 1);
        // An invalid date skips the day count altogether, and countdownText() may itself yield
        // nothing. In both cases the row appears without a chip.
        const std::optional<QString> countdown =
            date.isValid() ? ContactPresentation::countdownText(ContactPresentation::daysUntilNext(date, today))
                           : std::nullopt;
        QString spoken = name + QStringLiteral(", ") + when;
        if (countdown) {
            const int days = ContactPresentation::daysUntilNext(date, today);
            // The limit itself counts as near. If countdownNear were 7, a day 7 days away would be
            // orange with "near" true, and one 8 days away green with "near" false. Both
            // comparisons must change together.
            auto *chip = new TintChip(*countdown, days > P::countdownNear ? P::green() : P::orange());
            chip->setObjectName(QStringLiteral("contactCountdown"));
            chip->setProperty("near", days <= P::countdownNear);
            line->addWidget(chip, 0, Qt::AlignVCenter);
            spoken += QStringLiteral(", ") + *countdown;
        }
        // Set last, because the countdown is appended to the spoken text only when there is one.
        row->setAccessibleName(spoken);
        rows.append(row);
    }
    addRows(c.column, rows);
    return c.box;
}

QWidget *tagsSection(const Contact &contact)
{
    if (contact.tags.isEmpty())
        return nullptr;
    Card c = card(QStringLiteral("TAGS"), QStringLiteral("contactTagsSection"));
    // The chips need a widget of their own, as the wrapping layout is separate from the card's
    // vertical column. Tags keep the contact's order, and a repeated tag gets a chip each time.
    auto *holder = new QWidget;
    auto *wrap = new WrapRowLayout(holder, AppTheme::space8, AppTheme::space8);
    for (const QString &tag : contact.tags) {
        auto *chip = new TintChip(tag, AppTheme::txtSecondary(nullptr));
        chip->setObjectName(QStringLiteral("contactTag"));
        wrap->addWidget(chip);
    }
    c.column->addWidget(holder);
    return c.box;
}

QWidget *listsSection(const Contact &contact, const ListActions &actions)
{
    Card c = card(QStringLiteral("LISTS"), QStringLiteral("contactListsSection"));
    // The heading row carries "Add" beside the caption.
    auto *heading = c.column->itemAt(0)->widget();
    // removeWidget() takes the caption out of the column without deleting it, so it can be placed
    // in the new row. That row then goes in at index 0 to stay above the content.
    c.column->removeWidget(heading);
    auto *top = new QHBoxLayout;
    top->addWidget(heading, 1);
    auto *add = new TextActionButton(QStringLiteral("Add"), actions.add);
    add->setObjectName(QStringLiteral("contactListsAdd"));
    add->setGlyph(Glyph::plus);
    add->setContentTone(P::indigo());
    top->addWidget(add);
    c.column->insertLayout(0, top);
    // Without lists a framed hint takes the place of the chips. The heading row was built before
    // this early return, so "Add" is available in both cases.
    if (contact.lists.isEmpty()) {
        auto *empty = new QWidget;
        auto *row = new QHBoxLayout(empty);
        row->addWidget(new PaintedGlyph(Glyph::list, P::iconGlyph, &AppTheme::txtTertiary));
        auto *label =
            text(QStringLiteral("Not in any lists yet"), ContactsStyle::forWidget().body, &AppTheme::txtSecondary);
        label->setObjectName(QStringLiteral("contactNoLists"));
        row->addWidget(label, 1);
        const int pad = P::rowGap;
        auto *frame = new CleanContainer(empty, QMargins(pad, pad, pad, pad), AppTheme::radiusPicker);
        frame->setBorderColor(AppTheme::bdrLight(nullptr));
        c.column->addWidget(frame);
        return c.box;
    }
    auto *holder = new QWidget;
    auto *wrap = new WrapRowLayout(holder, AppTheme::space8, AppTheme::space8);
    for (const ContactListInfo &list : contact.lists) {
        auto *chip = new TintChip(list.name, P::indigo(), Glyph::list);
        chip->setObjectName(QStringLiteral("contactListChip"));
        // The list's name is part of the button's text and tooltip, so the otherwise identical x
        // buttons can be told apart.
        auto *remove = new GlyphButton(Glyph::x, QStringLiteral("Remove from ") + list.name);
        remove->setObjectName(QStringLiteral("contactListRemove"));
        remove->setToolTip(QStringLiteral("Remove from ") + list.name);
        remove->setGlyphSize(P::chipGlyph);
        remove->setTapRadius(P::chipGlyph / 2 + AppTheme::space2);
        remove->setColorToken(&P::indigo);
        // The handler holds its own copies of the callback and the list entry, so it does not
        // depend on the contact or the actions passed in. With the button as context, the
        // connection ends when the button is destroyed. An unset callback makes the click do
        // nothing. The chip is not removed here; that is left to whoever handles the callback.
        QObject::connect(remove, &QAbstractButton::clicked, remove, [remove = actions.remove, list] {
            if (remove)
                remove(list);
        });
        chip->row()->addWidget(remove);
        wrap->addWidget(chip);
    }
    c.column->addWidget(holder);
    return c.box;
}

// Imitates the loaded view so the layout shifts little when data arrives: first a centred card
// like the profile header, then a card of icon rows. It needs no contact and has one accessible
// name for the whole placeholder.
QWidget *skeleton()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("contactSkeleton"));
    view->setAccessibleName(QStringLiteral("Loading contact"));
    auto *column = new QVBoxLayout(view);
    column->setSpacing(P::cardGap);
    const int pad = P::cardPadding;
    {
        auto *inner = new QWidget;
        auto *lines = new QVBoxLayout(inner);
        lines->setSpacing(AppTheme::space8);
        lines->addWidget(new ShimmerLoader(P::avatarSize, P::avatarSize, 0, ShimmerShape::circle), 0, Qt::AlignHCenter);
        // Two centred bars, three and two avatar widths long, stand for the name and the shorter
        // subtitle.
        lines->addWidget(new ShimmerLoader(P::avatarSize * 3, P::skeletonBar), 0, Qt::AlignHCenter);
        lines->addWidget(new ShimmerLoader(P::avatarSize * 2, P::skeletonBar), 0, Qt::AlignHCenter);
        column->addWidget(new CleanContainer(inner, QMargins(pad, pad, pad, pad)));
    }
    {
        auto *inner = new QWidget;
        auto *lines = new QVBoxLayout(inner);
        lines->setSpacing(P::rowGap);
        // Each row copies the shape of labelledRow(): a square on the left, then a short bar above
        // a second one that is given no width of its own.
        for (int i = 0; i < P::skeletonRows; ++i) {
            auto *row = new QHBoxLayout;
            row->setSpacing(P::rowGap);
            row->addWidget(new ShimmerLoader(P::skeletonSquare, P::skeletonSquare, AppTheme::radiusMenu));
            auto *bars = new QVBoxLayout;
            bars->addWidget(new ShimmerLoader(P::avatarSize, P::skeletonBar));
            bars->addWidget(new ShimmerLoader(std::nullopt, P::skeletonBar));
            row->addLayout(bars, 1);
            lines->addLayout(row);
        }
        column->addWidget(new CleanContainer(inner, QMargins(pad, pad, pad, pad)));
    }
    // The stretch takes up spare height, so the cards stay at the top at their natural size.
    column->addStretch(1);
    return view;
}

} // namespace solmek::ContactDetailCards
