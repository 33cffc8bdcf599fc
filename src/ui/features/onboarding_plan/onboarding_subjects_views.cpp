/*
 * Draws one subject of the onboarding page as a card and asks for a tool's name in a dialog. The
 * card holds no pick or open state of its own: a click calls a function from its
 * `SubjectCardInputs`, and the result comes back through `setInputs`, which stores the new inputs
 * and has `build` lay out the parts again. `build` puts the header at index 0 of the column and
 * the tools or the watch note under it. The tool rows take names and tile looks from `toolChrome`,
 * a table keyed by slug, while painting blends between the unpicked and the picked look by
 * `m_selectedMix`.
 */
#include "features/onboarding_plan/onboarding_subjects_views.h"

#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_proposal_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "kit/svg_asset.h"
#include "platform/overlay_host.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = OnboardingProposalStyle;
using namespace proposal_parts;

// Sets the brand colour and an asset path, for instance "x" gives "assets/icons/x.svg". The glyph
// stays 0, because `SubjectToolGlyph` paints the asset whenever a brand colour is present.
SubjectToolChrome branded(const char *name, QColor brand, const char *asset)
{
    return {QString::fromUtf8(name), brand,
            QStringLiteral("assets/icons/") + QLatin1String(asset) + QStringLiteral(".svg"), 0};
}

// Leaves the brand colour unset, which is what sends `SubjectToolGlyph` to its neutral tile, where
// the glyph is read instead of the asset.
SubjectToolChrome glyphed(const char *name, char32_t glyph) { return {QString::fromUtf8(name), {}, {}, glyph}; }

QColor accent(const QWidget *w) { return AppTheme::accentAdapted(Style::indigo(), w); }

// A 1 px line in the light border colour.
class Divider : public QWidget {
public:
    Divider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppTheme::bdrLight(this)); }
};

} // namespace

namespace subject_views {

std::optional<SubjectToolChrome> toolChrome(const QString &slug)
{
    // Built once, on the first call, and shared by later ones. Slugs match exactly, case included:
    // "zoho_crm" is found, "Zoho_CRM" is not.
    static const QHash<QString, SubjectToolChrome> table{
        {QStringLiteral("twitter"), branded("X", Style::brandBlack(), "x")},
        {QStringLiteral("linkedin"), branded("LinkedIn", Style::brandLinkedIn(), "linkedin")},
        {QStringLiteral("facebook"), branded("Facebook", Style::brandFacebook(), "facebook")},
        {QStringLiteral("instagram"), branded("Instagram", Style::brandInstagram(), "instagram")},
        {QStringLiteral("youtube"), branded("YouTube", Style::brandYouTube(), "youtube")},
        {QStringLiteral("whatsapp"), branded("WhatsApp", Style::brandWhatsApp(), "whatsapp")},
        {QStringLiteral("razorpay"), glyphed("Razorpay", Glyph::creditCard)},
        {QStringLiteral("zoho_books"), glyphed("Zoho Books", Glyph::briefcase)},
        {QStringLiteral("zoho_crm"), glyphed("Zoho CRM", Glyph::users)},
        {QStringLiteral("google_workspace"), glyphed("Google Workspace", Glyph::mail)},
        {QStringLiteral("microsoft"), glyphed("Microsoft", Glyph::mail)},
    };
    const auto it = table.constFind(slug);
    if (it == table.constEnd())
        return std::nullopt;
    // Handed out as a copy, so a caller can move it into a widget without touching the table.
    return *it;
}

QString toolName(const SubjectConnectorEntry &tool)
{
    // The server's label wins over the table's name, so a slug in the table can still appear under
    // another name. Without a label "linkedin" becomes "LinkedIn" from the table, while a slug
    // outside it such as "my_tool" becomes "My_tool": the underscore stays.
    if (!tool.label.isEmpty())
        return tool.label;
    if (const std::optional<SubjectToolChrome> chrome = toolChrome(tool.slug))
        return chrome->name;
    if (tool.slug.isEmpty())
        return QString();
    return tool.slug.left(1).toUpper() + tool.slug.mid(1);
}

QCoro::Task<std::optional<QString>> askToolName(QWidget *context, QString subjectLabel)
{
    // Lives in the coroutine's frame, so it spans the wait for the answer and ends on whichever
    // `co_return` is taken. `subjectLabel` is taken by value for the same reason: a reference
    // could outlive the caller's string once the coroutine is suspended.
    ModalPresenceScope modal;
    OverlayHost *host = context ? OverlayHost::of(context) : nullptr;
    // Without a host there is nowhere to show the dialog, and the caller gets the same answer as
    // for "Not now".
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantDialogFrame(QStringLiteral("Which tool do you use for ") + capped(subjectLabel) +
                                         QStringLiteral("?"));
    frame->setObjectName(QStringLiteral("fdeDialog"));
    // The button handlers reach the frame through this pointer, which turns null when the frame is
    // deleted; a late click then does nothing.
    QPointer<ElegantDialogFrame> guard(frame);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(plain(QStringLiteral("Our team will reach out and get it set up for you."), Style::body(),
                            AppTheme::txtSecondary));
    column->addSpacing(AppTheme::space16);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("toolNameField"));
    field->setPlaceholderText(QStringLiteral("Tool name (optional)"));
    field->setAccessibleName(QStringLiteral("Tool name (optional)"));
    // A tool's name, not a message: the field refuses more.
    field->setMaxLength(Style::fieldLimit);
    column->addWidget(field);
    frame->setBody(body, AppTheme::space8);
    TextActionButton *notNow = frame->addSecondaryButton(QStringLiteral("Not now"), [guard] {
        if (guard)
            guard->finish();
    });
    notNow->setObjectName(QStringLiteral("notNowButton"));
    PrimaryButton *confirm = frame->addPrimaryButton(QStringLiteral("Confirm"), [guard, field] {
        if (guard)
            guard->finish(QVariant(field->text()));
    });
    confirm->setObjectName(QStringLiteral("confirmButton"));
    // Enter in the field takes the same path as a click on "Confirm", so the typed text is handed
    // over in one place.
    QObject::connect(field, &QLineEdit::returnPressed, confirm, [confirm] { confirm->click(); });
    // Taken before the frame is pushed, and awaited after the focus has been arranged.
    auto result = frame->result();
    host->push(frame);
    // Waits for the next turn of the event loop, after the push has returned. With the field as
    // context object, the call is dropped if the field is deleted first.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    const std::optional<QVariant> value = co_await std::move(result);
    // No value and an invalid one both mean that no answer was given. Confirming an empty field is
    // different: a `QVariant` holding an empty string is valid, so the caller gets an empty string
    // rather than none.
    if (!value || !value->isValid())
        co_return std::nullopt;
    co_return value->toString();
}

} // namespace subject_views

// The chevron that opens and closes a card; it turns half a turn while open.
class SubjectCard::Chevron : public KitButton {
public:
    explicit Chevron(const QString &subject)
    {
        setObjectName(QStringLiteral("cardChevron"));
        setAccessibleDescription(subject);
        setFixedSize(Style::glyph + AppTheme::space8, Style::glyph + AppTheme::space8);
        setFocusPolicy(Qt::StrongFocus);
        setOpen(false);
    }
    void setOpen(bool open)
    {
        // `paintEvent` draws just the icon and the focus ring, so this text is not seen on the
        // card; it names the button's current action for assistive technology.
        setText(open ? QStringLiteral("Hide details") : QStringLiteral("Show details"));
        m_angle = open ? 180 : 0;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre and the icon is drawn around it, so the half turn leaves
        // the icon in its place. Rotating about the top left corner would carry it out of the
        // button.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(m_angle);
        LucideIcon::paint(p, QRectF(-Style::glyph / 2.0, -Style::glyph / 2.0, Style::glyph, Style::glyph),
                          Glyph::chevronDown, Style::glyph, AppTheme::txtTertiary(this));
        // The focus ring is measured in the widget's own coordinates, so the shift and the
        // rotation have to be undone first.
        p.resetTransform();
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 4, this);
    }

private:
    qreal m_angle = 0;
};

SubjectToolGlyph::SubjectToolGlyph(std::optional<SubjectToolChrome> chrome, QWidget *parent)
    : QWidget(parent), m_chrome(std::move(chrome))
{
    setFixedSize(Style::toolTile, Style::toolTile);
}

QSize SubjectToolGlyph::sizeHint() const { return {Style::toolTile, Style::toolTile}; }

void SubjectToolGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the 1 px outline of the neutral tile falls inside the
    // widget instead of being cut at its edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF icon((width() - Style::glyph) / 2.0, (height() - Style::glyph) / 2.0, Style::glyph, Style::glyph);
    if (m_chrome && m_chrome->brand) {
        p.setPen(Qt::NoPen);
        p.setBrush(*m_chrome->brand);
        p.drawRoundedRect(box, Style::cardRadius, Style::cardRadius);
        SvgAsset::paint(p, icon, m_chrome->asset, Style::onBrand());
        return;
    }
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgSecondary(this));
    p.drawRoundedRect(box, Style::cardRadius, Style::cardRadius);
    // A slug without chrome still gets a tile: a briefcase in the tertiary text colour, paler in
    // rank than the secondary colour of a known tool's glyph.
    const char32_t glyph = m_chrome ? m_chrome->glyph : Glyph::briefcase;
    LucideIcon::paint(p, icon, glyph, Style::glyph,
                      m_chrome ? AppTheme::txtSecondary(this) : AppTheme::txtTertiary(this));
}

SubjectCard::SubjectCard(SubjectCardInputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("subjectCard"));
    // A card that starts out picked is painted so at once; the animation runs for later changes.
    m_selectedMix = m_inputs.selected ? 1 : 0;
    m_mix = new QVariantAnimation(this);
    m_mix->setDuration(Style::animMs);
    connect(m_mix, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_selectedMix = v.toReal();
        update();
    });
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Has to come last, as it fills `m_column`, and with the header, since `refreshHeader` expects
    // the header and its check box to exist.
    build(true);
}

// The animation is a child and is deleted by the base class, after this class's own members are
// gone. Stopped here, it sends no further values to the handler that writes `m_selectedMix`.
SubjectCard::~SubjectCard() { m_mix->stop(); }

// Decides three things that must agree: whether the header has a chevron, what a click on the
// header does, and whether its bottom corners are square while open.
bool SubjectCard::hasOpenPart() const { return !m_inputs.subject.connectors.isEmpty() || m_inputs.subject.watchNote; }

QSize SubjectCard::sizeHint() const { return m_column->sizeHint(); }

int SubjectCard::heightForWidth(int width) const { return m_column->totalHeightForWidth(width); }

void SubjectCard::setInputs(SubjectCardInputs inputs)
{
    const bool wasSelected = m_inputs.selected;
    // Refers into `m_inputs`, so the comparison has to be finished before the move below replaces
    // it. For the tools it matters just whether there are some: going from two to three keeps the
    // header, as the rows are rebuilt anyway, while a change of their presence can add or remove
    // the chevron.
    const SubjectProposalEntry &was = m_inputs.subject;
    const SubjectProposalEntry &now = inputs.subject;
    // The header shows the subject itself: a pick or an opening changes it in place.
    const bool sameHeader = was.id == now.id && was.label == now.label && was.description == now.description &&
                            was.connectors.isEmpty() == now.connectors.isEmpty() &&
                            bool(was.watchNote) == bool(now.watchNote);
    m_inputs = std::move(inputs);
    if (wasSelected != m_inputs.selected) {
        m_mix->stop();
        // Starts from the mix on screen, not from 0 or 1. A card unpicked when its mix has reached
        // 0.4 fades from 0.4 to 0 without a jump.
        m_mix->setStartValue(m_selectedMix);
        m_mix->setEndValue(m_inputs.selected ? 1.0 : 0.0);
        m_mix->start();
    }
    build(!sameHeader);
}

void SubjectCard::build(bool withHeader)
{
    // The number of leading items to keep: the header sits at index 0, and the rest goes. `takeAt`
    // closes the gap, so the same index is taken until nothing is left behind it.
    const int kept = withHeader ? 0 : 1;
    while (m_column->count() > kept) {
        QLayoutItem *item = m_column->takeAt(kept);
        if (QWidget *w = item->widget()) {
            // `deleteLater` leaves the widget a child of the card until the event loop runs again,
            // so it is hidden to keep it from showing beside its successor. Deleting it at once is
            // no option, since the rebuild may stem from a click on a button inside it that is
            // still being handled.
            w->hide();
            w->deleteLater();
        }
        // The layout gives up the item on `takeAt`, and deleting the item does not delete its
        // widget; hence the two separate steps.
        delete item;
    }
    QList<QWidget *> parts;
    if (withHeader)
        parts << buildHeader();
    else
        refreshHeader();
    if (m_inputs.expanded) {
        // Tools come before the note: a subject with both shows its tools and not the note. One
        // with neither adds nothing, even when marked as expanded.
        if (!m_inputs.subject.connectors.isEmpty()) {
            parts << buildTools();
        } else if (m_inputs.subject.watchNote) {
            parts << new Divider;
            auto *note = new QWidget;
            note->setObjectName(QStringLiteral("watchNote"));
            auto *layout = new QVBoxLayout(note);
            layout->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, Style::rowPadV);
            layout->addWidget(plain(capped(*m_inputs.subject.watchNote), Style::body(), AppTheme::txtSecondary));
            parts << note;
        }
    }
    for (QWidget *part : std::as_const(parts))
        m_column->addWidget(part);
    // On a card in view the parts would show one by one on later turns of the event loop, each
    // laying the card out again and measuring it short until the last: shown now, the card
    // measures its new height at once.
    if (isVisible()) {
        for (QWidget *part : std::as_const(parts))
            part->show();
    }
    // The column's content has changed, so the surrounding layout must ask again for the card's
    // height.
    updateGeometry();
    update();
}

void SubjectCard::refreshHeader()
{
    // Changes the existing check box rather than replacing it, so it keeps keyboard focus after a
    // pick. `setChecked` does not emit `clicked`, so the page is not called back.
    m_check->setChecked(m_inputs.selected);
    m_header->setSquareBottom(m_inputs.expanded && hasOpenPart());
    if (m_chevron)
        m_chevron->setOpen(m_inputs.expanded);
}

QWidget *SubjectCard::buildHeader()
{
    const SubjectProposalEntry &subject = m_inputs.subject;
    const QString label = capped(subject.label);
    auto *header = new TapSurface(Style::cardRadius, nullptr, nullptr);
    header->setObjectName(QStringLiteral("cardHeader"));
    header->setText(label);
    header->setAccessibleName(label);
    header->setSquareBottom(m_inputs.expanded && hasOpenPart());
    // Left out of the tab order, because a click on it does nothing that the check box or the
    // chevron inside it does not offer.
    header->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(Style::rowPadH - AppTheme::space4, Style::rowPadV, Style::rowPadH, Style::rowPadV);
    row->setSpacing(AppTheme::space12);
    auto *check = new ProposalCheckBox(label, m_inputs.selected);
    check->setObjectName(QStringLiteral("subjectCheck"));
    m_header = header;
    m_check = check;
    // Looks up the callback at the moment of the click instead of capturing it. A header kept by
    // `setInputs` thereby works with the newest inputs.
    connect(check, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.onTogglePick)
            m_inputs.onTogglePick();
    });
    row->addWidget(check, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    QLabel *name = plain(label, Style::label(), AppTheme::txtPrimary);
    name->setObjectName(QStringLiteral("subjectLabel"));
    passTaps(name);
    texts->addWidget(name);
    if (subject.description) {
        auto *description = new ElidedText(capped(*subject.description), Style::body(), AppTheme::txtSecondary, 2);
        description->setObjectName(QStringLiteral("subjectDescription"));
        passTaps(description);
        texts->addWidget(description);
    }
    row->addLayout(texts, 1);
    // The previous chevron goes away with the old header, and the new header may have none.
    // `refreshHeader` relies on null to tell that case.
    m_chevron = nullptr;
    if (hasOpenPart()) {
        auto *chevron = new Chevron(label);
        chevron->setOpen(m_inputs.expanded);
        m_chevron = chevron;
        connect(chevron, &QAbstractButton::clicked, this, [this] {
            if (m_inputs.onToggleOpen)
                m_inputs.onToggleOpen();
        });
        row->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    connect(header, &QAbstractButton::clicked, this, [this] {
        // The header opens a subject that has something to open and otherwise picks it. With two
        // tools a click unfolds them, and picking is left to the check box; with no tools and no
        // note the whole header picks.
        const auto &act = hasOpenPart() ? m_inputs.onToggleOpen : m_inputs.onTogglePick;
        if (act)
            act();
    });
    return header;
}

QWidget *SubjectCard::buildTools()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("connectorList"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new Divider);
    const QList<SubjectConnectorEntry> &tools = m_inputs.subject.connectors;
    // The last row goes without a divider, since the card's own border follows it.
    for (qsizetype i = 0; i < tools.size(); ++i)
        column->addWidget(buildToolRow(tools.at(i), i == tools.size() - 1));
    return box;
}

QWidget *SubjectCard::buildToolRow(const SubjectConnectorEntry &tool, bool last)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("connectorRow:") + tool.slug);
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, Style::rowPadV);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new SubjectToolGlyph(subject_views::toolChrome(tool.slug)), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    QLabel *name = plain(capped(subject_views::toolName(tool)), Style::labelStrong(), AppTheme::txtPrimary);
    name->setObjectName(QStringLiteral("toolName"));
    texts->addWidget(name);
    if (!tool.rationale.isEmpty())
        texts->addWidget(plain(capped(tool.rationale), Style::body(), AppTheme::txtSecondary));
    // `helpRequested` belongs to the subject, not to one tool, so the line appears on every row of
    // the card whose tool is not integrated.
    if (!tool.integrated && m_inputs.helpRequested) {
        QLabel *line = plain(QStringLiteral("Our team will set this up"), Style::pillSoft(),
                             [](const QWidget *w) { return AppTheme::toneText(Style::green(), w); });
        line->setObjectName(QStringLiteral("teamLine"));
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    row->addWidget(buildAction(tool), 0, Qt::AlignVCenter);
    outer->addLayout(row);
    if (!last)
        outer->addWidget(new Divider);
    return box;
}

QWidget *SubjectCard::buildAction(const SubjectConnectorEntry &tool)
{
    // A copy for the button handlers: `tool` refers into `m_inputs`, which the next `setInputs`
    // replaces.
    const QString slug = tool.slug;
    const QString name = subject_views::toolName(tool);
    const bool connected = m_inputs.isConnected && m_inputs.isConnected(slug);
    const bool connecting = m_inputs.connecting && *m_inputs.connecting == slug;
    // While one tool is connecting, the buttons of the others are disabled. With `connecting` at
    // "twitter", that row shows the spinner and a "linkedin" row a greyed button, unless it is
    // already connected and shows its pill.
    const bool disabled = m_inputs.connecting && !connecting;
    // The checks run in order of precedence: an existing connection hides the spinner, and either
    // of them hides the buttons. A missing `isConnected` function counts as not connected.
    if (connected) {
        auto *pill = new ProposalPill(QStringLiteral("Connected"), Style::green(), true, true);
        pill->setObjectName(QStringLiteral("connectedPill"));
        pill->setAccessibleName(name + QStringLiteral(": Connected"));
        return pill;
    }
    if (connecting) {
        auto *spinner = new CircularLoader;
        spinner->setObjectName(QStringLiteral("connectingSpinner"));
        spinner->setFixedSize(Style::spinner, Style::spinner);
        spinner->setAccessibleName(QStringLiteral("Connecting ") + name);
        return spinner;
    }
    // Both conditions are needed. An integrated tool that has no native launch falls through to
    // the hand-over button below.
    if (tool.integrated && subject_connect::hasNativeLaunch(slug)) {
        auto *button = new PrimaryButton(QStringLiteral("Connect"), [this, slug] {
            if (m_inputs.onConnect)
                m_inputs.onConnect(slug);
        });
        button->setObjectName(QStringLiteral("connectButton"));
        button->setAccessibleName(QStringLiteral("Connect ") + name);
        button->setEnabled(!disabled);
        return button;
    }
    if (!m_inputs.helpRequested) {
        auto *button = new PrimaryButton(QStringLiteral("We'll set this up for you"), [this, slug] {
            if (m_inputs.onHelp)
                m_inputs.onHelp(slug);
        });
        button->setObjectName(QStringLiteral("helpButton"));
        button->setAccessibleName(QStringLiteral("We'll set up ") + name + QStringLiteral(" for you"));
        button->setEnabled(!disabled);
        return button;
    }
    // Reached once help has been requested for the subject, so the hand-over cannot be sent from
    // this row a second time.
    auto *pill = new ProposalPill(QStringLiteral("On it"), Style::green(), false, false);
    pill->setObjectName(QStringLiteral("onItPill"));
    pill->setAccessibleName(name + QStringLiteral(": On it"));
    return pill;
}

void SubjectCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill;
    // The stripe fades out as the pick's tint fades in: at a mix of 0.25 it has three quarters of
    // its strength and the tint one quarter. On other cards `fill` stays an invalid colour and is
    // skipped below.
    if (m_inputs.odd) {
        fill = AppTheme::bgSecondary(this);
        fill.setAlphaF(Style::stripeFill * (1 - m_selectedMix));
    }
    QColor tint = accent(this);
    tint.setAlphaF(Style::selectedFill * m_selectedMix);
    QPainterPath path;
    path.addRoundedRect(box, Style::cardRadius, Style::cardRadius);
    if (fill.isValid() && fill.alpha() > 0)
        p.fillPath(path, fill);
    if (tint.alpha() > 0)
        p.fillPath(path, tint);
    QColor selectedBorder = accent(this);
    selectedBorder.setAlphaF(Style::selectedBorder);
    const QColor light = AppTheme::bdrLight(this);
    const qreal t = m_selectedMix;
    // Blends channel by channel, alpha included: a channel at 0.8 in the light border and 0.4 in
    // the picked one is 0.6 at a mix of 0.5.
    const QColor border = QColor::fromRgbF(light.redF() + (selectedBorder.redF() - light.redF()) * t,
                                           light.greenF() + (selectedBorder.greenF() - light.greenF()) * t,
                                           light.blueF() + (selectedBorder.blueF() - light.blueF()) * t,
                                           light.alphaF() + (selectedBorder.alphaF() - light.alphaF()) * t);
    // The 1 px border as the ring between two rounded boxes, filled: a stroke of a card's length
    // is drawn pixel by pixel, a fill in runs.
    QPainterPath ring;
    // A painter path fills by the odd-even rule by default, so the inner box cuts a hole in the
    // outer one. The radii differ by the 1 px between the boxes, which keeps the ring equally wide
    // round the corners, and the fills above end at its middle.
    ring.addRoundedRect(QRectF(rect()), Style::cardRadius + 0.5, Style::cardRadius + 0.5);
    ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), Style::cardRadius - 0.5, Style::cardRadius - 0.5);
    p.fillPath(ring, border);
}

} // namespace solmek
