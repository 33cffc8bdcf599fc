/*
 * Draws wrapped text in a font the caller supplies and tells layouts how much room it takes.
 * Measuring and painting share the same font and flags, so the height reported for a width fits
 * the line breaks made when painting. The colour is a function called in each paint, so a theme
 * change only has to trigger a repaint.
 */
#include "features/chat/proposals/proposal_note_text.h"

#include "features/chat/proposals/proposal_card_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace solmek {

namespace {

constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

QAccessibleInterface *noteTextAccessible(const QString &, QObject *object)
{
    if (auto *note = qobject_cast<ProposalNoteText *>(object))
        return new QAccessibleWidget(note, QAccessible::StaticText);
    // A null result means this factory does not handle the object, which leaves it to Qt's other
    // factories.
    return nullptr;
}

} // namespace

ProposalNoteText::ProposalNoteText(const QString &text, const QFont &font, ElidedText::ColorToken color,
                                   QWidget *parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color)
{
    // A function-local static runs its initialiser once, so the factory is installed with the
    // first note and not again for later ones.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&noteTextAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QFont ProposalNoteText::italic(const TextStyle &style)
{
    QFont font = style.font();
    font.setItalic(true);
    return font;
}

QFont ProposalNoteText::monospace(const TextStyle &style)
{
    QFont base = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Families are tried in order: the system's fixed font steps in where the card's own family is
    // not installed.
    base.setFamilies({ProposalCardStyle::monospaceFamily(), base.family()});
    base.setStyleHint(QFont::Monospace);
    return style.applyTo(base);
}

int ProposalNoteText::heightForWidth(int width) const
{
    // The width is kept at 1 or more, and the tall rectangle is only room for the text to wrap
    // into.
    return QFontMetrics(m_font).boundingRect(QRect(0, 0, qMax(1, width), 100000), kFlags, m_text).height();
}

QSize ProposalNoteText::sizeHint() const
{
    // At this width in practice only line breaks in the text itself start a new line; the spare
    // pixel added below keeps the text from wrapping at its own hint.
    const QSize one = QFontMetrics(m_font).boundingRect(QRect(0, 0, 100000, 100000), kFlags, m_text).size();
    return {one.width() + 1, one.height()};
}

QSize ProposalNoteText::minimumSizeHint() const { return {0, QFontMetrics(m_font).height()}; }

void ProposalNoteText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(m_font);
    p.setPen(m_color(this));
    p.drawText(rect(), kFlags, m_text);
}

} // namespace solmek
