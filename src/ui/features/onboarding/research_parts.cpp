/*
 * Builds the pieces that research forms are made of: labels, a text editor that grows with its
 * text, the two-way link between an editor and its controller, and three self-painted widgets.
 * Typed text goes from the editor into the controller, and text set on the controller comes back
 * into the editor; each direction compares before it writes, which ends the echo. Labels and
 * editors hold their colours in a palette, so they are recoloured on themeChanged, while the
 * painted widgets ask the theme for colours during each paint.
 */
#include "features/onboarding/research_parts.h"

#include "features/onboarding/research_style.h"
#include "kit/progress_indicator.h"
#include "kit/shown_loop.h"
#include "kit/zoom_scope.h"
#include "platform/text_editing_controller.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariantAnimation>

namespace solmek {

namespace research_ui {

QLabel *plain(const QString &text, const TextStyle &style, QWidget *parent, bool italic)
{
    auto *label = new QLabel(text, parent);
    // QLabel guesses the format by default, so text that holds something like <b> would otherwise
    // be rendered as markup instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = style.font();
    font.setItalic(italic);
    label->setFont(font);
    // The name is copied once: a later setText on the label would leave assistive technology with
    // the old words.
    label->setAccessibleName(text);
    return label;
}

// Takes the token function rather than a colour, so that the colour can be worked out again after
// a theme change. Calling it twice on one label adds a second connection; slots run in the order
// they were connected, so the later token wins.
void setMuted(QLabel *label, QColor (*token)(const QWidget *))
{
    const auto apply = [label, token] {
        QPalette palette = label->palette();
        // The token is asked about the label's parent at that moment, so a label moved elsewhere
        // keeps its colour until the next theme change.
        palette.setColor(QPalette::WindowText, token(label->parentWidget()));
        label->setPalette(palette);
    };
    apply();
    // The label is the context object: the connection goes when it is destroyed, and the captured
    // pointer is not used after that.
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, label, apply);
}

// The controller's text wins at the start and replaces what the editor held. Bind a pair only
// once, as a second call would double both connections.
void bind(QPlainTextEdit *editor, TextEditingController *controller)
{
    editor->setPlainText(controller->text());
    // Sender and context are the two ends of the link, so destroying either one, in any order,
    // drops the connection.
    QObject::connect(editor, &QPlainTextEdit::textChanged, controller, [editor, controller] {
        const QString text = editor->toPlainText();
        // Stops the loop: after the controller has changed the editor, textChanged fires here with
        // equal texts and nothing is written back.
        if (text != controller->text())
            controller->setText(text);
    });
    QObject::connect(controller, &TextEditingController::changed, editor, [editor, controller] {
        const QString now = editor->toPlainText();
        const QString wanted = controller->text();
        if (now == wanted)
            return;
        // Dictation rewrites only the end of the text: replace from where the two part, so the
        // editor lays out the changed tail, not the whole text, many times a second.
        qsizetype common = 0;
        const qsizetype shorter = qMin(now.size(), wanted.size());
        while (common < shorter && now.at(common) == wanted.at(common))
            ++common;
        QTextCursor cursor(editor->document());
        // Cursor positions count UTF-16 units, with one for each paragraph break, so an index into
        // toPlainText can be used as it is.
        cursor.setPosition(int(common));
        // KeepAnchor selects the old tail, which insertText then replaces. With an empty
        // replacement the selection is simply removed.
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.insertText(wanted.mid(common));
        editor->moveCursor(QTextCursor::End);
    });
}

// Ignores its widget; the parameter is there to fit the token type that setMuted and setFill take.
QColor errorToken(const QWidget *) { return AppTheme::schemeError(); }

// minLines must not be greater than maxLines, because both go to qBound as its limits.
QPlainTextEdit *editor(const QString &hint, int minLines, int maxLines, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(hint);
    edit->setTabChangesFocus(true);
    edit->setFont(research_style::body().font());
    edit->setFrameShape(QFrame::NoFrame);
    edit->document()->setDocumentMargin(research_style::editorPadding);
    // The box around it paints the surface; the hint is in the tertiary text colour.
    edit->viewport()->setAutoFillBackground(false);
    const auto colours = [edit] {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(edit->parentWidget()));
        edit->setPalette(palette);
    };
    colours();
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, edit, colours);
    QSizePolicy policy = edit->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    // The height is set by fit alone; a vertical policy that can stretch would leave that to the
    // layout.
    policy.setVerticalPolicy(QSizePolicy::Fixed);
    edit->setSizePolicy(policy);
    // Grows with its text from the fewest lines to the most, then scrolls. Only a change of the
    // line count changes its height, so a keystroke within a line moves nothing around it.
    const auto fit = [edit, minLines, maxLines] {
        const int line = QFontMetrics(edit->font()).lineSpacing();
        const int frame = 2 * (edit->frameWidth() + int(edit->document()->documentMargin())) + AppTheme::space4;
        // QPlainTextEdit's document layout gives its height in lines, wrapped ones included, not
        // in pixels. With limits of 3 and 8, a height of 1 yields 3 lines, 5 yields 5, and 12
        // yields 8 with the scroll bar allowed.
        const int wanted = int(edit->document()->size().height());
        const int lines = qBound(minLines, wanted, maxLines);
        const int height = line * lines + frame;
        // A scroll bar only once the text outgrows the most lines.
        const Qt::ScrollBarPolicy bar = wanted > maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (edit->verticalScrollBarPolicy() != bar)
            edit->setVerticalScrollBarPolicy(bar);
        // The minimum is compared too: an editor that happens to have the right height already
        // must still be pinned to it once.
        if (edit->height() != height || edit->minimumHeight() != height)
            edit->setFixedHeight(height);
    };
    QObject::connect(edit->document(), &QTextDocument::contentsChanged, edit, fit);
    fit();
    return edit;
}

void clearLayout(QLayout *layout)
{
    // takeAt hands the item to the caller, which must delete it. Deleting an item does not delete
    // its widget, so the widget is dealt with separately.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden at once: it lives until the next turn and must not take the focus back.
            w->hide();
            // Deferred because the click that led here may come from this very widget, whose
            // handler has still to return.
            w->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            while (QLayoutItem *child = inner->takeAt(0)) {
                if (QWidget *w = child->widget()) {
                    w->hide();
                    w->deleteLater();
                }
                delete child;
            }
        }
        // For a nested row the item is the row's layout itself, so this deletes it after its own
        // items are gone.
        delete item;
    }
}

} // namespace research_ui

ResearchSurface::ResearchSurface(bool tinted, QWidget *parent) : QWidget(parent), m_tinted(tinted) {}

// Null brings back the card background. A tinted surface ignores the fill.
void ResearchSurface::setFill(QColor (*token)(const QWidget *))
{
    m_fill = token;
    update();
}

void ResearchSurface::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void ResearchSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, a 1 px pen covers whole pixels: on a widget 100 wide the outline runs from
    // 0.5 to 99.5 and fills the first and last columns without blur.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_tinted) {
        QColor fill = AppTheme::accent();
        fill.setAlphaF(research_style::tintAlpha);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
    } else {
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(m_fill ? m_fill(this) : AppTheme::bgCard(this));
    }
    p.drawRoundedRect(box, m_radius, m_radius);
}

// The insets are stored before the body runs because sizeHint, called for the fixed size, reads
// them.
MicAffordance::MicAffordance(std::function<void()> onTap, QWidget *parent, Insets insets)
    : KitButton(parent), m_insets(insets)
{
    setObjectName(QStringLiteral("micAffordance"));
    setFixedSize(sizeHint());
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(1.0);
    m_spin->setDuration(CircularLoader::kCycleMs);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_spinValue = v.toReal();
        update();
    });
    m_spinLoop = new ShownLoop(this, m_spin, false);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    // Must come after the spin loop exists, which setState uses; it also gives the new control its
    // name, tooltip and description.
    setState(TranscriptionState::idle);
}

QSize MicAffordance::sizeHint() const
{
    const int bottom = m_insets == Insets::page ? research_style::micInsetBottom : research_style::micInset;
    return {research_style::micInset * 2 + research_style::micBox,
            research_style::micInset + research_style::micBox + bottom};
}

// Page and card insets differ only at the bottom, so a box measured from the top left fits both.
QRectF MicAffordance::contentBox() const
{
    return {qreal(research_style::micInset), qreal(research_style::micInset), qreal(research_style::micBox),
            qreal(research_style::micBox)};
}

bool MicAffordance::isSpinning() const { return m_spin->state() == QAbstractAnimation::Running; }

void MicAffordance::setState(TranscriptionState state)
{
    m_state = state;
    const bool busy = state == TranscriptionState::connecting || state == TranscriptionState::stopping ||
                      state == TranscriptionState::transcribing;
    m_spinLoop->setBusy(busy);
    // Recording can be stopped but is not busy, so it gets the stop name without the spinner. Idle
    // and error both offer "Dictate".
    const bool stops = busy || state == TranscriptionState::recording;
    const QString name = stops ? QStringLiteral("Stop dictation") : QStringLiteral("Dictate");
    setAccessibleName(name);
    setToolTip(name);
    setAccessibleDescription(transcriptionStateName(state));
    update();
}

void MicAffordance::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tap = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isEnabled() && (isDown() || isHovered()))
        paintHoverOverlay(p, research_style::micTapRadius8);
    const QRectF box = contentBox();
    const QColor accent = AppTheme::accentAdapted(AppTheme::schemePrimary(), this);
    switch (m_state) {
    case TranscriptionState::connecting:
    case TranscriptionState::stopping:
    case TranscriptionState::transcribing: {
        const qreal side = research_style::micSpinner;
        const QRectF ring(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        paintCircularProgress(p, ring, m_spinValue, accent, research_style::micSpinnerStroke);
        break;
    }
    case TranscriptionState::recording:
        LucideIcon::paint(p, box, Glyph::x, ZoomScope::scaled(this, research_style::micGlyph), accent);
        break;
    case TranscriptionState::idle:
    case TranscriptionState::error:
        LucideIcon::paint(p, box, Glyph::mic, ZoomScope::scaled(this, research_style::micGlyph),
                          AppTheme::txtTertiary(this));
        break;
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, tap, research_style::micTapRadius8, this);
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
    // Measured in the regular font even when selected, so toggling leaves the size hint alone; any
    // extra width of the strong font comes out of the side padding.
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
        // Moved in to 1.5, the 2 px pen covers 0.5 to 2.5 and is not cut off at the widget's edge.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), research_style::chipRadius, research_style::chipRadius);
    }
}

} // namespace solmek
