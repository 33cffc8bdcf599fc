/*
 * Asks whether the account is for a person or a business, then for a role, and saves both before
 * opening the walker. A tap first changes the state members, then rebuilds the roles or preview
 * area if the choice is new, and ends in sync(), which copies the state into the widgets. Typed
 * text lives in members because the fields are recreated with the preview. arrange() places tiles
 * and fields by the width of the column. Continue runs onContinue(), which blocks a second submit
 * and reports failure, while commitAndAdvance() writes the selections, the profile and the intro
 * mark in that order.
 */
#include "features/onboarding/onboarding_persona_pick_page.h"

#include "app/root_scope.h"
#include "features/onboarding/onboarding_choice_tile.h"
#include "features/onboarding/onboarding_entry_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/records/onboarding_walker_api.h"
#include "services/records/user_service.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVariantMap>

#include <exception>
#include <stdexcept>

namespace solmek {

namespace {

using Style = OnboardingEntryStyle;

const QString kTag = QStringLiteral("OnboardingPersonaPickPage");
const QString kSaveFailed = QStringLiteral("We couldn't save your pick. Try again.");

QColor primaryText(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor secondaryText(const QWidget *w) { return AppTheme::txtSecondary(w); }
// The widget parameter is there only to fit the colour function type; this red does not depend on
// it.
QColor errorRed(const QWidget *) { return Style::errorRed(); }

// The parent may be left out, since adding the label to a layout that is installed on a widget
// gives it one.
QLabel *plainLabel(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                   QWidget *parent = nullptr)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// New content of the roles or preview area fades in (the effect goes once it is opaque, so
// fields inside draw as usual).
void fadeIn(QWidget *widget)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    // The animation is a child of the widget, so a rebuild that deletes the widget halfway through
    // the fade takes the animation with it.
    auto *fade = new QPropertyAnimation(effect, "opacity", widget);
    fade->setDuration(Style::switchMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // A widget owns its graphics effect, so setting a null effect also deletes the old one.
    QObject::connect(fade, &QPropertyAnimation::finished, widget, [widget] { widget->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// In the widest range the roles share one row up to the maximum number of columns, and an empty
// list still gives 1. Narrower columns get a fixed 3 or 2, whatever the number of roles.
int roleColumns(int available, int roles)
{
    if (available >= Style::roleColumnsWideFrom)
        return qBound(1, roles, Style::roleColumnsMax);
    return available >= Style::sideBySideFrom ? 3 : 2;
}

// The scrolling, centred column of the page: 60% of the width from 1440, else 80%, within
// min(720, width) and 1320.
class PersonaColumn : public QScrollArea {
public:
    explicit PersonaColumn(QWidget *content, QWidget *parent = nullptr) : QScrollArea(parent), m_content(content)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *holder = new QWidget;
        m_row = new QHBoxLayout(holder);
        m_row->setContentsMargins(0, AppTheme::space24, 0, AppTheme::space24);
        // Equal stretches on both sides of the fixed-width content keep it in the middle.
        m_row->addStretch(1);
        m_row->addWidget(content);
        m_row->addStretch(1);
        setWidget(holder);
        viewport()->setAutoFillBackground(false);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // Read after the base class has handled the resize; the viewport's width leaves out the
        // space taken by a vertical scroll bar.
        const int available = viewport()->width();
        const qreal share = available >= Style::personaWideFrom ? Style::personaWideShare : Style::personaShare;
        // At 1000 available the 80% share gives 800, which is within the limits. At 600 the lower
        // limit drops to 600 and the column fills the view. At 2400 the 60% share gives 1440, cut
        // to 1320.
        const int width =
            qBound(qMin(Style::personaMinWidth, available), int(available * share), Style::personaMaxWidth);
        // A change of width here sends the content a resize event, which the page's event filter
        // turns into a call of arrange().
        m_content->setFixedWidth(qMin(width, available));
    }

private:
    QWidget *m_content;
    QHBoxLayout *m_row;
};

} // namespace

QString OnboardingPersonaPickPage::previewHeading(const PersonaRole &role)
{
    // The freestyle role is recognised by its label and gets a heading that does not name a role.
    if (role.label == freestyleRole().label)
        return QStringLiteral("What you'll get");
    // The article follows the first letter: "Artist" gives "What you'll get as an Artist" and
    // "Founder" gives "What you'll get as a Founder". An empty label yields a null character,
    // which counts as no vowel.
    const QChar first = role.label.isEmpty() ? QChar() : role.label.front().toLower();
    const bool vowel = !first.isNull() && QStringLiteral("aeiou").contains(first);
    return QStringLiteral("What you'll get as ") + (vowel ? QStringLiteral("an") : QStringLiteral("a")) +
           QLatin1Char(' ') + role.label;
}

// The same strings select the role list, go into the stored selections and are sent with the
// profile, so a change here reaches all three.
QString OnboardingPersonaPickPage::wire(AccountType type)
{
    return type == AccountType::self ? QStringLiteral("self") : QStringLiteral("business");
}

QString OnboardingPersonaPickPage::normalizeWebsite(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://")))
        return trimmed;
    return QStringLiteral("https://") + trimmed;
}

OnboardingPersonaPickPage::OnboardingPersonaPickPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingPersonaPickPage"));
    // Must run before sync(), which uses the two account type tiles without a null check. The role
    // and preview areas stay empty until the first tap.
    build();
    sync();
}

OnboardingChoiceTile *OnboardingPersonaPickPage::typeTile(AccountType type) const
{
    return type == AccountType::self ? m_selfTile : m_businessTile;
}

void OnboardingPersonaPickPage::build()
{
    m_content = new QWidget;
    // The column can change width separately from the page, for example when a scroll bar appears,
    // so its own resize events are watched.
    m_content->installEventFilter(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = plainLabel(QStringLiteral("Are you setting this up for yourself or a business?"),
                             AppTheme::displaySmall(), primaryText, m_content);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(AppTheme::space12);
    auto *line = plainLabel(
        QStringLiteral(
            "Your answer shapes the Goals I will suggest and the way I speak to you. You can change this later."),
        AppTheme::bodyMedium(), secondaryText, m_content);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    column->addSpacing(Style::gap32);

    m_gate = new QWidget(m_content);
    // The direction given here holds only until arrange() first runs and chooses between a row and
    // a column.
    auto *gate = new QBoxLayout(QBoxLayout::LeftToRight, m_gate);
    gate->setContentsMargins(0, 0, 0, 0);
    gate->setSpacing(AppTheme::space16);
    m_selfTile = new OnboardingChoiceTile(
        QStringLiteral("For myself"),
        QStringLiteral("Personal brand, my own audience, my own automations. Founder, leader, creator, public figure."),
        m_gate);
    m_selfTile->setObjectName(QStringLiteral("accountTypeTile:self"));
    m_selfTile->setGlyph(Glyph::user);
    m_businessTile = new OnboardingChoiceTile(
        QStringLiteral("For a business"),
        QStringLiteral("A business, farm, restaurant, or store I run, even if it's just me running it."), m_gate);
    m_businessTile->setObjectName(QStringLiteral("accountTypeTile:business"));
    m_businessTile->setGlyph(Glyph::building2);
    connect(m_selfTile, &QAbstractButton::clicked, this, [this] { onAccountTypeTap(AccountType::self); });
    connect(m_businessTile, &QAbstractButton::clicked, this, [this] { onAccountTypeTap(AccountType::business); });
    gate->addWidget(m_selfTile);
    gate->addWidget(m_businessTile);
    column->addWidget(m_gate);

    // An empty container for now: rebuildRoles() fills its column once an account type is picked,
    // and the preview container below works the same way for a role.
    m_roles = new QWidget(m_content);
    m_rolesColumn = new QVBoxLayout(m_roles);
    m_rolesColumn->setContentsMargins(0, AppTheme::space12, 0, 0);
    m_rolesColumn->setSpacing(0);
    column->addWidget(m_roles);

    column->addSpacing(Style::gap28);
    m_preview = new QWidget(m_content);
    m_previewColumn = new QVBoxLayout(m_preview);
    m_previewColumn->setContentsMargins(0, AppTheme::space20, 0, 0);
    column->addWidget(m_preview);
    column->addSpacing(AppTheme::space24);
    column->addStretch(1);

    OnboardingChromeShell::Inputs inputs;
    // The scroll area puts m_content into its own holder, which is why m_content was created
    // without a parent.
    inputs.child = new PersonaColumn(m_content);
    inputs.showBack = true;
    inputs.onBack = [this] { RoleBasedNavigation::go(this, QStringLiteral("/onboarding/welcome")); };
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

void OnboardingPersonaPickPage::rebuildRoles()
{
    // An item returned by takeAt() belongs to the caller and has to be deleted here. Spacing items
    // carry no widget, so for them only the item goes.
    while (QLayoutItem *item = m_rolesColumn->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The old tiles live on until the event loop deletes them. Clearing the map and the grid
    // pointer now keeps sync() and arrange() from reaching them.
    m_roleTiles.clear();
    m_roleGrid = nullptr;
    // With no account type the area holds nothing but a small top margin.
    if (!m_accountType) {
        m_rolesColumn->setContentsMargins(0, AppTheme::space12, 0, 0);
        return;
    }
    m_rolesColumn->setContentsMargins(0, Style::gap32, 0, 0);
    m_roleGrid = new QWidget(m_roles);
    m_roleGrid->setObjectName(QStringLiteral("roleRow"));
    auto *grid = new QGridLayout(m_roleGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(AppTheme::space20);
    const QList<PersonaRole> roles = personaRolesFor(wire(*m_accountType));
    for (const PersonaRole &role : roles) {
        auto *tile = new OnboardingChoiceTile(role.label, {}, m_roleGrid);
        tile->setObjectName(QStringLiteral("roleTile:") + role.id);
        // An icon name that has no glyph falls back to the user symbol.
        tile->setGlyph(glyphNamed(role.icon).value_or(Glyph::user));
        tile->setCentered(true);
        // The role is captured by value, because the list it comes from is local to this method.
        connect(tile, &QAbstractButton::clicked, this, [this, role] { onTileTap(role); });
        m_roleTiles.insert(role.id, tile);
    }
    m_rolesColumn->addWidget(m_roleGrid);
    m_rolesColumn->addSpacing(AppTheme::space20);
    const PersonaRole &free = freestyleRole();
    auto *freeTile = new OnboardingChoiceTile(
        free.label,
        QStringLiteral("None of these quite fit? Tell me what you do and I'll research your world, then shape your "
                       "workspace around it."),
        m_roles);
    freeTile->setObjectName(QStringLiteral("roleTile:") + free.id);
    freeTile->setGlyph(glyphNamed(free.icon).value_or(Glyph::compass));
    freeTile->setChevron(true);
    connect(freeTile, &QAbstractButton::clicked, this, [this] { onTileTap(freestyleRole()); });
    // The freestyle tile joins the map so that sync() selects and dims it with the others, but it
    // sits in the column below the grid and takes no grid cell.
    m_roleTiles.insert(free.id, freeTile);
    m_rolesColumn->addWidget(freeTile);
    fadeIn(m_roleGrid);
    fadeIn(freeTile);
    // Until this call the role tiles are mere children of m_roleGrid without a cell; arrange()
    // gives each its row and column.
    arrange();
}

void OnboardingPersonaPickPage::rebuildPreview()
{
    while (QLayoutItem *item = m_previewColumn->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // Cleared ahead of the early return, since the old widgets are about to be deleted and sync()
    // and arrange() go by these pointers to see whether a preview exists.
    m_businessName = m_website = nullptr;
    m_errorLabel = nullptr;
    m_continue = nullptr;
    m_previewFooter = nullptr;
    if (!m_selectedRole) {
        m_previewColumn->setContentsMargins(0, AppTheme::space20, 0, 0);
        return;
    }
    m_previewColumn->setContentsMargins(0, AppTheme::space24, 0, 0);
    const PersonaRole role = *m_selectedRole;
    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(plainLabel(previewHeading(role), AppTheme::headlineSmall(), primaryText, card));
    for (const QString &outcome : role.outcomes)
        column->addWidget(plainLabel(QStringLiteral("•  ") + outcome, AppTheme::bodySmall(), primaryText, card));
    column->addSpacing(AppTheme::space12);

    auto *footer = new QWidget(card);
    m_previewFooter = footer;
    auto *footerRow = new QBoxLayout(QBoxLayout::LeftToRight, footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    footerRow->setSpacing(AppTheme::space16);
    auto *fields = new QWidget(footer);
    auto *fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(AppTheme::space8);
    // Picks the form: a business is asked for name and website, a person for the website alone.
    const bool business = m_accountType == AccountType::business;
    m_businessName = nullptr;
    if (business) {
        fieldColumn->addWidget(plainLabel(QStringLiteral("Tell us a bit about the business (optional)"),
                                          AppTheme::labelMediumStrong(), primaryText, fields));
        ElegantTextFieldOptions nameOptions;
        nameOptions.label = QStringLiteral("Business name");
        // Each edit is copied into the member, which is what commitAndAdvance() reads; the field
        // itself is never asked for its text.
        nameOptions.onChanged = [this](const QString &text) { m_businessNameText = text; };
        m_businessName = new ElegantTextField(nameOptions, fields);
        // Going from one role to another rebuilds the card, so the text typed earlier is put back.
        // Only a change of account type clears it.
        m_businessName->setText(m_businessNameText);
        fieldColumn->addWidget(m_businessName);
    } else {
        fieldColumn->addWidget(plainLabel(QStringLiteral("Have a website or a page about you? (optional)"),
                                          AppTheme::labelMediumStrong(), primaryText, fields));
        fieldColumn->addWidget(plainLabel(QStringLiteral("I will read it to get to know you faster."),
                                          AppTheme::bodySmall(), secondaryText, fields));
    }
    ElegantTextFieldOptions siteOptions;
    if (business)
        siteOptions.label = QStringLiteral("Website (e.g. https://example.com)");
    else
        siteOptions.hint = QStringLiteral("Your website or social page (optional)");
    siteOptions.onChanged = [this](const QString &text) { m_websiteText = text; };
    m_website = new ElegantTextField(siteOptions, fields);
    // The personal form gives this field a hint but no label, so assistive tools need a name set
    // explicitly.
    if (!business)
        m_website->editor()->setAccessibleName(QStringLiteral("Your website or social page (optional)"));
    m_website->setText(m_websiteText);
    fieldColumn->addWidget(m_website);
    // Starts out empty and is filled or hidden by sync(), which both callers run after this
    // method.
    auto *errorLabel = plainLabel({}, AppTheme::labelSmall(), errorRed, fields);
    errorLabel->setObjectName(QStringLiteral("pickError"));
    m_errorLabel = errorLabel;
    fieldColumn->addWidget(errorLabel);
    footerRow->addWidget(fields, 1);
    m_continue = new PrimaryButton(
        QStringLiteral("Continue"), [this] { runDetached(onContinue(), this, kTag); }, footer);
    footerRow->addWidget(m_continue, 0, Qt::AlignBottom | Qt::AlignRight);
    column->addWidget(footer);
    auto *frame =
        new ElegantCard(card, QMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20),
                        ElegantElevation::standard, m_preview);
    frame->setObjectName(QStringLiteral("previewCard"));
    m_previewColumn->addWidget(frame);
    fadeIn(frame);
    // The new footer starts as a row; this call turns it into a column if the space is narrow.
    arrange();
}

void OnboardingPersonaPickPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool OnboardingPersonaPickPage::eventFilter(QObject *watched, QEvent *event)
{
    // The column's width, not the page's, decides the layout of the tiles.
    if (watched == m_content && event->type() == QEvent::Resize)
        arrange();
    // The event is only observed and goes on to the content through the default result of the base
    // class.
    return QWidget::eventFilter(watched, event);
}

void OnboardingPersonaPickPage::arrange()
{
    // While the column has no width, the width of the page stands in for it.
    const int available = m_content->width() > 0 ? m_content->width() : width();
    if (auto *gate = qobject_cast<QBoxLayout *>(m_gate->layout())) {
        const bool side = available >= Style::sideBySideFrom;
        gate->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        gate->setSpacing(side ? AppTheme::space16 : AppTheme::space12);
    }
    // The footer exists only while a role is selected.
    if (m_previewFooter) {
        if (auto *row = qobject_cast<QBoxLayout *>(m_previewFooter->layout()))
            row->setDirection(available >= Style::sideBySideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
    if (m_roleGrid && m_accountType) {
        // The unchecked cast relies on rebuildRoles(), the one place that creates m_roleGrid and
        // always gives it a grid layout.
        auto *grid = static_cast<QGridLayout *>(m_roleGrid->layout());
        const QList<PersonaRole> roles = personaRolesFor(wire(*m_accountType));
        const int columns = roleColumns(available, int(roles.size()));
        for (int i = 0; i < roles.size(); ++i) {
            OnboardingChoiceTile *tile = m_roleTiles.value(roles.at(i).id);
            // A tile is taken out of its old cell before it gets a new one, so the grid never
            // holds it twice. With three columns the fifth role, i = 4, goes to row 1, column 1.
            grid->removeWidget(tile);
            grid->addWidget(tile, i / columns, i % columns);
        }
        // Goes over the full range of columns, not just those in use: after a wider layout, a
        // leftover stretch would reserve space for an empty column.
        for (int c = 0; c < Style::roleColumnsMax; ++c)
            grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

void OnboardingPersonaPickPage::sync()
{
    // An empty optional equals neither type, so before the first tap neither tile is selected.
    m_selfTile->setSelected(m_accountType == AccountType::self);
    m_businessTile->setSelected(m_accountType == AccountType::business);
    for (auto it = m_roleTiles.begin(); it != m_roleTiles.end(); ++it) {
        const bool picked = m_selectedRole && m_selectedRole->id == it.key();
        it.value()->setSelected(picked);
        // Without a selected role no tile is dimmed; with one, the rest step back.
        it.value()->setDimmed(m_selectedRole && !picked);
    }
    // The error line and the button exist only with a preview, hence the null checks. An error set
    // while there is none has nowhere to show.
    if (m_errorLabel) {
        m_errorLabel->setText(m_error.value_or(QString()));
        m_errorLabel->setVisible(m_error.has_value());
    }
    if (m_continue) {
        m_continue->setText(m_submitting ? QStringLiteral("Saving…") : QStringLiteral("Continue"));
        m_continue->setEnabled(!m_submitting);
    }
}

void OnboardingPersonaPickPage::onAccountTypeTap(AccountType type)
{
    // An unset type differs from both values, so the first tap counts as a change. Tapping the
    // selected type again keeps the role and the typed text and only clears the error.
    const bool changed = m_accountType != type;
    if (changed) {
        // Another type: the role and what was typed for the old one go.
        m_selectedRole.reset();
        m_businessNameText.clear();
        m_websiteText.clear();
    }
    m_accountType = type;
    m_error.reset();
    // Runs after m_accountType is set, because rebuildRoles() reads it. The role has just been
    // reset, so rebuildPreview() empties its area.
    if (changed) {
        rebuildRoles();
        rebuildPreview();
    }
    sync();
}

void OnboardingPersonaPickPage::onTileTap(const PersonaRole &role)
{
    const bool changed = !m_selectedRole || m_selectedRole->id != role.id;
    m_selectedRole = role;
    m_error.reset();
    // A second tap on the same role keeps the card and its fields as they are.
    if (changed)
        rebuildPreview();
    sync();
}

QCoro::Task<void> OnboardingPersonaPickPage::onContinue()
{
    // The flag is set before the first suspension, so a second click while saving ends here.
    if (!m_selectedRole || m_submitting)
        co_return;
    QPointer<OnboardingPersonaPickPage> self(this);
    m_submitting = true;
    m_error.reset();
    sync();
    bool moved = false;
    try {
        auto commit = commitAndAdvance(*m_selectedRole);
        moved = co_await std::move(commit);
    } catch (...) {
        // An exception ends like a false result: the same message, and the user can try again.
        moved = false;
    }
    // After a successful move m_submitting stays true, so the button cannot send the pick again
    // while the page is being left. If the page is gone, no member may be touched.
    if (!self || moved)
        co_return;
    m_error = kSaveFailed;
    m_submitting = false;
    sync();
}

// The role is a copy, so tapping another tile during the save does not change which role is
// written.
QCoro::Task<bool> OnboardingPersonaPickPage::commitAndAdvance(PersonaRole role)
{
    QPointer<OnboardingPersonaPickPage> self(this);
    RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    // The exception ends up in onContinue(), which shows the general save message.
    if (!scope)
        throw std::runtime_error("no root scope");
    VerticalOnboardingProvider &selections = scope->verticalOnboarding();
    // An unset type stays out of the selections and of both request bodies.
    const std::optional<QString> accountType =
        m_accountType ? std::optional<QString>(wire(*m_accountType)) : std::nullopt;
    {
        // The reset comes first so that answers from an earlier pick do not mix with the new ones,
        // and complete() closes the sequence. The calls use only the provider and locals, so the
        // page is checked once, after the block. An exception here leaves the coroutine and counts
        // as a failed save.
        auto reset = selections.reset();
        co_await std::move(reset);
        auto vertical = selections.selectVertical(QStringLiteral("default"));
        co_await std::move(vertical);
        auto pick = selections.select(QStringLiteral("role"), role.id);
        co_await std::move(pick);
        if (accountType) {
            auto type = selections.select(QStringLiteral("accountType"), *accountType);
            co_await std::move(type);
        }
        auto done = selections.complete();
        co_await std::move(done);
    }
    if (!self)
        co_return false;
    // A personal account leaves the name empty, and an empty name is not sent.
    const QString businessName = m_accountType == AccountType::business ? m_businessNameText.trimmed() : QString();
    const QString site = m_websiteText.trimmed();
    const std::optional<QString> website =
        site.isEmpty() ? std::nullopt : std::optional<QString>(normalizeWebsite(site));

    QJsonObject profile{{QStringLiteral("professionType"), role.professionType}};
    QJsonObject data{{QStringLiteral("roleId"), role.id}, {QStringLiteral("professionType"), role.professionType}};
    // The loop goes over pointers, so the optional fields are added to the two objects themselves
    // and not to copies. The bodies then differ only in roleId, which data alone carries.
    for (QJsonObject *o : {&profile, &data}) {
        if (accountType)
            o->insert(QStringLiteral("accountType"), *accountType);
        if (!businessName.isEmpty())
            o->insert(QStringLiteral("businessName"), businessName);
        if (website)
            o->insert(QStringLiteral("businessWebsite"), *website);
    }
    // Best effort: a failed profile write never stops the pick.
    try {
        auto write = UserService::updateProfile(profile);
        co_await std::move(write);
    } catch (...) {
    }
    if (!self)
        co_return false;
    try {
        // The API object lives in the coroutine frame and so outlasts the await. It is given this
        // page, which is why self had to be checked just before.
        OnboardingWalkerApi api(this);
        auto mark = api.markIntroComplete(QJsonValue(data));
        co_await std::move(mark);
    } catch (...) {
        // Unlike the profile write, this call decides the outcome. The user sees the error, and
        // another try runs the whole sequence again from the reset.
        co_return false;
    }
    if (!self)
        co_return false;
    const QString walker = QStringLiteral("/onboarding/walker");
    // Passes the picked role to the walker along with the route. The router found from this widget
    // is preferred, and the host is the fallback.
    const QVariantMap extra{{QStringLiteral("pickedRoleId"), role.id}};
    if (UrlRouter *router = UrlRouter::of(this))
        router->go(walker, extra);
    else if (UiHost *host = UiHost::instance())
        host->go(walker, extra);
    co_return true;
}

} // namespace solmek
