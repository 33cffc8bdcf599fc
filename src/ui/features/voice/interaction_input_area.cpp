/*
 * Lays out and paints the input strip and decides what a click or the Enter key does with the
 * typed text. Text changes and loading changes both run through onTextChanged(), which sets the
 * pill's mode and the field's height, so the two cannot drift apart. A click on the pill calls the
 * voice callback when the text is blank and otherwise goes to handleSendMessage(), which Enter
 * calls too. The card behind the field is painted by the strip itself, which is why the field has
 * a transparent background.
 */
#include "features/voice/interaction_input_area.h"

#include "features/voice/voice_style.h"
#include "theme/app_theme.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

// The hairline between the field and the button row: transparent, the light border at 15 %,
// transparent.
class FadingDivider : public QWidget {
public:
    explicit FadingDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().topRight());
        QColor line = AppTheme::bdrLight(this);
        // The clear ends keep the line's own colour and differ only in alpha, so the gradient
        // fades without shifting towards another hue.
        QColor clear = line;
        clear.setAlphaF(0);
        line.setAlphaF(line.alphaF() * 0.15);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(0.5, line);
        gradient.setColorAt(1, clear);
        painter.fillRect(rect(), gradient);
    }
};

// The text field: no frame and no fill; its padding keeps the scroll bar at the card's edge.
class PaddedTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // setViewportMargins() is protected in the scroll area class, so a subclass is needed to reach
    // it.
    void setPadding(int x, int y) { setViewportMargins(x, y, x, y); }
};

} // namespace

InteractionInputArea::InteractionInputArea(QString hintText, bool isLoading, std::function<void()> onVoice,
                                           SendCallback onSend, QWidget *parent)
    : QWidget(parent), m_hint(std::move(hintText)), m_onVoice(std::move(onVoice)), m_onSend(std::move(onSend))
{
    const VoiceStyle style = VoiceStyle::forWidget(this);
    // With a Maximum vertical policy the size hint is the upper limit, so a tall page gives its
    // spare height to the content above.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(style.areaSide, style.areaVertical, style.areaSide, style.areaVertical);
    // The card is painted by the area, so its shadow may spread into the area's margins.
    m_card = new QWidget(this);
    outer->addWidget(m_card);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *field = new PaddedTextEdit(m_card);
    field->setPadding(style.fieldPadX, style.fieldPadY);
    m_field = field;
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setPlaceholderText(m_hint);
    m_field->setAccessibleName(m_hint);
    // Tab moves on to the next control instead of typing a tab character, so keyboard users can
    // leave the field.
    m_field->setTabChangesFocus(true);
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_field->setFont(AppTheme::bodyMedium().withSize(style.fieldTextSize).font());
    // The document's own margin would add height that updateFieldHeight() does not count.
    m_field->document()->setDocumentMargin(0);
    applyTheme();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &InteractionInputArea::applyTheme);
    m_field->viewport()->setAutoFillBackground(false);
    m_field->installEventFilter(this);
    column->addWidget(m_field);

    auto *divider = new FadingDivider(m_card);
    auto *dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(style.rowPadX, 0, style.rowPadX, 0);
    dividerRow->addWidget(divider);
    column->addLayout(dividerRow);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(style.rowPadX, style.rowPadY, style.rowPadX, style.rowPadY);
    m_button = new SpeakSendButton(m_card);
    row->addWidget(m_button);
    row->addStretch(1);
    column->addLayout(row);

    connect(m_field, &QPlainTextEdit::textChanged, this, &InteractionInputArea::onTextChanged);
    // The decision is made from the text at the moment of the click, with the same blank test that
    // picks the pill's mode. Text of spaces alone therefore starts the voice and is not sent.
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (m_loading)
            return;
        if (text().trimmed().isEmpty()) {
            if (m_onVoice)
                m_onVoice();
        } else {
            handleSendMessage();
        }
    });
    // Needs both the field and the button, as it sets the pill's mode from the current text; keep
    // it after their creation.
    setLoading(isLoading);
    updateFieldHeight();
}

void InteractionInputArea::applyTheme()
{
    QPalette palette = m_field->palette();
    // A transparent base lets the painted card show through the field.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, AppTheme::txtPrimary(this));
    palette.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(this));
    m_field->setPalette(palette);
    // The card and the fade read their theme colours while painting, so a repaint is enough to
    // renew them.
    update();
}

QString InteractionInputArea::text() const { return m_field->toPlainText(); }

void InteractionInputArea::setText(const QString &text) { m_field->setPlainText(text); }

void InteractionInputArea::setLoading(bool loading)
{
    m_loading = loading;
    onTextChanged();
}

void InteractionInputArea::onTextChanged()
{
    using Mode = SpeakSendButton::Mode;
    // Loading wins over the text, so typing during a busy spell does not bring back the send
    // glyph; when loading ends, the text decides again.
    m_button->setMode(m_loading ? Mode::loading : text().trimmed().isEmpty() ? Mode::speak : Mode::send);
    updateFieldHeight();
}

void InteractionInputArea::updateFieldHeight()
{
    const VoiceStyle style = VoiceStyle::forWidget(this);
    // The font must be sized in pixels: pixelSize() returns -1 for a font sized in points.
    const qreal lineHeight = m_field->font().pixelSize() * AppTheme::bodyMedium().lineHeight;
    // Wrapped lines count too: the layout's lines of every block.
    int lines = 0;
    // A block not yet laid out can report no lines; it counts as one so that the field does not
    // shrink below its text.
    for (QTextBlock block = m_field->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::max(1, lines);
    // Three lines of 21.5 px make 64.5, rounded up to 65; with a padding of 10 above and below, 85
    // is wanted. The clamp then applies the style's limits, and text beyond the maximum scrolls.
    const int wanted = static_cast<int>(std::ceil(lines * lineHeight)) + 2 * style.fieldPadY;
    m_field->setFixedHeight(std::clamp(wanted, style.fieldMinHeight, style.fieldMaxHeight));
}

void InteractionInputArea::handleSendMessage()
{
    const QString trimmed = text().trimmed();
    // Enter comes here directly without passing the pill's checks, so blank text and the loading
    // state are tested again. The typed text stays in the field in both cases.
    if (trimmed.isEmpty() || m_loading)
        return;
    if (m_onSend)
        m_onSend(trimmed, std::nullopt);
    // Clearing fires textChanged, which returns the pill to its speak mode and the field to its
    // smallest height.
    m_field->clear();
    m_attachments.clear();
}

bool InteractionInputArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter submits; Shift+Enter starts a new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            handleSendMessage();
            // The key is swallowed even when nothing was sent; otherwise Enter on a blank or busy
            // field would insert a line break.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InteractionInputArea::paintEvent(QPaintEvent *)
{
    // The page's background, clear at the top and opaque from 30 % down, so content passing
    // under the strip fades out.
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    QColor solid = AppTheme::bg(this);
    QColor clear = solid;
    clear.setAlphaF(0);
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.3, solid);
    gradient.setColorAt(1, solid);
    painter.fillRect(rect(), gradient);

    // The card: a hairline border in the strong border colour, radius 8, the theme's card shadow.
    const VoiceStyle style = VoiceStyle::forWidget(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration decoration;
    decoration.fill = AppTheme::bgCard(this);
    decoration.borderColor = AppTheme::bdrStrong(this);
    decoration.borderWidth = style.borderWidth;
    decoration.setRadius(AppTheme::radiusMenu);
    decoration.shadows = AppTheme::shadowThemed(this);
    // The card is a direct child of the strip, so its geometry is already in the coordinates of
    // this painter.
    AppTheme::paintDecoration(painter, QRectF(m_card->geometry()), decoration);
}

} // namespace solmek
