/*
 * Shows one decision and lets a managing user change its status, its response options or delete
 * it. The model loads the decision and follows the feed; its signals lead to syncChrome for the
 * top bar and to rebuildContent, which replaces the whole column. Changes to options meet in
 * persistActions, which shows the new list at once and restores the old one on failure. m_saving
 * and m_statusBusy block overlapping writes and are also read while building, so a redraw during a
 * save keeps its controls held back. Code that resumes after a wait checks a guarded pointer
 * before touching the page.
 */
#include "features/decisions/decision_detail_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/decisions/action_row.h"
#include "features/decisions/decision_option_sheet.h"
#include "features/decisions/decisions_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/record_page_frame.h"
#include "platform/router/url_router.h"
#include "services/records/decision_repository.h"
#include "theme/glyphs.h"
#include "utils/decision_display_utils.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("DecisionDetailPage");
const QString kTitle = QStringLiteral("Decision Details");
// canManage asks for this key, and its answer decides both the top bar actions and the controls
// inside the cards.
const QString kManageKey = QStringLiteral("mandates_management");
constexpr int kSecondsPerDay = 24 * 60 * 60;

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("decisionBody"));
    return body;
}

// The switch has no default case, which lets the compiler warn when a new enumerator is left out.
// The last return is reached only by a value outside the enumerators.
QString statusLabel(DecisionStatus status)
{
    switch (status) {
    case DecisionStatus::ACTIVE: return QStringLiteral("Active");
    case DecisionStatus::PAUSED: return QStringLiteral("Paused");
    case DecisionStatus::COMPLETED: return QStringLiteral("Completed");
    case DecisionStatus::ARCHIVED: return QStringLiteral("Archived");
    }
    return QStringLiteral("Active");
}

// A width of 0 leaves the bar free to fill its layout, as the second bar of the skeleton's section
// does. The context is only asked for the colour and doesn't become the parent; the layout or card
// that takes the bar does that.
QWidget *shimmer(QWidget *context, int width, int height)
{
    auto *bar = new QWidget;
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, AppTheme::shimmerBg(context));
    bar->setPalette(palette);
    bar->setFixedHeight(height);
    if (width > 0)
        bar->setFixedWidth(width);
    return bar;
}

ElegantCard *card(QWidget *child)
{
    return new ElegantCard(child, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16));
}

QVBoxLayout *column(QWidget *widget, int spacing = AppTheme::space8)
{
    auto *c = new QVBoxLayout(widget);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    return c;
}

} // namespace

// ---- texts ----

QString DecisionDetailPage::formatDateTime(const QDateTime &time, const QDateTime &now)
{
    // Truncated toward zero; a time still to come counts as today, never as days ago.
    const qint64 days = std::max<qint64>(0, time.secsTo(now) / kSecondsPerDay);
    // Nothing converts the time, so the clock here and the date further down are read in the time
    // zone the value itself carries.
    const QString clock = time.time().toString(QStringLiteral("HH:mm"));
    if (days == 0)
        return QStringLiteral("Today at ") + clock;
    if (days == 1)
        return QStringLiteral("Yesterday at ") + clock;
    // Days are whole spans of 86400 seconds: 200000 seconds ago gives 200000 / 86400 = 2, so "2
    // days ago". From 7 on, the date is written instead.
    if (days < 7)
        return QString::number(days) + QStringLiteral(" days ago");
    // The parts are joined as plain numbers without zero padding, day first: 5 March 2024 becomes
    // "5/3/2024".
    const QDate date = time.date();
    return QString::number(date.day()) + u'/' + QString::number(date.month()) + u'/' + QString::number(date.year());
}

// A count of 1 gives "Triggered 1 time" and 2 gives "Triggered 2 times". The header card leaves
// the line out for 0.
QString DecisionDetailPage::triggeredText(int count)
{
    return QStringLiteral("Triggered ") + QString::number(count) + QStringLiteral(" time") +
           (count >= 2 ? QStringLiteral("s") : QString());
}

// Gives the screen context its picture of the decision. Status and priority use their wire form,
// not the labels on the page, and a blank description is left out, so a reader must treat that key
// as optional.
QJsonObject DecisionDetailPage::serialize(const Decision &decision)
{
    QJsonObject json{{QStringLiteral("id"), decision.id},
                     {QStringLiteral("condition"), decision.condition},
                     {QStringLiteral("action"), decision.action},
                     {QStringLiteral("status"), toWire(decision.status)},
                     {QStringLiteral("priority"), toWire(decision.priority)}};
    if (!decision.description.trimmed().isEmpty())
        json.insert(QStringLiteral("description"), decision.description);
    return json;
}

// Makes sortOrder match the list position again after a move or removal. If the options left over
// carry 0 and 2, they come out as 0 and 1. The list is taken by value, so the caller's copy stays
// as it was unless it was moved in.
QList<DecisionAction> DecisionDetailPage::resequence(QList<DecisionAction> options)
{
    for (int i = 0; i < options.size(); ++i)
        options[i].sortOrder = i;
    return options;
}

// ---- page ----

DecisionDetailPage::DecisionDetailPage(CoreServices &services, const QString &id, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = kTitle;
              inputs.body = makeBody();
              inputs.showBack = true;
              // The page brings its own scroll area inside the frame, so the scaffold must not add
              // a second one around it.
              inputs.scrollable = false;
              return inputs;
          }(),
          parent),
      m_services(services),
      m_id(id)
{
    setObjectName(QStringLiteral("decisionDetailPage"));
    setProperty("id", id);
    // The body was created inside the base class argument, before this object's members existed,
    // so it is fetched back here to be filled.
    QWidget *body = AppScaffold::inputs().body;

    DecisionRepository &decisions = services.decisions();
    // The loader holds a reference to the repository itself, not a copy, so the services must
    // outlive the model that may call it again.
    m_model = RecordModel<Decision>::following(
        [&decisions](QObject *owner, QString decisionId) {
            return decisions.getDecision(owner, std::move(decisionId));
        },
        services.feeds().decisions, this);

    RecordPageFrame::Texts texts;
    texts.loading = QStringLiteral("Loading decision");
    texts.notFoundTitle = QStringLiteral("Decision not found");
    texts.notFoundLine = QStringLiteral("The decision may have been deleted");
    texts.error = QStringLiteral("I couldn't load this decision");
    RecordPageFrame::Options options;
    options.notFoundIcon = Glyph::searchX;
    // The skeleton: a header card with a chip and a button, one section card with two bars.
    options.loadingView = [this]() -> QWidget * {
        auto *skeleton = new QWidget;
        skeleton->setObjectName(QStringLiteral("decisionSkeleton"));
        skeleton->setAccessibleName(QStringLiteral("Loading decision"));
        auto *c = new QVBoxLayout(skeleton);
        c->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
        c->setSpacing(AppTheme::space12);
        auto *head = new QWidget;
        auto *row = new QHBoxLayout(head);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(shimmer(this, 64, 22));
        row->addStretch(1);
        row->addWidget(shimmer(this, 96, 36));
        c->addWidget(card(head));
        auto *section = new QWidget;
        auto *sc = column(section);
        sc->addWidget(shimmer(this, 120, 14));
        sc->addWidget(shimmer(this, 0, 14));
        c->addWidget(card(section));
        c->addStretch(1);
        return skeleton;
    };
    m_frame = new RecordPageFrame(
        m_model,
        [this]() -> QWidget * {
            m_scroll = new QScrollArea;
            m_scroll->setObjectName(QStringLiteral("decisionScroll"));
            m_scroll->setWidgetResizable(true);
            m_scroll->setFrameShape(QFrame::NoFrame);
            // m_scroll has to be set before this call, because rebuildContent returns early
            // without it and the new scroll area would stay empty.
            rebuildContent();
            return m_scroll;
        },
        texts, options, body);
    m_frame->setObjectName(QStringLiteral("decisionFrame"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Index 2 makes the button the third item of the frame's own not-found layout, so a change to
    // that layout can shift its place. If the layout is of another type the cast gives null and no
    // button is added.
    if (auto *notFound = qobject_cast<QVBoxLayout *>(m_frame->notFoundView()->layout()))
        notFound->insertWidget(2, buildNotFoundAction(), 0, Qt::AlignHCenter);

    // The callback reads the decision when it is asked, so the context gets the state of that
    // moment, and nothing at all before the first answer.
    m_context =
        new SingleEntityScreenContext(this, QStringLiteral("decisions.detail"), [this]() -> std::optional<QJsonObject> {
            if (!decision())
                return std::nullopt;
            return serialize(*decision());
        });
    // Both connections are made before load is called, so an answer can't arrive unheard.
    connect(m_model, &RecordModelBase::changed, this, [this] { syncChrome(); });
    // Each stored answer (a save here, a write elsewhere) redraws the rule in place.
    connect(m_model, &RecordModelBase::recordChanged, this, [this] {
        if (decision())
            rebuildContent();
    });
    // Sets up the bar for the state before loading, when there is no decision yet and so no manage
    // actions.
    syncChrome();
    m_model->load(m_id);
}

DecisionDetailPage::~DecisionDetailPage() = default;

QWidget *DecisionDetailPage::buildNotFoundAction()
{
    QPointer<DecisionDetailPage> guard(this);
    auto *back = new PrimaryButton(QStringLiteral("Back to Decisions"), [guard] {
        if (guard)
            RoleBasedNavigation::go(guard, QStringLiteral("/decisions"));
    });
    back->setObjectName(QStringLiteral("decisionBackToList"));
    return back;
}

// The permission is looked up on each call and not kept. Rows and buttons get the answer of the
// moment they are built, so a later change shows in them only after the next rebuild.
bool DecisionDetailPage::canManage() const
{
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManageKey);
}

// Reduces the model's state to what a viewer sees. A loaded state without a decision still counts
// as loading, and an error is reported the same way as not found.
DecisionDetailPage::Shown DecisionDetailPage::shown() const
{
    switch (m_model->state()) {
    case RecordModelBase::State::loading: return Shown::loading;
    case RecordModelBase::State::loaded: return decision() ? Shown::content : Shown::loading;
    case RecordModelBase::State::notFound:
    case RecordModelBase::State::error: break;
    }
    return Shown::notFound;
}

QList<ActionRow *> DecisionDetailPage::actionRows() const { return m_rows; }

void DecisionDetailPage::syncChrome()
{
    const bool manages = decision().has_value() && canManage();
    // The model may signal many changes that don't affect the bar. Leaving early keeps its buttons
    // from being rebuilt when the answer is the same as last time.
    if (m_chromeManages == manages)
        return;
    m_chromeManages = manages;
    PageActions actions;
    if (manages) {
        QPointer<DecisionDetailPage> guard(this);
        // The bar receives builders, not finished buttons, and may call them after this function
        // has returned. They therefore capture the guarded pointer and create a fresh button per
        // call.
        auto list = std::make_shared<QList<PageActionBuilder>>();
        list->append([guard]() -> QWidget * {
            auto *edit = new GlyphButton(Glyph::pencil, QStringLiteral("Edit decision"));
            edit->setObjectName(QStringLiteral("decisionEdit"));
            edit->setToolTip(QStringLiteral("Edit decision"));
            QObject::connect(edit, &QAbstractButton::clicked, edit, [guard] {
                if (guard)
                    guard->openEditor();
            });
            return edit;
        });
        list->append([guard]() -> QWidget * {
            auto *more = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("More actions"));
            more->setObjectName(QStringLiteral("decisionMore"));
            more->setToolTip(QStringLiteral("More actions"));
            // The button is both sender and context of this connection, so the raw pointer to it
            // in the capture can't outlive it.
            QObject::connect(more, &QAbstractButton::clicked, more, [guard, more] {
                if (guard)
                    guard->showMoreMenu(more);
            });
            return more;
        });
        actions = list;
    }
    setChrome(kTitle, actions);
}

void DecisionDetailPage::showMoreMenu(QWidget *anchor)
{
    ElegantPopupItem remove;
    remove.value = QStringLiteral("delete");
    remove.label = QStringLiteral("Delete");
    remove.icon = Glyph::trash2;
    remove.destructive = true;
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = DecisionsStyle::menuWidth;
    QPointer<DecisionDetailPage> guard(this);
    showElegantPopup(anchor, {remove}, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         // A value that is not valid turns into an empty string, which doesn't
                         // match, so nothing is deleted without the entry being picked.
                         // deleteDecision still asks for confirmation after this.
                         if (guard && value.toString() == u"delete")
                             runDetached(guard->deleteDecision(), guard.data(), kTag);
                     }),
                     options);
}

void DecisionDetailPage::openEditor()
{
    const std::optional<QString> segment = entityIdPathSegment(m_id);
    // An id that can't be written as a path segment opens nothing. A segment of 42 leads to
    // /decisions/42/edit.
    if (!segment)
        return;
    if (UrlRouter *router = UrlRouter::of(this))
        router->go(QStringLiteral("/decisions/") + *segment + QStringLiteral("/edit"));
}

// ---- content ----

void DecisionDetailPage::rebuildContent()
{
    // Built with the frame's content, once the first rule arrived.
    if (!m_scroll || !decision())
        return;
    // These members point into the column that is about to be replaced. They are cleared first
    // because the builders set some of them only under conditions: buildActionsSection, for one,
    // tests m_add at its end and would otherwise find the button of the old column.
    m_rows.clear();
    m_add = nullptr;
    m_statusButton = nullptr;
    m_statusChip = nullptr;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("decisionContent"));
    auto *c = new QVBoxLayout(content);
    c->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space24);
    c->setSpacing(AppTheme::space12);
    c->addWidget(buildHeaderCard());
    c->addWidget(buildSection(QStringLiteral("Description"), decision()->description, nullptr,
                              QStringLiteral("decisionDescription")));
    c->addWidget(buildSection(QStringLiteral("Condition (IF)"), decision()->condition, &DecisionsStyle::conditionInk,
                              QStringLiteral("decisionConditionSection")));
    c->addWidget(buildSection(QStringLiteral("Action (THEN)"), decision()->action, &DecisionsStyle::criticalInk,
                              QStringLiteral("decisionActionSection")));
    c->addWidget(buildActionsSection());
    c->addWidget(buildDetailsSection());
    c->addStretch(1);
    // The old column may hold the control whose press got here: it goes once that press is done.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // takeWidget hands the old column over to this code. Calling setWidget directly would make the
    // scroll area delete it on the spot, together with a button that may still be handling its
    // click.
    if (QWidget *old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_scroll->setWidget(content);
    m_content = content;
    // Restores the position read before the swap, so a redraw doesn't throw the reader back to the
    // top. The scroll bar limits the value to its range if the new column is shorter.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget *DecisionDetailPage::buildHeaderCard()
{
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    // The reference points into the model's decision and is used only until this function returns.
    // The click handler further down captures the guarded page instead of it.
    const Decision &d = *decision();
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space16);

    auto *left = new QVBoxLayout;
    left->setSpacing(AppTheme::space8);
    // The decision's name as the list shows it heads the page; the top bar only says what kind of page this is.
    if (!d.condition.trimmed().isEmpty()) {
        auto *name = new ElidedText(d.condition.trimmed(), AppTheme::headlineMedium(), AppTheme::txtPrimary, 2, inner);
        name->setObjectName(QStringLiteral("decisionName"));
        left->addWidget(name);
    }
    // Only ACTIVE gets the success tone; paused, completed and archived all share the warning tone
    // and differ by their label.
    m_statusChip = new ElegantToneChip(statusLabel(d.status),
                                       d.status == DecisionStatus::ACTIVE ? ElegantTone::success : ElegantTone::warning,
                                       false, inner);
    m_statusChip->setObjectName(QStringLiteral("decisionStatusChip"));
    left->addWidget(m_statusChip, 0, Qt::AlignLeft);
    const auto fact = [&](const QString &caption, const QString &value, bool critical) {
        auto *line = new QHBoxLayout;
        line->setSpacing(AppTheme::space8);
        auto *captionText = new ElidedText(caption, style.factCaption, AppTheme::txtSecondary, 1, inner);
        captionText->setFixedWidth(DecisionsStyle::factCaptionWidth);
        line->addWidget(captionText, 0, Qt::AlignVCenter);
        // A critical value takes its own text style but the pixel size of the normal one, so the
        // lines of facts keep the same text size.
        auto *valueText = new ElidedText(
            value, critical ? style.factCritical.withSize(style.detailValue.pixelSize) : style.detailValue,
            AppTheme::txtPrimary, 0, inner);
        if (critical)
            valueText->setColorToken(&DecisionsStyle::criticalInk);
        valueText->setObjectName(QStringLiteral("decisionFact"));
        valueText->setAccessibleName(caption + QStringLiteral(": ") + value);
        line->addWidget(valueText, 1);
        left->addLayout(line);
    };
    // The labels are worked out from the decision's current options, so a change to the options
    // can alter the WHAT I'LL DO line too. That is one reason the whole column is rebuilt and not
    // just the options card.
    const DecisionLabels labels = decisionLabels(d, d.actions);
    fact(QStringLiteral("SOURCE"), labels.scope, false);
    if (labels.importance)
        fact(QStringLiteral("IMPORTANCE"), *labels.importance, *labels.importance == u"Critical");
    fact(QStringLiteral("WHAT I'LL DO"), labels.action, false);
    if (d.triggerCount > 0) {
        auto *triggered =
            new ElidedText(triggeredText(d.triggerCount), style.detailCaption, AppTheme::txtSecondary, 1, inner);
        triggered->setObjectName(QStringLiteral("decisionTriggered"));
        left->addWidget(triggered);
    }
    row->addLayout(left, 1);

    // Without the permission m_statusButton stays null after the reset in rebuildContent, which is
    // why toggleStatus tests it before each use.
    if (canManage()) {
        const bool active = d.status == DecisionStatus::ACTIVE;
        QPointer<DecisionDetailPage> guard(this);
        m_statusButton = new CleanButton(
            active ? QStringLiteral("Pause") : QStringLiteral("Activate"),
            [guard] {
                if (guard)
                    runDetached(guard->toggleStatus(), guard.data(), kTag);
            },
            CleanButtonVariant::outline, inner);
        m_statusButton->setObjectName(QStringLiteral("decisionStatusToggle"));
        m_statusButton->setGlyph(active ? Glyph::pause : Glyph::play);
        m_statusButton->setContentTone(active ? style.pauseFill : style.activateFill);
        // A feed update can rebuild the card while a status change is still waiting. Taking the
        // state from m_statusBusy makes the new button show the same ring as the one it replaces.
        m_statusButton->setLoading(m_statusBusy);
        row->addWidget(m_statusButton, 0, Qt::AlignTop);
    }
    auto *c = card(inner);
    c->setObjectName(QStringLiteral("decisionHeaderCard"));
    return c;
}

// Builds a titled text card. A null titleColor keeps the primary text colour for the heading. The
// card takes objectName itself and its text takes the same name plus "Text", as in
// decisionDescriptionText. An empty text still gives a card with its heading.
QWidget *DecisionDetailPage::buildSection(const QString &title, const QString &text,
                                          QColor (*titleColor)(const QWidget *), const QString &objectName)
{
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    auto *inner = new QWidget;
    auto *c = column(inner);
    auto *heading = new ElidedText(title, style.sectionTitle, AppTheme::txtPrimary, 1, inner);
    if (titleColor)
        heading->setColorToken(titleColor);
    c->addWidget(heading);
    auto *body = new ElidedText(text, style.sectionBody, AppTheme::txtPrimary, 0, inner);
    body->setObjectName(objectName + QStringLiteral("Text"));
    c->addWidget(body);
    auto *section = card(inner);
    section->setObjectName(objectName);
    return section;
}

QWidget *DecisionDetailPage::buildActionsSection()
{
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    // This is a reference into the model's decision, so nothing in this function may change the
    // model while it runs.
    const QList<DecisionAction> &options = decision()->actions;
    const bool manages = canManage();
    QPointer<DecisionDetailPage> guard(this);
    auto *inner = new QWidget;
    auto *c = column(inner, 0);
    auto *heading = new QHBoxLayout;
    heading->addWidget(new ElegantSectionLabel(QStringLiteral("How I'd respond"), inner), 1);
    // This button and the one in the empty case exclude each other, so m_add refers to at most one
    // of them, and to none for a viewer who can't manage.
    if (manages && !options.isEmpty()) {
        auto *add = new TextActionButton(QStringLiteral("Add another"), {}, inner);
        add->setGlyph(Glyph::plus);
        add->setObjectName(QStringLiteral("decisionAddAnother"));
        heading->addWidget(add);
        m_add = add;
    }
    c->addLayout(heading);
    c->addSpacing(AppTheme::space8);
    if (options.isEmpty()) {
        auto *none =
            new ElidedText(QStringLiteral("No response options yet — this Decision just notifies you when it fires."),
                           style.muted, AppTheme::txtSecondary, 0, inner);
        none->setObjectName(QStringLiteral("decisionNoOptions"));
        c->addWidget(none);
        if (manages) {
            c->addSpacing(AppTheme::space12);
            auto *add = new PrimaryButton(QStringLiteral("Add a response option"), {}, inner);
            add->setObjectName(QStringLiteral("decisionAddOption"));
            c->addWidget(add, 0, Qt::AlignLeft);
            m_add = add;
        }
    }
    // Both buttons are made without a handler and get it only here. A column built during a save
    // therefore has an add button that does nothing until persistActions ends the save and
    // rebuilds.
    if (m_add && !m_saving) {
        m_add->setOnPressed([guard] {
            if (guard)
                runDetached(guard->openActionEditor(std::nullopt), guard.data(), kTag);
        });
    }
    for (int i = 0; i < options.size(); ++i) {
        if (i > 0)
            c->addWidget(new ElegantDivider(QMargins(), inner));
        auto *row = new ActionRow(options.at(i), manages, inner);
        // With three options, i = 0 loses Move up, i = 2 loses Move down and i = 1 keeps both. A
        // single option is first and last at once and can't be moved.
        row->withReorder(i == 0, i == options.size() - 1);
        row->setMenuEnabled(!m_saving);
        // The handlers keep the row's index from this build. The list may have changed by the time
        // one runs, so the methods they call check the index against the current list again.
        connect(row, &ActionRow::editRequested, this, [guard, i] {
            if (guard)
                runDetached(guard->openActionEditor(i), guard.data(), kTag);
        });
        connect(row, &ActionRow::moveUpRequested, this, [guard, i] {
            if (guard)
                guard->reorderAction(i, i - 1);
        });
        connect(row, &ActionRow::moveDownRequested, this, [guard, i] {
            if (guard)
                guard->reorderAction(i, i + 1);
        });
        connect(row, &ActionRow::removeRequested, this, [guard, i] {
            if (guard)
                guard->deleteAction(i);
        });
        c->addWidget(row);
        m_rows.append(row);
    }
    auto *section = card(inner);
    section->setObjectName(QStringLiteral("decisionOptions"));
    return section;
}

QWidget *DecisionDetailPage::buildDetailsSection()
{
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    auto *inner = new QWidget;
    auto *c = column(inner);
    c->addWidget(new ElidedText(QStringLiteral("Details"), style.sectionTitle, AppTheme::txtPrimary, 1, inner));
    // The text is worked out while building, so a wording such as "Today at 09:30" stays as it is
    // until the next rebuild.
    const auto line = [&](const QString &label, const QDateTime &time) {
        auto *row = new QHBoxLayout;
        row->addWidget(new ElidedText(label, style.detailCaption, AppTheme::txtSecondary, 1, inner), 1,
                       Qt::AlignVCenter);
        auto *value = new ElidedText(formatDateTime(time), style.detailValue, AppTheme::txtPrimary, 1, inner);
        value->setObjectName(QStringLiteral("decisionDate"));
        // Reads the text back from the label instead of formatting the time again, so the spoken
        // and shown values can't differ when the clock passes a boundary between two calls.
        value->setAccessibleName(label + QStringLiteral(": ") + value->text());
        value->setAlignment(Qt::AlignRight);
        row->addWidget(value);
        c->addLayout(row);
    };
    line(QStringLiteral("Created"), decision()->createdAt);
    line(QStringLiteral("Last Updated"), decision()->updatedAt);
    // The time is optional, and a decision without one gets no line at all.
    if (decision()->lastTriggeredAt)
        line(QStringLiteral("Last Triggered"), *decision()->lastTriggeredAt);
    auto *section = card(inner);
    section->setObjectName(QStringLiteral("decisionDetails"));
    return section;
}

// ---- response options ----

QCoro::Task<bool> DecisionDetailPage::saveOptionOn(QPointer<DecisionDetailPage> page, std::optional<int> index,
                                                   std::optional<DecisionAction> editing, DecisionOptionEdit edit)
{
    // The page arrives as a parameter and is copied into the coroutine's own frame. The sheet's
    // callback only calls this function and isn't a coroutine itself, so nothing here depends on
    // the callback object staying alive during the wait. A page that has gone counts as not
    // stored.
    if (!page)
        co_return false;
    auto saving = page->saveOption(index, std::move(editing), std::move(edit));
    const bool stored = co_await std::move(saving);
    co_return stored;
}

// Opens the sheet for a new option when index is empty, or for the option at that position. The
// sheet does the saving through saveOptionOn, so the result awaited here only marks the end of the
// sheet.
QCoro::Task<void> DecisionDetailPage::openActionEditor(std::optional<int> index)
{
    if (!decision() || m_saving || m_editorOpen || !canManage())
        co_return;
    std::optional<DecisionAction> editing;
    if (index) {
        if (*index < 0 || *index >= decision()->actions.size())
            co_return;
        // A copy of the option as it was when the sheet opened. It fills the sheet and later lets
        // saveOption recognise whether the position still holds the same option.
        editing = decision()->actions.at(*index);
    }
    QPointer<DecisionDetailPage> guard(this);
    // Set before the sheet appears, so a second press on an edit or add control can't open another
    // one over it.
    m_editorOpen = true;
    // The sheet stays open while its save runs, and with what was typed when the save fails.
    auto sheet = showDecisionOptionSheet(this, editing, [guard, index, editing](DecisionOptionEdit edit) {
        return saveOptionOn(guard, index, editing, std::move(edit));
    });
    co_await std::move(sheet);
    // The page can be closed while the sheet is open, and then its members must not be touched.
    // The flag needs no reset in that case, as it went with the page.
    if (!guard)
        co_return;
    m_editorOpen = false;
}

// Turns the edit into a complete new list and lets persistActions store it. It returns false when
// nothing was stored, which tells the sheet to stay open with its text.
QCoro::Task<bool> DecisionDetailPage::saveOption(std::optional<int> index, std::optional<DecisionAction> editing,
                                                 DecisionOptionEdit edit)
{
    // openActionEditor tested the same things, but that was before the sheet opened; a save may
    // have begun or the decision may have changed since.
    if (!decision() || m_saving)
        co_return false;
    QList<DecisionAction> next = decision()->actions;
    if (!index) {
        // A new option has no id yet. Its sortOrder is the size before the append, so with three
        // options numbered 0 to 2 the new one gets 3.
        next.append(DecisionAction{std::nullopt, edit.prose, edit.relevanceScore, int(next.size())});
    } else {
        // The list may have changed under the open sheet. If option B was opened at position 1 and
        // A has since been removed elsewhere, position 1 now holds C; the ids differ and C is not
        // overwritten.
        if (*index >= next.size() || !editing || next.at(*index).id != editing->id)
            co_return false;
        // Only the two edited fields are replaced, so the id and position of the stored option
        // carry over.
        next[*index].prose = edit.prose;
        next[*index].relevanceScore = edit.relevanceScore;
    }
    auto save = persistActions(std::move(next));
    const bool stored = co_await std::move(save);
    co_return stored;
}

void DecisionDetailPage::reorderAction(int from, int to)
{
    // Equal positions would cost a save for no change. The range tests cover a row whose index is
    // out of date, such as a move down to a position that no longer exists.
    if (!decision() || m_saving || from == to || to < 0 || to >= decision()->actions.size() || from < 0 ||
        from >= decision()->actions.size())
        return;
    QList<DecisionAction> next = decision()->actions;
    // Taken out and put back: QList::move rotates, which GCC 12 misreads as uninitialised.
    const DecisionAction moved = next.takeAt(from);
    // The target index is meant for the list after the removal. Moving A in A, B, C from 0 to 1
    // leaves B, C and then gives B, A, C; resequence then numbers them 0, 1, 2.
    next.insert(to, moved);
    runDetached(persistActions(resequence(std::move(next))), this, kTag);
}

// Removes the option without asking first, and the row disappears at once. If the save fails,
// persistActions brings the option back at its old place.
void DecisionDetailPage::deleteAction(int index)
{
    if (!decision() || m_saving || index < 0 || index >= decision()->actions.size())
        return;
    QList<DecisionAction> next = decision()->actions;
    next.removeAt(index);
    runDetached(persistActions(resequence(std::move(next))), this, kTag);
}

QCoro::Task<bool> DecisionDetailPage::persistActions(QList<DecisionAction> next)
{
    // One save at a time: a second one would be built on a list the server has not confirmed,
    // and a late failure of the first would roll the second back.
    if (!decision() || m_saving)
        co_return false;
    QPointer<DecisionDetailPage> guard(this);
    // This must be a full copy, because apply replaces the decision in the model. It serves as the
    // base for the new version and is what a failed save returns to.
    const Decision kept = *decision();
    // Set before apply, so a redraw caused by it builds rows with shut menus and an add button
    // without a handler.
    m_saving = true;
    // Shown at once; what the server stored follows through the feed.
    m_model->apply(kept.withActions(next));
    // The whole list is sent, not just the difference, so it must hold the unchanged options as
    // well.
    auto call = m_services.decisions().updateDecisionActions(m_id, next);
    const std::optional<Decision> stored = co_await std::move(call);
    if (!stored) {
        // Shown on the main window when the page has gone meanwhile.
        showError(guard.data(), QStringLiteral("Couldn't save"), QStringLiteral("Please try again."));
        if (!guard)
            co_return false;
        // Cleared before the old decision is applied, so the redraw that follows builds working
        // controls again.
        m_saving = false;
        m_model->apply(kept);
        co_return false;
    }
    // The server did store the list, so the answer is true even though no page is left to show it.
    if (!guard)
        co_return true;
    m_saving = false;
    // The column on screen was built while m_saving was set. Even if the stored list equals the
    // one shown, it needs one more build to open the menus and give the add button its handler.
    rebuildContent();
    showSuccess(this, QStringLiteral("Saved"));
    co_return true;
}

// ---- status and delete ----

QCoro::Task<void> DecisionDetailPage::toggleStatus()
{
    // Unlike the options, the status is not changed on the page ahead of the answer. The flag and
    // the ring are the only signs of progress, and on failure there is nothing to roll back.
    if (!decision() || m_statusBusy)
        co_return;
    QPointer<DecisionDetailPage> guard(this);
    m_statusBusy = true;
    if (m_statusButton)
        m_statusButton->setLoading(true);
    // Only ACTIVE leads to a pause; from paused, completed or archived the target is ACTIVE. The
    // value is worked out before the wait and used again for the closing message, since by then
    // the model may already hold the new status.
    const DecisionStatus target =
        decision()->status == DecisionStatus::ACTIVE ? DecisionStatus::PAUSED : DecisionStatus::ACTIVE;
    auto call = m_services.decisions().toggleDecisionStatus(m_id, target);
    const std::optional<Decision> stored = co_await std::move(call);
    if (!stored) {
        showError(guard.data(), QStringLiteral("Failed to update decision status"));
        if (!guard)
            co_return;
        m_statusBusy = false;
        // Reads the member again instead of a pointer kept from before the wait: a rebuild in
        // between may have replaced the button, or left none if the permission has gone.
        if (m_statusButton)
            m_statusButton->setLoading(false);
        co_return;
    }
    if (!guard)
        co_return;
    // Must come before rebuildContent, which passes the flag to the new button; the other way
    // round the ring would keep turning.
    m_statusBusy = false;
    // The feed brought the stored rule; the button stops its ring.
    rebuildContent();
    if (target == DecisionStatus::PAUSED)
        showWarning(this, QStringLiteral("Decision paused"));
    else
        showSuccess(this, QStringLiteral("Decision activated"));
}

// Asks first and deletes only after a clear yes. The page stays as it is until the server has
// answered, so a failure leaves the decision in view.
QCoro::Task<void> DecisionDetailPage::deleteDecision()
{
    if (!decision())
        co_return;
    QPointer<DecisionDetailPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Are you sure you want to delete this decision? This action cannot be undone.");
    auto asking = showElegantConfirm(this, QStringLiteral("Delete Decision"), QStringLiteral("Delete"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // The answer is optional, and comparing it with true rejects both a no and a question closed
    // without an answer.
    if (!guard || confirmed != true)
        co_return;
    auto call = m_services.decisions().deleteDecision(m_id);
    const bool deleted = co_await std::move(call);
    if (!deleted) {
        // The guarded pointer is passed without a test because the failure should be reported even
        // if the user has already left the page.
        showError(guard.data(), QStringLiteral("Failed to delete decision"));
        co_return;
    }
    if (!guard)
        co_return;
    // The message is raised before navigating, because leaving for the list can take away this
    // page, which the message uses as its context.
    showSuccess(this, QStringLiteral("Decision deleted"));
    RoleBasedNavigation::go(this, QStringLiteral("/decisions"));
}

} // namespace solmek
