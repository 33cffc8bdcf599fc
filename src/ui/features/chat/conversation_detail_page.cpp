/*
 * Hosts a chat under a title and switches between two layouts by window width. The constructor
 * builds both the page's own header and the scaffold, then applyLayout decides which of them
 * carries the title, again on each resize and show. The title comes from a ChatService separate
 * from the chat's own: at once for a known conversation, or after the first turn of a new one.
 * Loading, toggling the details and the first build all end in updateTexts, which copies the state
 * into the labels. The title button's checked state follows m_detailsExpanded.
 */
#include "features/chat/conversation_detail_page.h"

#include "features/chat/chat_message_row.h"
#include "features/chat/chat_widget.h"
#include "features/chat/conversation/conversation_view.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "platform/router/url_router.h"
#include "services/chat/chat_service.h"
#include "shell/page_scaffold.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/styles/chat_screen_style.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"
#include "widgets/plain_page.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

// An empty optional becomes an invalid QVariant, so an absent value stays distinct from an empty
// string.
template <typename T>
QVariant argument(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The header's title: one line cut with an ellipsis and, for a conversation, a chevron that
// points up while the details are open. Read as a button that expands the details.
class TitleButton : public KitButton {
public:
    explicit TitleButton(QWidget *parent) : KitButton(parent)
    {
        setObjectName(QStringLiteral("conversationTitle"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::StrongFocus);
    }

    void setTitle(const QString &title, bool chevron, bool open)
    {
        setText(title);
        setAccessibleName(title);
        m_chevron = chevron;
        // Checkable has to be set before checked, because a button that is not checkable ignores
        // setChecked. After a tap the button has already flipped itself, so the value passed in
        // normally just confirms it.
        setCheckable(chevron);
        setChecked(open);
        setEnabled(chevron);
        setCursor(chevron ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(type().applyTo(font()));
        // The vertical size policy is Fixed, so this height is the one the button gets; rounding
        // up keeps a fractional line height from being cut.
        return {fm.horizontalAdvance(text()) + glyph() + AppTheme::space8, int(std::ceil(type().lineHeightPx()))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(type().applyTo(font()));
        p.setPen(AppTheme::txtPrimary(this));
        // Space for the chevron is taken off before the text is elided, and the shown text is then
        // measured, so the chevron follows the last visible character instead of sitting at the
        // right edge.
        const int room = width() - (m_chevron ? glyph() + AppTheme::space4 : 0);
        const QString shown = p.fontMetrics().elidedText(text(), Qt::ElideRight, room);
        const int textWidth = p.fontMetrics().horizontalAdvance(shown);
        p.drawText(QRect(0, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
        if (m_chevron)
            LucideIcon::paint(p, QRectF(textWidth + AppTheme::space4, (height() - glyph()) / 2.0, glyph(), glyph()),
                              isChecked() ? Glyph::chevronUp : Glyph::chevronDown, glyph(),
                              AppTheme::txtSecondary(this));
    }
    // Without a conversation the title does nothing.
    void nextCheckState() override
    {
        if (m_chevron)
            KitButton::nextCheckState();
    }

private:
    static TextStyle type() { return AppTheme::headlineSmall(); }
    int glyph() const { return ChatScreenStyle::forWidget(this).titleChevron; }
    bool m_chevron = false;
};

QLabel *detailLine(const QString &name, QWidget *parent, bool strong = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Titles are arbitrary text, and plain format shows something like "<b>" literally instead of
    // reading it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont((strong ? AppTheme::labelMediumStrong() : AppTheme::labelMedium()).applyTo(label->font()));
    // The muted colour comes from a palette role, so it follows a palette change without new code
    // here.
    if (!strong)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

ConversationDetailPage::ConversationDetailPage(const std::optional<QString> &conversationId,
                                               const std::optional<QString> &from, const std::optional<QString> &query,
                                               const std::optional<QString> &draft,
                                               const QList<Attachment> &attachments,
                                               const std::optional<ScreenSnapshot> &screenSnapshot, QWidget *parent)
    : QWidget(parent), m_conversationId(conversationId), m_from(from)
{
    setObjectName(QStringLiteral("conversationDetailPage"));
    const QVariantMap arguments{{QStringLiteral("conversationId"), argument(conversationId)},
                                {QStringLiteral("from"), argument(from)},
                                {QStringLiteral("query"), argument(query)},
                                {QStringLiteral("draft"), argument(draft)},
                                {QStringLiteral("attachments"), QVariant::fromValue(attachments)},
                                {QStringLiteral("screenSnapshot"), argument(screenSnapshot)}};
    m_arguments = PlainPage::keepArguments(this, arguments);

    QVBoxLayout *outer = PlainPage::column(this);
    // Created without a parent; it is filled first and then handed to the PageScaffold below.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The narrow header and the details under it.
    m_header = new QWidget(content);
    m_header->setObjectName(QStringLiteral("conversationHeader"));
    auto *headerLine = new QHBoxLayout(m_header);
    headerLine->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space16, AppTheme::space8);
    headerLine->setSpacing(AppTheme::space8);
    m_back = new GlyphButton(Glyph::arrowLeft, QStringLiteral("Back"), m_header);
    m_back->setObjectName(QStringLiteral("backButton"));
    connect(m_back, &QAbstractButton::clicked, this, &ConversationDetailPage::goBack);
    headerLine->addWidget(m_back);
    m_titleButton = new TitleButton(m_header);
    connect(m_titleButton, &QAbstractButton::clicked, this, [this] {
        if (m_conversationId)
            toggleExpanded();
    });
    headerLine->addWidget(m_titleButton, 1);
    column->addWidget(m_header);

    m_details = new QWidget(content);
    m_details->setObjectName(QStringLiteral("conversationDetails"));
    m_details->setAccessibleName(QStringLiteral("Conversation details"));
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(AppTheme::space20, 0, AppTheme::space20, AppTheme::space12);
    details->setSpacing(AppTheme::space4);
    m_detailsTitle = detailLine(QStringLiteral("detailsTitle"), m_details, true);
    m_detailsSource = detailLine(QStringLiteral("detailsSource"), m_details);
    m_detailsCreated = detailLine(QStringLiteral("detailsCreated"), m_details);
    details->addWidget(m_detailsTitle);
    details->addWidget(m_detailsSource);
    details->addWidget(m_detailsCreated);
    // Starts closed: hidden, and with no height, so that the first opening grows from zero instead
    // of flashing at full size.
    m_details->setMaximumHeight(0);
    m_details->hide();
    column->addWidget(m_details);
    m_expand = new QVariantAnimation(this);
    m_expand->setDuration(detailsAnimationMs);
    m_expand->setEasingCurve(QEasingCurve::InOutCubic);
    m_expand->setStartValue(0.0);
    m_expand->setEndValue(1.0);
    // The height is a share of the current size hint, asked for on each step, so text that changes
    // during the animation is taken into account. With a hint of 90 px, an eased value of 0.5
    // gives 45 px.
    connect(m_expand, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_details->setMaximumHeight(int(std::round(m_details->sizeHint().height() * v.toReal())));
    });
    // Closed, the details are gone for assistive technology too.
    connect(m_expand, &QVariantAnimation::finished, this, [this] {
        // The signal ends both directions, so the flag tells a finished closing from a finished
        // opening.
        if (!m_detailsExpanded)
            m_details->hide();
    });

    ChatWidget::Inputs inputs;
    inputs.conversationId = conversationId;
    inputs.initialQuery = query;
    inputs.initialDraft = draft;
    inputs.initialAttachments = attachments;
    inputs.screenSnapshot = screenSnapshot;
    inputs.hintText = hintText;
    inputs.presets = conversationPresets();
    inputs.autofocus = true;
    m_chat = new ChatWidget(std::move(inputs), content);
    column->addWidget(m_chat, 1);

    m_scaffold = new PageScaffold(content, {}, this);
    outer->addWidget(m_scaffold);

    // Used just to look up the title; the chat widget keeps its own service for the messages on
    // screen.
    m_titleService = new ChatService(this);
    // The order matters. updateTexts runs while m_wide is still unset and so leaves the scaffold
    // alone; applyLayout then picks the mode and passes the title on. Loading comes last because
    // its result calls updateTexts, which needs all the widgets.
    updateTexts();
    applyLayout();
    loadConversation();
    // A page opened with an id has already asked for its title, so only a new chat listens for
    // changes.
    if (!m_conversationId)
        connect(m_chat->chatService(), &ChatService::changed, this, &ConversationDetailPage::followNewChat);
}

ConversationDetailPage::~ConversationDetailPage()
{
    // The animation's handlers use m_details and the service is a child of the page; both are
    // stopped here, while the children still exist, before the base class deletes them.
    m_expand->stop();
    m_titleService->dispose();
}

QList<InteractionPreset> ConversationDetailPage::conversationPresets()
{
    return {{QStringLiteral("generate_tweet"), QStringLiteral("Generate a Tweet"),
             QStringLiteral("Generate an appropriate tweet abiding by my narrative and emulating my writing style."),
             QStringLiteral("twitter"), QStringLiteral("Create a tweet from this conversation")},
            {QStringLiteral("get_supporters"), QStringLiteral("Get Supporters List"),
             QStringLiteral("Get the list of my supporters and show them in a tabular format."),
             QStringLiteral("users"), QStringLiteral("Get the list of my supporters")},
            {QStringLiteral("assign_task"), QStringLiteral("Assign task to"),
             QStringLiteral("Assign a task to my team member."), QStringLiteral("clipboard-check"),
             QStringLiteral("Assign a task to my team member")}};
}

// A title of exactly 25 characters stays whole; one of 26 becomes 25 plus three dots, 28 in all.
// Length is counted in UTF-16 units, as QString does.
QString ConversationDetailPage::truncateTitle(const QString &title)
{
    return title.size() > titleLimit ? title.left(titleLimit) + QStringLiteral("...") : title;
}

// An absent or invalid time gives "Unknown". Otherwise the result depends on the age up to now,
// which is a parameter so that a caller can fix it.
QString ConversationDetailPage::formatDate(const std::optional<QDateTime> &time, const QDateTime &now)
{
    if (!time || !time->isValid())
        return QStringLiteral("Unknown");
    // Counts full 24-hour spans, not calendar days, and drops the rest: 30 hours is 108000 / 86400
    // = 1, 48 hours is 2. A time after now gives zero or less and takes the first branch.
    const qint64 days = time->secsTo(now) / (24 * 3600);
    const QTime clock = time->toLocalTime().time();
    // The hour is left unpadded and the minute is padded to two digits, so five past nine reads
    // 9:05.
    const QString at = QString::number(clock.hour()) + QLatin1Char(':') +
                       QStringLiteral("%1").arg(clock.minute(), 2, 10, QLatin1Char('0'));
    if (days <= 0)
        return QStringLiteral("Today at ") + at;
    if (days == 1)
        return QStringLiteral("Yesterday at ") + at;
    if (days < 7)
        return QString::number(days) + QStringLiteral(" days ago");
    // From seven full days on, the local date is written day first, without padding: 5 March 2024
    // gives 5/3/2024.
    const QDate date = time->toLocalTime().date();
    return QString::number(date.day()) + QLatin1Char('/') + QString::number(date.month()) + QLatin1Char('/') +
           QString::number(date.year());
}

ChatService *ConversationDetailPage::chatService() const { return m_chat->chatService(); }

ConversationView *ConversationDetailPage::conversationView() const { return m_chat->conversationView(); }

QList<ChatMessageRow *> ConversationDetailPage::messageRows() const
{
    QList<ChatMessageRow *> rows;
    ConversationView *view = conversationView();
    // Walks just the rows the view has built, so the result can be shorter than the conversation.
    // Rows of another widget type fail the cast and are left out.
    for (const int index : view->builtRows()) {
        if (auto *row = qobject_cast<ChatMessageRow *>(view->rowWidget(index)))
            rows.append(row);
    }
    return rows;
}

QString ConversationDetailPage::title() const
{
    // A loaded record wins. Until then, or when loading found no messages, a page with an id shows
    // "Chat".
    if (m_conversation)
        return m_conversation->title;
    return m_conversationId ? QStringLiteral("Chat") : QStringLiteral("New Chat");
}

void ConversationDetailPage::loadConversation()
{
    if (m_conversationId)
        loadTitle(*m_conversationId);
}

void ConversationDetailPage::followNewChat()
{
    const ChatService *chat = m_chat->chatService();
    // Called on each change of the chat's service until it has an id and is neither sending nor
    // streaming; earlier calls return and wait for the next change.
    if (m_newChatTitleRequested || !chat->conversationId() || chat->isStreaming() || chat->isSending())
        return;
    // The flag and the disconnect come before the load, so the title is requested once and later
    // turns do not ask again.
    m_newChatTitleRequested = true;
    disconnect(chat, &ChatService::changed, this, &ConversationDetailPage::followNewChat);
    loadTitle(*chat->conversationId());
}

void ConversationDetailPage::loadTitle(const QString &id)
{
    // The lambda captures nothing on purpose: a coroutine copies its parameters into its frame,
    // while captures would live in the closure, which is gone when loadTitle returns.
    auto run = [](QPointer<ConversationDetailPage> self, QString id) -> QCoro::Task<void> {
        auto loading = self->m_titleService->initializeConversation(id);
        co_await std::move(loading);
        // The page may have been destroyed during the wait, so the guarded pointer is tested
        // before anything else is touched. An empty history keeps the placeholder title.
        if (!self || self->m_titleService->messages().isEmpty())
            co_return;
        Conversation record;
        record.id = id;
        // A conversation without a title falls back to its id, which shownTitle then cuts like any
        // other title.
        record.title = self->m_titleService->conversationTitle().value_or(id);
        record.source = ConversationSource::others;
        record.createdAt = QDateTime::currentDateTime();
        record.updatedAt = record.createdAt;
        self->m_conversation = record;
        self->updateTexts();
    };
    runDetached(run(this, id), this, QStringLiteral("ConversationDetailPage"));
}

void ConversationDetailPage::toggleExpanded()
{
    m_detailsExpanded = !m_detailsExpanded;
    // The details must be visible before the animation starts, since a hidden widget takes no room
    // in the layout. On a wide window they stay hidden and only the flag changes.
    if (m_detailsExpanded && !m_wide.value_or(false))
        m_details->show();
    // Changing the direction of a running animation keeps its position, so a tap 100 ms into the
    // opening closes again in 100 ms. Calling start is needed only when it is at rest.
    m_expand->setDirection(m_detailsExpanded ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (m_expand->state() != QAbstractAnimation::Running)
        m_expand->start();
    updateTexts();
}

void ConversationDetailPage::updateTexts()
{
    const QString shown = shownTitle();
    // The cast holds because the constructor makes m_titleButton a TitleButton and nothing
    // reassigns it; the header knows only the base type, as the class is local here.
    static_cast<TitleButton *>(m_titleButton)->setTitle(shown, m_conversationId.has_value(), m_detailsExpanded);
    m_detailsTitle->setText(title());
    QString source = QStringLiteral("Direct message");
    // Keeps the part after the last dot, so "a.b" would show as "b"; a name without a dot is kept
    // whole.
    if (m_conversation)
        source = m_conversation->sourceAsString().section(QLatin1Char('.'), -1);
    m_detailsSource->setText(QStringLiteral("Source: ") + source);
    m_detailsCreated->setText(
        QStringLiteral("Created: ") +
        formatDate(m_conversation ? std::optional<QDateTime>(m_conversation->createdAt) : std::nullopt));
    // On a narrow window the scaffold has no title to refresh, since the page's own header shows
    // it.
    if (m_wide.value_or(false))
        m_scaffold->setTitle(shown);
}

void ConversationDetailPage::applyLayout()
{
    const bool wide = WidgetContext::isWindowExpanded(this);
    // Resize events come often, so nothing is done unless the mode changes. An unset m_wide equals
    // neither true nor false, which lets the first call through.
    if (m_wide == wide)
        return;
    m_wide = wide;
    m_header->setVisible(!wide);
    // Details left open on a narrow window come back when the window is narrow again, because
    // m_detailsExpanded outlives the switch.
    m_details->setVisible(!wide && m_detailsExpanded);
    m_chat->setMaxContentWidth(wide ? std::optional<int>(maxChatWidth) : std::nullopt);
    // Narrow mode passes these inputs without a title, so the title is not shown twice.
    PageScaffold::Inputs chrome;
    if (wide)
        chrome.title = shownTitle();
    m_scaffold->setInputs(std::move(chrome));
}

void ConversationDetailPage::goBack()
{
    if (UrlRouter *router = UrlRouter::of(this); router && router->canPop()) {
        router->pop();
        return;
    }
    // An absent m_from compares unequal to the text, so it leads to "/content" as well.
    RoleBasedNavigation::go(this, m_from == QLatin1String("notifications") ? QStringLiteral("/notifications")
                                                                           : QStringLiteral("/content"));
}

void ConversationDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void ConversationDetailPage::showEvent(QShowEvent *event)
{
    // The width test depends on the window the page is in, which can differ from what the
    // constructor saw, so it is repeated on show.
    QWidget::showEvent(event);
    applyLayout();
}

} // namespace solmek
