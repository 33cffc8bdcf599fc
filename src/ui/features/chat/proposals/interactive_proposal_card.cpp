/*
 * Builds the frame that proposal cards are shown in, and the small widgets that fill it: text
 * fields, read-only values, badges and choice chips. A card fills an Inputs value, and the
 * InteractiveProposalCard constructor lays it out from top to bottom, calling each field's builder
 * on the way. A later change replaces the frame rather than updating it: the function from later()
 * applies the change on a following turn of the event loop and calls rebuild, and showFrame swaps
 * the new frame in and carries tab order and focus across. What the user typed therefore has to be
 * kept outside the frame.
 */
#include "features/chat/proposals/interactive_proposal_card.h"

#include "features/chat/proposals/payload_kind_registry.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_capitals.h"
#include "kit/text_color.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The colours are read while painting, so a repaint after a theme change picks up the new ones.
// The gradient runs from corner to corner of the 40 by 2 bar.
class AccentBar : public QWidget {
public:
    explicit AccentBar(QWidget *parent) : QWidget(parent) { setFixedSize(40, 2); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, AppTheme::accent());
        g.setColorAt(1, AppTheme::accentDeep());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 1, 1);
    }
};

// Sets the accessible name to the full value, so assistive technology does not depend on how much
// of the text the label has room to show.
ElidedText *plainText(const QString &value, const TextStyle &style, ElidedText::ColorToken color, QWidget *parent)
{
    auto *label = new ElidedText(value, style, color, 0, parent);
    label->setAccessibleName(value);
    return label;
}

// setAlphaF replaces the alpha instead of scaling it, so the result is 70% opaque whatever alpha
// the theme colour had.
QColor tertiaryFaded(const QWidget *w)
{
    QColor c = AppTheme::txtTertiary(w);
    c.setAlphaF(0.7f);
    return c;
}

// Stacks label, optional hint, value and optional error. Each optional part brings its own
// spacing, so a missing one leaves no gap. The field's key goes into the object name, so the key
// "name" gives "proposalField_name".
QWidget *fieldBlock(const ProposalFieldSchema &field, const QString &error, QWidget *parent)
{
    auto *block = new QWidget(parent);
    block->setObjectName(QStringLiteral("proposalField_") + field.key);
    auto *col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(
        paintInCapitals(plainText(field.label, ProposalCardStyle::fieldLabel(), &AppTheme::txtTertiary, block)));
    if (field.hint && !field.hint->isEmpty()) {
        col->addSpacing(2);
        auto *hint = plainText(*field.hint, ProposalCardStyle::fieldHint(), &AppTheme::txtTertiary, block);
        hint->setColor(tertiaryFaded(block));
        col->addWidget(hint);
    }
    col->addSpacing(4);
    // A field may come without a builder, and a builder may return null; either way the label
    // stands without a value below it.
    if (field.builder) {
        if (QWidget *value = field.builder(block))
            col->addWidget(value);
    }
    if (!error.isEmpty()) {
        col->addSpacing(6);
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        auto *dot = new QWidget(block);
        dot->setFixedSize(4, 4);
        // A plain child widget does not fill its background by default, so without this the
        // palette colour set below would not show.
        dot->setAutoFillBackground(true);
        QPalette pal = dot->palette();
        pal.setColor(QPalette::Window, ProposalCardStyle::errorRed());
        dot->setPalette(pal);
        // The dot sits in a column of its own: the top margin of 3 lowers it towards the middle of
        // the first text line, and the stretch keeps it there when the message wraps onto more
        // lines.
        auto *dotColumn = new QVBoxLayout;
        dotColumn->setContentsMargins(0, 3, 0, 0);
        dotColumn->addWidget(dot);
        dotColumn->addStretch(1);
        row->addLayout(dotColumn);
        auto *line = plainText(error, ProposalCardStyle::valueMore(), &AppTheme::txtPrimary, block);
        line->setColor(ProposalCardStyle::errorRed());
        row->addWidget(line, 1);
        col->addLayout(row);
    }
    return block;
}

} // namespace

// Lays out heading, hero title, reasoning, badge, fields and closing widget in that order. Each
// part after the heading adds the space above itself, so a part left out leaves no hole. The edit
// toggle, the badge and the closing widget arrive as plain pointers and may be null; the others
// are reparented to the body, which then owns and deletes them with the card.
InteractiveProposalCard::InteractiveProposalCard(Inputs inputs, QWidget *parent) : ElegantCard(parent)
{
    setObjectName(QStringLiteral("interactiveProposalCard"));
    auto *body = new QWidget(this);
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(AppTheme::space8);
    auto *heading = plainText(inputs.heading, ProposalCardStyle::heading(), &AppTheme::txtPrimary, body);
    heading->setObjectName(QStringLiteral("proposalHeading"));
    headingRow->addWidget(heading, 1);
    if (inputs.editToggle) {
        inputs.editToggle->setParent(body);
        // Aligned to the top so the toggle stays level with the first line when a long heading
        // wraps.
        headingRow->addWidget(inputs.editToggle, 0, Qt::AlignTop);
    }
    col->addLayout(headingRow);
    if (inputs.heroTitle && !inputs.heroTitle->isEmpty()) {
        col->addSpacing(AppTheme::space16);
        auto *hero = plainText(*inputs.heroTitle, ProposalCardStyle::heroTitle(), &AppTheme::txtPrimary, body);
        hero->setObjectName(QStringLiteral("proposalHeroTitle"));
        col->addWidget(hero);
        col->addSpacing(AppTheme::space8);
        col->addWidget(new AccentBar(body));
    }
    if (inputs.reasoning && !inputs.reasoning->isEmpty()) {
        col->addSpacing(AppTheme::space12);
        col->addWidget(new ElegantSectionLabel(QStringLiteral("We heard you say"), body));
        col->addSpacing(6);
        col->addWidget(plainText(*inputs.reasoning, ProposalCardStyle::value(), &AppTheme::txtSecondary, body));
    }
    if (inputs.badge) {
        col->addSpacing(AppTheme::space16);
        inputs.badge->setParent(body);
        col->addWidget(inputs.badge);
    }
    for (const ProposalFieldSchema &field : inputs.fields) {
        col->addSpacing(AppTheme::space16);
        // value() returns an empty string for a key that has no error, and fieldBlock then leaves
        // the error row out.
        col->addWidget(fieldBlock(field, inputs.fieldErrors.value(field.key), body));
    }
    if (inputs.afterFields) {
        col->addSpacing(AppTheme::space20);
        inputs.afterFields->setParent(body);
        col->addWidget(inputs.afterFields);
    }
    setPadding(QMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20));
    setChild(body);
}

// The caption names what a press will do, and is fixed at construction. A change of mode therefore
// needs a new toggle, which the next frame brings.
EditModeToggle::EditModeToggle(bool editing, std::function<void()> onToggle, QWidget *parent)
    : TextActionButton(editing ? QStringLiteral("Done editing") : QStringLiteral("Edit"), std::move(onToggle), parent)
{
    setObjectName(QStringLiteral("proposalEditToggle"));
    setTextStyle(ProposalCardStyle::toggle());
    setAccessibleName(text());
}

// Creates exactly one editor: a QLineEdit for one line or fewer, a QPlainTextEdit for more. The
// other pointer stays null, and text() and editor() rely on that to choose.
ProposalTextField::ProposalTextField(const QString &text, const QString &hint, const QString &accessibleName, int lines,
                                     QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    QFont font = AppTheme::bodyMedium().font();
    if (lines <= 1) {
        m_line = new QLineEdit(text, this);
        m_line->setFrame(false);
        m_line->setPlaceholderText(hint);
        m_line->setFont(font);
        m_line->setAccessibleName(accessibleName);
        // QLineEdit's textEdited reports only what the user types, not text set by code.
        connect(m_line, &QLineEdit::textEdited, this, &ProposalTextField::textEdited);
        layout->addWidget(m_line);
    } else {
        m_multi = new QPlainTextEdit(text, this);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setPlaceholderText(hint);
        m_multi->setFont(font);
        // Tab moves on to the next control instead of inserting a tab character, as it does in the
        // single-line editor.
        m_multi->setTabChangesFocus(true);
        m_multi->setAccessibleName(accessibleName);
        // The height is fixed from the line count: with a line spacing of 18, three lines give 18
        // * 3 + 8 = 62. Longer text scrolls inside the field.
        m_multi->setFixedHeight(QFontMetrics(font).lineSpacing() * lines + 8);
        // textChanged also fires when code sets the text, unlike the signal used for the single
        // line. The first text goes in before this connection and so is not reported.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] { Q_EMIT textEdited(m_multi->toPlainText()); });
        layout->addWidget(m_multi);
    }
    // The editor's own background is made transparent so that the rounded box from paintEvent
    // shows through.
    QPalette pal = editor()->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    editor()->setPalette(pal);
    setPaletteColor(editor(), QPalette::Text, &AppTheme::txtPrimary);
    setPaletteColor(editor(), QPalette::PlaceholderText, &AppTheme::txtTertiary);
    // Focus given to the field goes straight to its editor, so callers need not know which of the
    // two it has.
    setFocusProxy(editor());
}

QString ProposalTextField::text() const { return m_line ? m_line->text() : m_multi->toPlainText(); }

// The casts give both branches the same type, which the conditional operator needs because neither
// editor class derives from the other.
QWidget *ProposalTextField::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

// Accepts digits with at most one point, so "12", "12.", ".5" and an empty text pass, while a
// sign, a comma or a second point is refused. The validator belongs to the line editor and goes
// with it. A multi-line field is left unrestricted.
void ProposalTextField::setDecimalInput()
{
    if (m_line)
        m_line->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.]?[0-9]*")), m_line));
}

// The pen is half a pixel wide and centred on the outline, so the inset of 0.25 keeps the whole
// border inside the widget.
void ProposalTextField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = AppTheme::bdrNeutral(this);
    border.setAlphaF(0.25f);
    QPen pen(border);
    pen.setWidthF(0.5);
    p.setPen(pen);
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 6, 6);
}

// Outside editing there is no hint at all, and fieldBlock then drops both the hint line and its
// spacing.
std::optional<QString> proposalEditHint(bool editing, const QString &hint)
{
    return editing ? std::optional<QString>(hint) : std::nullopt;
}

// Gives the first line the main style and the lines after it a smaller part, skipping blank ones:
// "Bakery", an empty line and " open daily" become two labels, "Bakery" and "open daily".
ReadOnlyValue::ReadOnlyValue(const QString &value, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("proposalReadOnlyValue"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) {
        col->setContentsMargins(0, 2, 0, 2);
        col->addWidget(plainText(QStringLiteral("—"), ProposalCardStyle::value(), &AppTheme::txtTertiary, this));
        return;
    }
    // The text was trimmed and found not empty above, so the first line always has something to
    // show.
    const QStringList lines = trimmed.split(QLatin1Char('\n'));
    col->addWidget(plainText(lines.first().trimmed(), ProposalCardStyle::value(), &AppTheme::txtPrimary, this));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        auto *more = plainText(lines.at(i).trimmed(), ProposalCardStyle::valueMore(), &AppTheme::txtSecondary, this);
        more->setColor(ProposalCardStyle::mutedLine(this));
        col->addWidget(more);
    }
}

// Keeps the whole text in a single label, without the line splitting that ReadOnlyValue does.
SupportingValue::SupportingValue(const QString &value, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("proposalSupportingValue"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(plainText(value.trimmed(), ProposalCardStyle::value(), &AppTheme::txtSecondary, this));
}

// The text is captured by value because the builder runs only later, when the card lays out its
// fields.
std::function<QWidget *(QWidget *parent)> readOnlyField(const QString &text)
{
    return [text](QWidget *parent) -> QWidget * { return new ReadOnlyValue(clippedServerText(text), parent); };
}

std::function<QWidget *(QWidget *parent)> supportingField(const QString &text)
{
    return [text](QWidget *parent) -> QWidget * { return new SupportingValue(clippedServerText(text), parent); };
}

// Returns null when there are no questions, so callers must allow for that; the card's afterFields
// slot does.
QWidget *proposalClarifications(const QStringList &questions, QWidget *parent)
{
    if (questions.isEmpty())
        return nullptr;
    auto *block = new QWidget(parent);
    block->setObjectName(QStringLiteral("proposalClarifications"));
    auto *col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new ElegantSectionLabel(QStringLiteral("I'd like to clarify"), block));
    col->addSpacing(AppTheme::space6);
    for (const QString &question : questions) {
        col->addWidget(new ElegantBulletRow(clippedServerText(question), block));
        col->addSpacing(AppTheme::space6);
    }
    return block;
}

QString UpdateBadge::textFor(const std::optional<QString> &existingName, const QString &noun)
{
    const QString name = existingName.value_or(QString()).trimmed();
    if (name.isEmpty())
        return QStringLiteral("I found this ") + noun + QStringLiteral(" already — I'll update it in place.");
    return QStringLiteral("I found \"") + name + QStringLiteral("\" already — I'll update it in place.");
}

UpdateBadge::UpdateBadge(const std::optional<QString> &existingName, const QString &noun, QWidget *parent)
    : UpdateBadge(textFor(existingName, noun), parent)
{
}

// The glyph is aligned to the top so it stays beside the first line when the text wraps.
UpdateBadge::UpdateBadge(const QString &line, QWidget *parent) : QWidget(parent), m_text(line)
{
    setObjectName(QStringLiteral("proposalUpdateBadge"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new PaintedGlyph(Glyph::circleCheckBig, 14, ProposalCardStyle::infoBlue(), this), 0, Qt::AlignTop);
    row->addWidget(plainText(m_text, ProposalCardStyle::badge(), &AppTheme::txtSecondary, this), 1);
}

// The button takes the input and holds the checked state, while a child chip draws the face. The
// button does not uncheck the other chips of a row; that is left to whoever handles onChoose.
ProposalChoiceChip::ProposalChoiceChip(const QString &label, bool selected, std::function<void()> onChoose,
                                       QWidget *parent)
    : KitButton(parent)
{
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    // Set before the handler is connected, so building a chip that is already selected does not
    // call onChoose.
    setChecked(selected);
    SelectableButtonAccessible::setSelected(this, selected);
    setFocusPolicy(Qt::StrongFocus);
    m_chip = new ElegantToneChip(label, ElegantTone::neutral, selected, this);
    // Lets clicks pass through the chip to the button beneath it; otherwise the chip would receive
    // them first.
    m_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    DecorativeGlyph::mark(m_chip);
    m_chip->move(0, 0);
    m_chip->resize(m_chip->sizeHint());
    setFixedSize(m_chip->sizeHint());
    // A click and assistive technology's Toggle both arrive as toggled. A tap on the chosen chip
    // keeps it chosen (and picks it again).
    connect(this, &QAbstractButton::toggled, this, [this, onChoose = std::move(onChoose)](bool on) {
        if (!on) {
            // Without the blocker, setChecked(true) would emit toggled again and run this handler,
            // and onChoose with it, a second time for one click.
            const QSignalBlocker quiet(this);
            setChecked(true);
        }
        SelectableButtonAccessible::setSelected(this, true);
        if (onChoose)
            onChoose();
    });
}

QSize ProposalChoiceChip::sizeHint() const { return m_chip->sizeHint(); }

// Draws only the focus ring; the face is painted by the child chip. The inset of half a pixel
// keeps the one-pixel line inside the widget's edge.
void ProposalChoiceChip::paintEvent(QPaintEvent *)
{
    if (showsFocusRing()) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::accent(), 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}

// The row takes over the chips, so they are deleted with it. An empty list gives an empty row, not
// null.
QWidget *proposalChipRow(const QList<ProposalChoiceChip *> &chips, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new WrapRowLayout(row, AppTheme::space8, AppTheme::space8);
    for (ProposalChoiceChip *chip : chips) {
        chip->setParent(row);
        layout->addWidget(chip);
    }
    return row;
}

// Leaves the layout empty, because rebuild belongs to the derived card and cannot be reached from
// this constructor. The derived card has to show its first frame itself.
ProposalCardShell::ProposalCardShell(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

namespace {

// Lists the descendants that accept Tab focus, not the root itself, in the order findChildren
// gives them. showFrame compares positions in two such lists, so that order matters. A null root,
// as before the first frame, gives an empty list.
QList<QWidget *> tabStops(const QWidget *root)
{
    QList<QWidget *> stops;
    if (!root)
        return stops;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            stops.append(widget);
    }
    return stops;
}

} // namespace

void ProposalCardShell::showFrame(InteractiveProposalCard::Inputs inputs)
{
    // Where the focus sat in the old frame, to put it back on the same control of the new one.
    const QList<QWidget *> oldStops = tabStops(m_frame);
    // This is -1 when the focus is outside the old frame or nowhere, and the focus is then left
    // alone at the end.
    const qsizetype focused = oldStops.indexOf(QApplication::focusWidget());
    auto *frame = new InteractiveProposalCard(std::move(inputs), this);
    // New widgets join the end of the window's tab chain; keep the frame's controls where the
    // card stands, so Tab goes from them to the card's own answers.
    QWidget *previous = this;
    const QList<QWidget *> stops = tabStops(frame);
    // Links each control behind the one before it, starting from the card: two controls A and B
    // give the chain card, A, B.
    for (QWidget *stop : stops) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    if (m_frame) {
        m_layout->replaceWidget(m_frame, frame);
        // deleteLater leaves the old frame alive until the event loop gets to it, so it is hidden
        // now to keep it from showing beside the new one.
        m_frame->hide();
        m_frame->deleteLater();
    } else {
        m_layout->addWidget(frame);
    }
    m_frame = frame;
    updateGeometry();
    // Controls are matched by position alone: focus on index 1 of the old frame goes to index 1 of
    // the new one. If the new frame has too few controls, no focus is set.
    if (focused >= 0 && focused < stops.size())
        stops.at(focused)->setFocus(Qt::OtherFocusReason);
}

// Outside editing the name becomes the hero title and the first field is removed so it does not
// appear twice. Callers must therefore put the name field first in the list. While editing, the
// inputs pass through unchanged and the name keeps its editor.
void ProposalCardShell::showNamedFrame(InteractiveProposalCard::Inputs inputs, const QString &name, bool editing)
{
    if (!editing) {
        if (const QString title = name.trimmed(); !title.isEmpty())
            inputs.heroTitle = clippedServerText(title);
        if (!inputs.fields.isEmpty())
            inputs.fields.removeFirst();
    }
    showFrame(std::move(inputs));
}

// Wraps a change so that it runs from the event loop and not inside the signal of the control that
// caused it. That control sits in the frame which rebuild is about to replace, and it can finish
// its own handler first. An empty change simply rebuilds.
std::function<void()> ProposalCardShell::later(std::function<void()> change)
{
    QPointer<ProposalCardShell> self(this);
    return [self, change = std::move(change)] {
        QTimer::singleShot(0, self, [self, change] {
            // The returned function may outlive the card; once the card is gone, neither the
            // change nor the rebuild runs. The change itself must leave the card alive, because
            // self is used right after it.
            if (!self)
                return;
            if (change)
                change();
            self->rebuild();
        });
    };
}

} // namespace solmek
