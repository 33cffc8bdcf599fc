#include "widgets/composer/floating_composer_host.h"

#include "services/chat_service.h"
#include "state/floating_composer_session.h"
#include "state/modal_presence.h"
#include "state/root_scope.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/ui/glyph_button.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace solmek {

namespace {

// The rounded field the text and the send button sit in.
class ComposerBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusCard, AppTheme::radiusCard);
    }
};

} // namespace

FloatingComposerHost::FloatingComposerHost(SendAction onSendWithoutChat, QWidget *parent)
    : QWidget(parent), m_onSendWithoutChat(std::move(onSendWithoutChat))
{
    setObjectName(QStringLiteral("floatingComposerHost"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
    auto *box = new ComposerBox(this);
    box->setMaximumWidth(maxWidth);
    outer->addWidget(box);

    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppTheme::space16, AppTheme::space6, AppTheme::space6, AppTheme::space6);
    row->setSpacing(AppTheme::space8);

    m_field = new QLineEdit(box);
    m_field->setObjectName(QStringLiteral("composerField"));
    m_field->setPlaceholderText(hintText);
    m_field->setAccessibleName(QStringLiteral("Message"));
    m_field->setFrame(false);
    m_field->setFont(AppTheme::bodyMedium().font());
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    row->addWidget(m_field, 1);

    m_send = new GlyphButton(Glyph::arrowUp, QStringLiteral("Send"), box);
    m_send->setGlyphSize(AppTheme::space20);
    m_send->setColorToken([](const QWidget *) { return AppTheme::accent(); });
    row->addWidget(m_send);

    connect(m_field, &QLineEdit::returnPressed, this, &FloatingComposerHost::send);
    connect(m_send, &QAbstractButton::clicked, this, &FloatingComposerHost::send);
    connect(ModalPresence::instance(), &ModalPresence::countChanged, this, &FloatingComposerHost::updateVisibility);
    updateVisibility();
}

void FloatingComposerHost::send()
{
    const QString text = m_field->text().trimmed();
    if (text.isEmpty())
        return;
    // While a chat screen is attached, the turn goes into its chat; while that chat still runs a
    // turn it would refuse this one, so the text stays in the field.
    ChatService *chat = attachedChat();
    if (chat && (chat->isSending() || chat->isStreaming()))
        return;
    // Cleared first: the action may navigate, and the field must not keep a sent text.
    m_field->clear();
    if (chat) {
        runDetached(chat->sendMessage(text), chat, QStringLiteral("FloatingComposerHost"));
        return;
    }
    if (m_onSendWithoutChat) {
        const SendAction action = m_onSendWithoutChat;
        action(text, {});
    }
}

ChatService *FloatingComposerHost::attachedChat() const
{
    RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    return scope ? scope->floatingComposer().chatService() : nullptr;
}

void FloatingComposerHost::setRouteAllows(bool allows)
{
    if (m_routeAllows == allows)
        return;
    m_routeAllows = allows;
    updateVisibility();
}

bool FloatingComposerHost::wantsToShow() const { return m_routeAllows && ModalPresence::instance()->count() == 0; }

void FloatingComposerHost::updateVisibility()
{
    // Showing a widget without a parent would open a window of its own; a later parent picks it up.
    if (parentWidget() || !wantsToShow())
        setVisible(wantsToShow());
}

bool FloatingComposerHost::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        updateVisibility();
    return QWidget::event(event);
}

void FloatingComposerHost::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
