/*
 * Builds the page for one review and carries out the answers to its reply draft. A record model
 * loads the review; its signals refresh the title and, through onRecordChanged(), replace the
 * cards with new ones made from the record. The edited draft is kept in m_draftText, outside the
 * editor that shows it. m_busy is shared by the approve, skip and regenerate coroutines: it admits
 * one at a time, and syncBusy() carries it over to the controls. The page may be gone when a
 * coroutine resumes, so each tests a guarded pointer before it touches a member again.
 */
#include "features/social/review_detail_page.h"

#include "app/core_services.h"
#include "features/social/review_text.h"
#include "features/social/reviews_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/elegant_tone.h"
#include "kit/record_page_frame.h"
#include "kit/shimmer_loader.h"
#include "kit/svg_asset.h"
#include "kit/wrap_row_layout.h"
#include "models/review_provider.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/records/reviews_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"
#include "widgets/mixins/single_entity_screen_context.h"
#include "widgets/review_provider_glyph.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ReviewDetailPage");
const QString kManageKey = QStringLiteral("reviews_manage");
const QString kTryAgain = QStringLiteral("Please try again.");
// Shared by sidePadding() and the skeleton, so that the placeholder and the loaded column keep the
// same smallest distance from the page's edges.
constexpr int kMinSide = 24;
constexpr int kGlyphBox = ReviewsStyle::tile;
constexpr int kCardPadding = ReviewsStyle::cardPadding;

using ColorFn = ElegantSurfaceLabel::ColorFn;

// This and the next two hand back a function rather than a colour: the tone is looked up for the
// widget passed in at the time of the call, not fixed when the label is made.
ColorFn primary()
{
    return [](const QWidget *c) { return AppTheme::txtPrimary(c); };
}
ColorFn secondary()
{
    return [](const QWidget *c) { return AppTheme::txtSecondary(c); };
}
ColorFn tertiary()
{
    return [](const QWidget *c) { return AppTheme::txtTertiary(c); };
}

// Wraps and lets the mouse select its text by default; a caller that needs a single line, such as
// the stars, turns wrapping off afterwards. An empty name leaves the object name unset.
ElegantSurfaceLabel *label(const QString &text, const TextStyle &style, ColorFn color, const QString &name = {})
{
    auto *l = new ElegantSurfaceLabel(text, style, std::move(color));
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// Accent of the header card, chosen from the rating as received, without clamping: 2 and below is
// critical, so a 0 is too; exactly 3 is a warning; 4 and above is success.
QColor headerTone(int rating)
{
    if (rating <= 2)
        return elegantToneColor(ElegantTone::critical);
    if (rating == 3)
        return elegantToneColor(ElegantTone::warning);
    return elegantToneColor(ElegantTone::success);
}

// Ignores case, and falls back to the message glyph for a provider it has no mark for.
char32_t detailGlyph(const QString &provider)
{
    const QString key = provider.toLower();
    if (key == QLatin1String("app_store_connect"))
        return Glyph::apple;
    if (key == QLatin1String("google_play_console"))
        return Glyph::smartphone;
    return Glyph::messageSquareText;
}

// The source's mark on the header: the Google logo, else the source's glyph.
class DetailGlyph : public QWidget {
public:
    // Keeps the provider in lower case because paintEvent() compares it with a lower-case key; the
    // display name is looked up with the spelling that was passed in.
    explicit DetailGlyph(const QString &provider) : m_provider(provider.toLower())
    {
        setFixedSize(kGlyphBox, kGlyphBox);
        setAccessibleName(ReviewProvider::forDetail(provider).displayName);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Read on each paint rather than stored, so a repaint after a theme change picks up the
        // new tone.
        const QColor tint = AppTheme::txtSecondary(this);
        if (m_provider == QLatin1String("google_business_profile"))
            SvgAsset::paint(p, QRectF(rect()), ReviewProviderGlyph::googleAsset, tint);
        else
            LucideIcon::paint(p, QRectF(rect()), detailGlyph(m_provider), ReviewsStyle::detailGlyph, tint);
    }

private:
    QString m_provider;
};

// Without an accent, nullopt is passed on, which is how the body and draft cards are made; only
// the header card gives a colour.
QWidget *card(QWidget *content, std::optional<QColor> accent = std::nullopt)
{
    auto *c = new ElegantCard(content, QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
    c->setAccentColor(accent);
    return c;
}

// A circle gets half its height as corner radius, so 36 by 36 is drawn with 18; other shapes get
// 4.
QWidget *shimmer(std::optional<qreal> width, qreal height, ShimmerShape shape = ShimmerShape::rectangle)
{
    return new ShimmerLoader(width, height, shape == ShimmerShape::circle ? height / 2 : 4, shape);
}

} // namespace

// The base class needs its inputs before any member exists, so a lambda called on the spot makes
// them, with an empty widget as body. The constructor then fills that same widget through
// AppScaffold::inputs(). The scaffold's own scrolling is off because the content brings its own
// QScrollArea.
ReviewDetailPage::ReviewDetailPage(CoreServices &services, const QString &provider, const QString &reviewId,
                                   QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Loading…");
              inputs.body = new QWidget;
              inputs.scrollable = false;
              return inputs;
          }(),
          parent),
      m_services(services),
      m_provider(provider),
      m_reviewId(reviewId)
{
    setObjectName(QStringLiteral("reviewDetailPage"));
    QWidget *body = AppScaffold::inputs().body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);

    ReviewsService &reviews = services.reviews();
    const QString shownProvider = provider;
    // The service is captured by reference and so must outlive the model; the provider is copied,
    // since the parameter is itself only a reference. Both captures are used before the co_await,
    // so nothing after it depends on the lambda object still being there.
    m_model = new RecordModel<Review>(
        [&reviews, shownProvider](QString id, QObject *owner) -> QCoro::Task<std::optional<Review>> {
            auto request = reviews.getReview(owner, shownProvider, std::move(id));
            std::optional<Review> review = co_await std::move(request);
            co_return review;
        },
        [](const Review &r) { return r.reviewId; }, this);

    RecordPageFrame::Texts texts;
    texts.loading = QStringLiteral("Loading…");
    texts.notFoundTitle = QStringLiteral("Review not found.");
    texts.error = QStringLiteral("Review not found.");
    RecordPageFrame::Options options;
    options.notFoundIcon = Glyph::star;
    options.loadingView = [this] { return buildSkeleton(); };
    // Makes the scroll area and the empty column, then fills it at once: a rebuild() asked for
    // before m_columnLayout existed returned without doing anything, so its result has to be made
    // up for here.
    m_frame = new RecordPageFrame(
        m_model,
        [this]() -> QWidget * {
            m_scroll = new QScrollArea;
            m_scroll->setObjectName(QStringLiteral("reviewDetailScroll"));
            m_scroll->setFrameShape(QFrame::NoFrame);
            m_scroll->setWidgetResizable(true);
            m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_column = new QWidget;
            m_column->setObjectName(QStringLiteral("reviewDetailColumn"));
            m_columnLayout = new QVBoxLayout(m_column);
            m_columnLayout->setSpacing(0);
            m_scroll->setWidget(m_column);
            rebuild();
            return m_scroll;
        },
        texts, options, body);
    m_frame->setObjectName(QStringLiteral("reviewDetailFrame"));
    column->addWidget(m_frame);

    m_context = new SingleEntityScreenContext(this, QStringLiteral("reviews.detail"), [this] { return serialize(); });
    // Connected before load(), so that a change reported during that call is not missed. The
    // syncChrome() after it sets the title even if no signal has come yet.
    connect(m_model, &RecordModelBase::changed, this, [this] { syncChrome(); });
    connect(m_model, &RecordModelBase::recordChanged, this, [this] { onRecordChanged(); });
    m_model->load(reviewId);
    syncChrome();
}

ReviewDetailPage::~ReviewDetailPage() = default;

QTextEdit *ReviewDetailPage::draftEditor() const { return m_editor; }
PrimaryButton *ReviewDetailPage::approveButton() const { return m_approve; }
TextActionButton *ReviewDetailPage::regenerateButton() const { return m_regenerate; }
TextActionButton *ReviewDetailPage::skipButton() const { return m_skip; }
TextActionButton *ReviewDetailPage::openButton() const { return m_open; }

// Half of what is left beside 800 px, but never under 24. With 1200 available each side gets 200;
// with 820 the half is 10, so 24 applies and the column shrinks to 772. The two rules meet at 848.
int ReviewDetailPage::sidePadding(int available) { return std::max((available - maxContentWidth) / 2, kMinSide); }

void ReviewDetailPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    // Both are null until the frame has asked for its content, and a resize can come before that.
    // The viewport is measured rather than the page, as a vertical scroll bar takes width from it.
    if (m_columnLayout && m_scroll) {
        const int side = sidePadding(m_scroll->viewport()->width());
        m_columnLayout->setContentsMargins(side, AppTheme::space20, side, AppTheme::space20);
    }
}

bool ReviewDetailPage::canManage() const
{
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManageKey);
}

// Optional parts are left out when blank rather than written as empty strings. Trimming serves
// only that test: title, body and response go into the payload with their spaces kept.
std::optional<QJsonObject> ReviewDetailPage::serialize() const
{
    const std::optional<Review> &r = review();
    if (!r)
        return std::nullopt;
    QJsonObject json{{QStringLiteral("id"), r->reviewId},
                     {QStringLiteral("provider"), r->provider},
                     {QStringLiteral("subjectName"), r->subjectName},
                     {QStringLiteral("rating"), r->rating}};
    if (r->title && !r->title->trimmed().isEmpty())
        json.insert(QStringLiteral("title"), *r->title);
    if (!r->body.trimmed().isEmpty())
        json.insert(QStringLiteral("body"), r->body);
    // Relies on hasVendorResponse() being true only when responseText is set, as the optional is
    // dereferenced without another check.
    if (r->hasVendorResponse())
        json.insert(QStringLiteral("responseText"), *r->responseText);
    return json;
}

// ---- state ----

void ReviewDetailPage::syncChrome()
{
    // Three cases: a loaded review gives its subject, or the provider's title if the subject is
    // empty; a model still loading keeps "Loading…"; a model that has stopped loading without a
    // record gives "Review unavailable".
    QString title = QStringLiteral("Loading…");
    if (const std::optional<Review> &r = review()) {
        title = !r->subjectName.isEmpty() ? r->subjectName : ReviewProvider::forDetail(m_provider).detailTitle;
    } else if (m_model->state() != RecordModelBase::State::loading) {
        title = QStringLiteral("Review unavailable");
    }
    // setChrome() takes title and actions together, so the present actions are handed back to
    // leave them as they are.
    setChrome(title, AppScaffold::inputs().actions);
}

void ReviewDetailPage::onRecordChanged()
{
    // The editor follows the draft: a new draft text replaces what was typed.
    const std::optional<Review> &r = review();
    // Without a review or a draft the text is dropped, which also makes rebuild() choose the card
    // that says no reply was drafted. This must be settled before rebuild(), because the new
    // editor is filled from m_draftText.
    if (!r || !r->draft)
        m_draftText.reset();
    else if (!m_draftText || *m_draftText != r->draft->draftReplyText)
        m_draftText = r->draft->draftReplyText;
    rebuild();
}

void ReviewDetailPage::rebuild()
{
    // Empties the column and builds it again from the record. It does nothing before the column
    // exists, and leaves the column empty when there is no record.
    if (!m_columnLayout)
        return;
    // takeAt() gives up ownership of the layout item but does not touch its widget, so both are
    // disposed of here; spacers have no widget. deleteLater() puts the widget's end off until the
    // event loop runs again, so a control whose handler is still on the stack is not destroyed
    // under it.
    while (QLayoutItem *item = m_columnLayout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const std::optional<Review> &r = review();
    if (!r)
        return;
    // Asked anew on each rebuild and kept, because syncBusy() also runs between rebuilds and must
    // use the same answer the cards were built with.
    m_canManage = canManage();
    m_columnLayout->addWidget(buildHeaderCard(*r));
    m_columnLayout->addSpacing(AppTheme::space20);
    m_columnLayout->addWidget(new ElegantSectionLabel(QStringLiteral("What I am seeing")));
    m_columnLayout->addSpacing(AppTheme::space8);
    m_columnLayout->addWidget(buildBodyCard(*r));
    // A next step is offered only while there is no published response. The draft card needs the
    // draft and m_draftText: the text is set in onRecordChanged(), so a rebuild that comes before
    // it shows the no-draft card until the next one.
    if (!r->responseText) {
        QWidget *next = r->draft && m_draftText ? buildDraftCard(*r, m_canManage) : buildNoDraftCard();
        m_columnLayout->addSpacing(AppTheme::space20);
        m_columnLayout->addWidget(new ElegantSectionLabel(QStringLiteral("What I would do next")));
        m_columnLayout->addSpacing(AppTheme::space8);
        m_columnLayout->addWidget(next);
    }
    m_columnLayout->addSpacing(AppTheme::space24);
    // Takes up the spare height, so that a short review stays at the top of the viewport instead
    // of having its cards stretched.
    m_columnLayout->addStretch(1);
    const int side = sidePadding(m_scroll ? m_scroll->viewport()->width() : width());
    m_columnLayout->setContentsMargins(side, AppTheme::space20, side, AppTheme::space20);
    syncBusy();
}

void ReviewDetailPage::syncBusy()
{
    // Brings the controls into line with m_busy and m_canManage. The editor depends on both; the
    // buttons only on m_busy, since they are not created for a user who may not manage. Each
    // pointer is tested because the current content may have no draft card. The "Open on" button
    // is left out and stays usable while an answer is running.
    const bool free = !m_busy;
    if (m_editor)
        m_editor->setReadOnly(!(m_canManage && free));
    if (m_editor)
        m_editor->setEnabled(m_canManage && free);
    for (ElegantButtonBase *b :
         {static_cast<ElegantButtonBase *>(m_approve.data()), static_cast<ElegantButtonBase *>(m_regenerate.data()),
          static_cast<ElegantButtonBase *>(m_skip.data())}) {
        if (b)
            b->setEnabled(free);
    }
    // While free the button has the accent tone. When busy that tone is cleared first and a plain
    // muted colour set instead.
    if (m_regenerate)
        m_regenerate->setContentTone(free ? std::optional<QColor>(AppTheme::accent()) : std::nullopt);
    if (m_regenerate && !free)
        m_regenerate->setContentColor(AppTheme::txtTertiary(this));
    if (m_skip)
        m_skip->setContentColor(free ? AppTheme::txtSecondary(this) : AppTheme::txtTertiary(this));
}

// ---- parts ----

QWidget *ReviewDetailPage::buildHeaderCard(const Review &r)
{
    const ReviewProvider provider = ReviewProvider::forDetail(r.provider);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space12);
    top->addWidget(new DetailGlyph(r.provider), 0, Qt::AlignTop);
    auto *facts = new QVBoxLayout;
    facts->setSpacing(AppTheme::space4);
    auto *stars = new QHBoxLayout;
    stars->setSpacing(0);
    // The clamped rating only decides how many stars are drawn: the full and hollow ones always
    // add up to five, so 3 gives three full and two hollow. The figure beside them prints the
    // rating as received.
    const int shown = review_text::clampedRating(r.rating);
    const TextStyle starStyle = ReviewsStyle::stars();
    auto *full = label(QString(shown, QChar(0x2605)), starStyle, primary(), QStringLiteral("reviewStarsFull"));
    auto *empty = label(QString(5 - shown, QChar(0x2606)), starStyle, tertiary(), QStringLiteral("reviewStarsEmpty"));
    full->setWordWrap(false);
    empty->setWordWrap(false);
    stars->addWidget(full);
    stars->addWidget(empty);
    stars->addSpacing(AppTheme::space8);
    auto *value = label(QString::number(r.rating) + QStringLiteral("/5"), AppTheme::labelMediumStrong(), secondary(),
                        QStringLiteral("reviewRatingValue"));
    value->setWordWrap(false);
    stars->addWidget(value);
    stars->addStretch(1);
    facts->addLayout(stars);
    // Blank parts are skipped before joining, so the line never shows a doubled separator: a name
    // and a territory without a surface read as "name · territory".
    QStringList source{provider.displayName};
    if (r.surface && !r.surface->isEmpty())
        source << *r.surface;
    if (r.territory && !r.territory->isEmpty())
        source << *r.territory;
    facts->addWidget(label(source.join(QStringLiteral(" · ")), AppTheme::labelMedium(), secondary(),
                           QStringLiteral("reviewSourceLine")));
    top->addLayout(facts, 1);
    column->addLayout(top);

    if (r.title && !r.title->trimmed().isEmpty()) {
        column->addSpacing(AppTheme::space16);
        column->addWidget(label(*r.title, ReviewsStyle::reviewTitle(), primary(), QStringLiteral("reviewTitle")));
    }
    column->addSpacing(AppTheme::space12);
    column->addWidget(
        label(review_text::authorLine(r), AppTheme::labelMedium(), secondary(), QStringLiteral("reviewAuthorLine")));
    // On a rebuild the old button is only waiting for deletion, so the QPointer still holds it.
    // Without this reset, openButton() would return it for a review that has no vendor address.
    m_open = nullptr;
    if (r.vendorUrl && !r.vendorUrl->isEmpty()) {
        column->addSpacing(AppTheme::space12);
        // The callback holds a guarded pointer instead of `this`, so it does nothing once the page
        // is gone.
        QPointer<ReviewDetailPage> guard(this);
        auto *open = new TextActionButton(QStringLiteral("Open on ") + provider.displayName, [guard] {
            if (guard)
                guard->openVendorPage();
        });
        open->setObjectName(QStringLiteral("reviewOpenOn"));
        open->setGlyph(Glyph::externalLink);
        open->setTextStyle(AppTheme::labelMediumStrong());
        open->setContentTone(AppTheme::accent());
        m_open = open;
        column->addWidget(open, 0, Qt::AlignLeft);
    }
    return card(content, headerTone(r.rating));
}

QWidget *ReviewDetailPage::buildBodyCard(const Review &r)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Trimmed first, so that a body of nothing but spaces counts as a rating without text.
    const QString body = r.body.trimmed();
    if (body.isEmpty()) {
        auto *none = label(QStringLiteral("Star rating only — no review text."), AppTheme::bodyMedium(), secondary(),
                           QStringLiteral("reviewBody"));
        QFont italic = none->font();
        italic.setItalic(true);
        none->setFont(italic);
        column->addWidget(none);
    } else {
        column->addWidget(label(body, ReviewsStyle::bodyText(), primary(), QStringLiteral("reviewBody")));
    }
    // The published reply shares the card with the review it answers. As in serialize(), a true
    // result here must mean that responseText is set.
    if (r.hasVendorResponse()) {
        column->addSpacing(AppTheme::space16);
        column->addWidget(new ElegantDivider);
        column->addSpacing(AppTheme::space16);
        auto *replied = new QHBoxLayout;
        replied->setSpacing(AppTheme::space8);
        auto *chip = new ElegantToneChip(QStringLiteral("Replied"), ElegantTone::success);
        chip->setObjectName(QStringLiteral("reviewRepliedChip"));
        chip->setAccessibleName(QStringLiteral("Replied"));
        replied->addWidget(chip);
        replied->addWidget(label(review_text::shortDate(r.vendorUpdatedAt), AppTheme::labelMedium(), secondary(),
                                 QStringLiteral("reviewReplyDate")));
        replied->addStretch(1);
        column->addLayout(replied);
        column->addSpacing(AppTheme::space8);
        column->addWidget(
            label(r.responseText->trimmed(), ReviewsStyle::bodyText(), primary(), QStringLiteral("reviewReply")));
    }
    return card(content);
}

// Shows m_draftText rather than the review's own draft, which is why the review parameter has no
// name: an edit made by the user is still there after a rebuild. `manage` chooses between the
// action buttons and a note that the draft is view only.
QWidget *ReviewDetailPage::buildDraftCard(const Review &, bool manage)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("reviewDraftCard"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *editor = new QTextEdit;
    editor->setObjectName(QStringLiteral("reviewDraftEditor"));
    editor->setAcceptRichText(false);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setPlaceholderText(QStringLiteral("Edit the draft reply…"));
    editor->setAccessibleName(QStringLiteral("Edit the draft reply…"));
    editor->setFont(AppTheme::bodyMedium().font());
    // No scroll bar is needed inside the editor: its height follows its text, and the page's own
    // scroll area does the scrolling.
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Filled before textChanged is connected, so this first text is not written back as if it had
    // been typed. For the same reason fit() has to be called once by hand below.
    editor->setPlainText(m_draftText.value_or(QString()));
    // At least four lines, growing with the text.
    const auto fit = [editor] {
        // The document is given the viewport's width first, because its height depends on where
        // the lines wrap. With a line of 20, a document margin of 4, no frame and a minimum of
        // four lines, the floor is 4 * 20 + 2 * 4 = 88; six lines of text measure about 128, and
        // the larger value wins.
        const int line = editor->fontMetrics().lineSpacing();
        editor->document()->setTextWidth(editor->viewport()->width());
        const int text = int(editor->document()->size().height()) + 2 * editor->frameWidth();
        editor->setFixedHeight(
            std::max(ReviewsStyle::editorMinLines * line + 2 * int(editor->document()->documentMargin()), text));
    };
    connect(editor, &QTextEdit::textChanged, editor, fit);
    connect(editor, &QTextEdit::textChanged, this, [this, editor] {
        // Stores edits only while there is a draft. An old editor waiting for deletion therefore
        // cannot bring back a text that onRecordChanged() has dropped.
        if (m_draftText)
            m_draftText = editor->toPlainText();
    });
    fit();
    m_editor = editor;
    auto *box = new CleanContainer(editor,
                                   QMargins(ReviewsStyle::editorPadding, ReviewsStyle::editorPadding,
                                            ReviewsStyle::editorPadding, ReviewsStyle::editorPadding),
                                   AppTheme::radiusControl);
    box->setObjectName(QStringLiteral("reviewDraftBox"));
    column->addWidget(box);
    column->addSpacing(AppTheme::space16);

    // Cleared before the choice below: the buttons of the previous build may still be alive, and a
    // view-only card must not leave syncBusy() and the getters pointing at them.
    m_approve = nullptr;
    m_regenerate = nullptr;
    m_skip = nullptr;
    if (manage) {
        auto *actions = new QWidget;
        auto *row = new WrapRowLayout(actions, AppTheme::space8, AppTheme::space8);
        QPointer<ReviewDetailPage> guard(this);
        // The click only starts the coroutine and returns; runDetached() is given the page and the
        // tag along with the task. The other two actions start the same way.
        auto *approve = new PrimaryButton(QStringLiteral("Approve & post"), [guard] {
            if (guard)
                runDetached(guard->approveDraft(), guard.data(), kTag);
        });
        approve->setObjectName(QStringLiteral("reviewApprove"));
        // Named in full: assistive technology would read the "&" of the label as a mnemonic.
        approve->setAccessibleName(QStringLiteral("Approve & post"));
        approve->setFixedHeight(ReviewsStyle::approveHeight);
        auto *regenerate = new TextActionButton(QStringLiteral("Regenerate"), [guard] {
            if (guard)
                runDetached(guard->regenerateDraft(), guard.data(), kTag);
        });
        regenerate->setObjectName(QStringLiteral("reviewRegenerate"));
        regenerate->setGlyph(Glyph::refreshCw);
        auto *skip = new TextActionButton(QStringLiteral("Skip"), [guard] {
            if (guard)
                runDetached(guard->skipDraft(), guard.data(), kTag);
        });
        skip->setObjectName(QStringLiteral("reviewSkip"));
        row->addWidget(approve);
        row->addWidget(regenerate);
        row->addWidget(skip);
        m_approve = approve;
        m_regenerate = regenerate;
        m_skip = skip;
        column->addWidget(actions);
    } else {
        column->addWidget(label(QStringLiteral("View only — ask the owner to approve or edit this draft."),
                                AppTheme::labelMedium(), secondary(), QStringLiteral("reviewViewOnly")));
    }
    return card(content);
}

QWidget *ReviewDetailPage::buildNoDraftCard()
{
    return card(label(QStringLiteral("No reply drafted — the assistant skipped this one."), AppTheme::labelMedium(),
                      secondary(), QStringLiteral("reviewNoDraft")));
}

// Placeholder bars in roughly the shape of the loaded page: avatar and facts, title, body lines,
// draft box and actions. It is built apart from the column, so rebuild() does not touch it.
QWidget *ReviewDetailPage::buildSkeleton()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("reviewDetailSkeleton"));
    view->setAccessibleName(QStringLiteral("Loading…"));
    auto *outer = new QHBoxLayout(view);
    outer->setContentsMargins(kMinSide, AppTheme::space20, kMinSide, AppTheme::space20);
    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space12);
    auto *header = new QHBoxLayout;
    header->addWidget(shimmer(36, 36, ShimmerShape::circle));
    auto *bars = new QVBoxLayout;
    bars->addWidget(shimmer(120, 14));
    bars->addWidget(shimmer(180, 12));
    header->addLayout(bars);
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(shimmer(std::nullopt, 16));
    column->addWidget(shimmer(160, 12));
    column->addSpacing(AppTheme::space8);
    column->addWidget(shimmer(120, 12));
    for (int i = 0; i < 4; ++i)
        column->addWidget(shimmer(std::nullopt, 12));
    column->addWidget(shimmer(140, 12));
    column->addWidget(shimmer(std::nullopt, 96));
    column->addWidget(shimmer(140, 12));
    column->addWidget(shimmer(110, 12));
    column->addWidget(shimmer(70, 12));
    column->addStretch(1);
    auto *holder = new QWidget;
    holder->setMaximumWidth(maxContentWidth);
    holder->setLayout(column);
    outer->addStretch(1);
    // The large stretch gives the holder nearly all the width until it reaches its maximum; the
    // two outer stretches then share the rest and centre it. At 1248 px the margins leave 1200, so
    // each side gets 24 + 200 = 224, the same as sidePadding(1248).
    outer->addWidget(holder, 100);
    outer->addStretch(1);
    return view;
}

// ---- actions ----

void ReviewDetailPage::openVendorPage()
{
    const std::optional<Review> &r = review();
    if (!r || !r->vendorUrl)
        return;
    // Strict parsing makes a malformed address invalid instead of repairing it. The test below
    // also stops file and mailto addresses, and web addresses without a host.
    const QUrl url(*r->vendorUrl, QUrl::StrictMode);
    // The address comes from the source: only a web page leaves the client from here.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty())
        return;
    // With no host, or one that declines the address, the click has no effect and no message is
    // shown.
    UiHost *host = UiHost::instance();
    if (host && host->canOpenExternalUrl(url))
        host->openExternalUrl(url);
}

// Posts the text now in the editor as the reply. `r` refers into the model, whose record can
// change during the wait, so the action id and the text are read before the co_await and `r` is
// not used after it.
QCoro::Task<void> ReviewDetailPage::approveDraft()
{
    const std::optional<Review> &r = review();
    if (m_busy || !r || !r->draft || !m_editor)
        co_return;
    // Lives in the coroutine's own frame and so outlasts the page. After the co_await it must be
    // tested before any member is used, including m_busy.
    QPointer<ReviewDetailPage> guard(this);
    m_busy = true;
    syncBusy();
    // Sent as typed: not trimmed, and even when empty.
    auto call = m_services.reviews().approveDraft(r->draft->pendingActionId, m_editor->toPlainText());
    const bool ok = co_await std::move(call);
    if (!guard)
        co_return;
    // Only a failure frees the controls again; the typed text is still in the editor for another
    // try.
    if (!ok) {
        m_busy = false;
        syncBusy();
        showError(this, QStringLiteral("Could not post the reply"), kTryAgain);
        co_return;
    }
    showSuccess(this, QStringLiteral("Reply posted"));
    // The controls stay disabled: the draft is answered.
    if (UrlRouter *router = UrlRouter::of(this); router && router->canPop())
        router->pop();
}

// Same course as approveDraft(), but it needs no editor, as no text is sent. After a success
// m_busy stays set, so a page that cannot be popped accepts no second answer. The pop comes last,
// with no member used after it.
QCoro::Task<void> ReviewDetailPage::skipDraft()
{
    const std::optional<Review> &r = review();
    if (m_busy || !r || !r->draft)
        co_return;
    QPointer<ReviewDetailPage> guard(this);
    m_busy = true;
    syncBusy();
    auto call = m_services.reviews().skipDraft(r->draft->pendingActionId);
    const bool ok = co_await std::move(call);
    if (!guard)
        co_return;
    if (!ok) {
        m_busy = false;
        syncBusy();
        showError(this, QStringLiteral("Could not skip"), kTryAgain);
        co_return;
    }
    showSuccess(this, QStringLiteral("Skipped"));
    if (UrlRouter *router = UrlRouter::of(this); router && router->canPop())
        router->pop();
}

// Asks for a new draft and then fetches the review again to show it. m_busy stays set across both
// waits, so no other answer can start on the draft being replaced, and the guard is tested after
// each wait.
QCoro::Task<void> ReviewDetailPage::regenerateDraft()
{
    const std::optional<Review> &r = review();
    if (m_busy || !r || !r->draft)
        co_return;
    QPointer<ReviewDetailPage> guard(this);
    m_busy = true;
    syncBusy();
    auto call = m_services.reviews().regenerateDraft(r->draft->pendingActionId);
    const bool ok = co_await std::move(call);
    if (!guard)
        co_return;
    if (!ok) {
        m_busy = false;
        syncBusy();
        showError(this, QStringLiteral("Could not regenerate"), kTryAgain);
        co_return;
    }
    // Uses the page's own provider and id, not `r`, which is not to be relied on after the first
    // wait. The call above reports only whether it worked, so the new draft text has to come from
    // this reload.
    auto reload = m_services.reviews().getReview(this, m_provider, m_reviewId);
    const std::optional<Review> fresh = co_await std::move(reload);
    if (!guard)
        co_return;
    // Cleared before apply(): the rebuild that follows a changed record ends in syncBusy(), which
    // must find the page free to enable the new controls. When nothing came back there is no new
    // record to cause a rebuild, so syncBusy() is called directly.
    m_busy = false;
    // A reload that gives nothing keeps the review shown.
    if (fresh)
        m_model->apply(*fresh);
    else
        syncBusy();
}

} // namespace solmek
