/*
 * Stacks a glyph, a wrapped title and an optional message in one column and wraps that column in a
 * flat card. The column is kept after construction so that setAction() can append a button later.
 * The gap above that button comes either from the constructor or from setAction(), depending on
 * whether there is a message.
 */
#include "kit/elegant_empty_state.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "theme/app_fonts.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {
namespace {

constexpr int kIconSize = 36;

// One glyph of the icon font in a colour token.
class EmptyStateGlyph : public QWidget {
public:
    explicit EmptyStateGlyph(char32_t glyph) : m_glyph(glyph)
    {
        setFixedSize(kIconSize, kIconSize);
        setAttribute(Qt::WA_TranslucentBackground);
        // The colour is looked up while painting, so a repaint is enough to pick up a new theme.
        // The empty qOverload picks the update() that takes no arguments.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        LucideIcon::paint(painter, rect(), m_glyph, kIconSize, AppTheme::txtTertiary(this));
    }

private:
    char32_t m_glyph;
};

} // namespace

ElegantEmptyState::ElegantEmptyState(char32_t icon, const QString &title, std::optional<QString> message,
                                     QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    m_column = column;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new EmptyStateGlyph(icon), 0, Qt::AlignHCenter);
    column->addSpacing(AppTheme::space16);
    m_title = new ElegantSurfaceLabel(title, AppTheme::headlineSmall(),
                                      [](const QWidget *c) { return AppTheme::txtPrimary(c); });
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    // Without a message m_message stays null, which messageLabel() passes on to callers and
    // setAction() uses to decide on the gap.
    if (message) {
        column->addSpacing(AppTheme::space8);
        m_message = new ElegantSurfaceLabel(*message, AppTheme::bodyMedium(),
                                            [](const QWidget *c) { return AppTheme::txtSecondary(c); });
        m_message->setAlignment(Qt::AlignHCenter);
        m_message->setWordWrap(true);
        column->addWidget(m_message);
        column->addSpacing(AppTheme::space16);
    }
    auto *card = new ElegantCard(content, QMargins(24, 24, 24, 24), ElegantElevation::flat);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Maximum makes the hinted height the upper limit, so spare room in a page does not stretch
    // the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

PrimaryButton *ElegantEmptyState::setAction(const QString &label, std::function<void()> onPressed)
{
    // The button is built on the first call; later calls reuse it, so pointers returned earlier
    // stay valid while the label and callback are replaced.
    if (!m_action) {
        // With a message the column already ends in a space16 gap, and adding another here would
        // double it.
        if (!m_message)
            m_column->addSpacing(AppTheme::space16);
        m_action = new PrimaryButton;
        m_column->addWidget(m_action, 0, Qt::AlignHCenter);
    }
    m_action->setText(label);
    m_action->setAccessibleName(label);
    m_action->setOnPressed(std::move(onPressed));
    return m_action;
}

} // namespace solmek
