#include "features/onboarding/research_parts.h"

#include "features/onboarding/research_style.h"
#include "platform/text_editing_controller.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace solmek {

namespace research_ui {

QLabel *plain(const QString &text, const TextStyle &style, QWidget *parent, bool italic)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = style.font();
    font.setItalic(italic);
    label->setFont(font);
    label->setAccessibleName(text);
    return label;
}

void setMuted(QLabel *label, QColor (*token)(const QWidget *))
{
    const auto apply = [label, token] {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, token(label->parentWidget()));
        label->setPalette(palette);
    };
    apply();
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, label, apply);
}

void bind(QPlainTextEdit *editor, TextEditingController *controller)
{
    editor->setPlainText(controller->text());
    QObject::connect(editor, &QPlainTextEdit::textChanged, controller, [editor, controller] {
        const QString text = editor->toPlainText();
        if (text != controller->text())
            controller->setText(text);
    });
    QObject::connect(controller, &TextEditingController::changed, editor, [editor, controller] {
        if (editor->toPlainText() == controller->text())
            return;
        editor->setPlainText(controller->text());
        editor->moveCursor(QTextCursor::End);
    });
}

QPlainTextEdit *editor(const QString &hint, int minLines, int maxLines, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(hint);
    edit->setTabChangesFocus(true);
    edit->setFont(research_style::body().font());
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Grows with its text from the fewest lines to the most, then scrolls.
    const auto fit = [edit, minLines, maxLines] {
        const int line = QFontMetrics(edit->font()).lineSpacing();
        const int frame = 2 * (edit->frameWidth() + int(edit->document()->documentMargin())) + AppTheme::space4;
        const int lines = qBound(minLines, int(edit->document()->size().height()), maxLines);
        edit->setFixedHeight(line * lines + frame);
    };
    QObject::connect(edit->document(), &QTextDocument::contentsChanged, edit, fit);
    fit();
    return edit;
}

} // namespace research_ui

ResearchSurface::ResearchSurface(bool tinted, QWidget *parent) : QWidget(parent), m_tinted(tinted) {}

void ResearchSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_tinted) {
        QColor fill = AppTheme::accent();
        fill.setAlphaF(research_style::tintAlpha);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
    } else {
        p.setPen(AppTheme::bdrHairline(this));
        p.setBrush(AppTheme::bgCard(this));
    }
    p.drawRoundedRect(box, research_style::cardRadius, research_style::cardRadius);
}

namespace {
QColor accentToken(const QWidget *) { return AppTheme::accent(); }
} // namespace

MicAffordance::MicAffordance(std::function<void()> onTap, QWidget *parent)
    : GlyphButton(Glyph::mic, QStringLiteral("Dictate"), parent)
{
    setObjectName(QStringLiteral("micAffordance"));
    setGlyphSize(research_style::micGlyph);
    setTapRadius(research_style::micTapRadius);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    setState(TranscriptionState::idle);
}

void MicAffordance::setState(TranscriptionState state)
{
    m_state = state;
    const bool busy = state == TranscriptionState::connecting || state == TranscriptionState::stopping ||
                      state == TranscriptionState::transcribing;
    const bool recording = state == TranscriptionState::recording;
    setGlyph(busy ? Glyph::loader : recording ? Glyph::x : Glyph::mic);
    setColorToken(busy || recording ? &accentToken : &AppTheme::txtTertiary);
    const QString name = recording ? QStringLiteral("Stop dictation") : QStringLiteral("Dictate");
    setAccessibleName(name);
    setToolTip(name);
    setAccessibleDescription(transcriptionStateName(state));
}

CandidateChip::CandidateChip(const QString &label, bool selected, QWidget *parent) : KitButton(parent)
{
    setCheckable(true);
    setChecked(selected);
    setText(label);
    setAccessibleName(label);
    connect(this, &QAbstractButton::toggled, this, [this] { update(); });
}

QSize CandidateChip::sizeHint() const
{
    const QFontMetrics metrics(research_style::small().font());
    return {metrics.horizontalAdvance(text()) + 2 * research_style::chipPadH,
            metrics.height() + 2 * research_style::chipPadV};
}

void CandidateChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool on = isChecked();
    p.setPen(on ? QPen(Qt::NoPen) : QPen(AppTheme::bdrLight(this)));
    p.setBrush(on ? AppTheme::accent() : AppTheme::bgSecondary(this));
    p.drawRoundedRect(box, research_style::chipRadius, research_style::chipRadius);
    if (isHovered() || isDown())
        paintHoverOverlay(p, research_style::chipRadius);
    p.setFont(on ? research_style::smallStrong().font() : research_style::small().font());
    p.setPen(on ? AppTheme::onAccent() : palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, text());
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::accentDeep(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), research_style::chipRadius, research_style::chipRadius);
    }
}

} // namespace solmek
