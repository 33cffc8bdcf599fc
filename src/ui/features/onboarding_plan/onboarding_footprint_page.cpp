/*
 * Lets the user list the places the business runs from and sends that list, or a skip, to the
 * walker. bootstrap() reads the substep's config into m_rows, the model behind the form. addRow(),
 * removeRow() and toggleHq() change it and call rebuild(), while the name fields write to it
 * directly. rebuild() empties the frame and builds the skeleton, the error view or the form from
 * the members, so state has to be set before it is called. onContinue() and onSkip() both end in
 * commit(), which leaves for the walker route on success and brings the form back with an error
 * line on failure.
 */
#include "features/onboarding_plan/onboarding_footprint_page.h"

#include "features/onboarding/api.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_proposal_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/glyph_button.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <exception>

namespace solmek {

namespace {

using Style = OnboardingProposalStyle;
using namespace proposal_parts;
const QString kTag = QStringLiteral("OnboardingFootprintPage");
// The load and the commit both name this module, so the two have to agree; kSubstep goes with the
// commit alone.
const QString kModule = QStringLiteral("footprint");
const QString kSubstep = QStringLiteral("locations");
const QString kSaveFailed = QStringLiteral("Couldn't save your locations. Please try again.");

// The "Head office" chip of a row: a toggle, tinted in the accent while it marks the office.
class HqChip : public KitButton {
public:
    explicit HqChip(bool on)
    {
        setObjectName(QStringLiteral("hqChip"));
        setText(QStringLiteral("Head office"));
        setCheckable(true);
        setChecked(on);
        setFocusPolicy(Qt::StrongFocus);
        m_mix = on ? 1 : 0;
        m_anim = new QVariantAnimation(this);
        m_anim->setDuration(Style::animMs);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_mix = v.toReal();
            update();
        });
    }
    QSize sizeHint() const override
    {
        // Measured with the checked font in both states, so toggling the chip does not change its
        // size hint. The width is glyph, gap, text and a space12 pad at each end, matching the x
        // steps in paintEvent().
        const QFont f = Style::chipOn().applyTo(font());
        return {QFontMetrics(f).horizontalAdvance(text()) + Style::smallGlyph + AppTheme::space6 +
                    AppTheme::space12 * 2,
                28};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = isChecked();
        // The half-pixel inset puts the 1 px pen on whole pixels: a 100 x 28 chip gives a 99 x 27
        // box starting at (0.5, 0.5), with an end radius of 13.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor accent = AppTheme::accentAdapted(Style::indigo(), this);
        QColor fill = accent;
        fill.setAlphaF(Style::hqFill * m_mix);
        QColor border = on ? accent : AppTheme::bdrLight(this);
        if (on)
            border.setAlphaF(Style::hqBorder);
        p.setBrush(fill);
        p.setPen(QPen(border, 1));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = on ? AppTheme::toneText(accent, this) : AppTheme::txtTertiary(this);
        qreal x = AppTheme::space12;
        LucideIcon::paint(p, QRectF(x, (height() - Style::smallGlyph) / 2.0, Style::smallGlyph, Style::smallGlyph),
                          on ? Glyph::circleCheckBig : Glyph::building, Style::smallGlyph, ink);
        x += Style::smallGlyph + AppTheme::space6;
        p.setFont((on ? Style::chipOn() : Style::chip()).applyTo(font()));
        p.setPen(ink);
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (isHovered())
            paintHoverOverlay(p, box.height() / 2);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box, box.height() / 2, this);
    }

private:
    qreal m_mix = 0;
    QVariantAnimation *m_anim = nullptr;
};

QLabel *tertiaryGlyph(char32_t glyph) { return plan_parts::glyphLabel(glyph, AppTheme::txtTertiary(), Style::glyph); }

} // namespace

OnboardingFootprintPage::OnboardingFootprintPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingFootprintPage"));
    // The frame comes first, since rebuild() writes into it without a null check. m_loading starts
    // true, so the first rebuild() shows the skeleton.
    m_frame = ProposalPageFrame::mount(this, m_api, true);
    rebuild();
    // The glyphs and hints take the theme's colours when built.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { rebuild(); });
    QMetaObject::invokeMethod(
        this, [this] { runDetached(bootstrap(), this, kTag); }, Qt::QueuedConnection);
}

bool OnboardingFootprintPage::canContinue() const
{
    if (m_busy || m_loading)
        return false;
    // One named row is enough, and blank names do not count: rows "" and "  " give false, "" and
    // "Depot" give true.
    return std::any_of(m_rows.cbegin(), m_rows.cend(),
                       [](const FootprintLocation &row) { return !row.name.trimmed().isEmpty(); });
}

QCoro::Task<void> OnboardingFootprintPage::bootstrap()
{
    // The page can be deleted while the read is out, so after the co_await members are touched
    // only once self has been checked.
    QPointer<OnboardingFootprintPage> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    try {
        auto start = proposal_parts::readOwnSubstep(m_api, this, kModule);
        const std::optional<proposal_parts::OwnSubstep> own = co_await std::move(start);
        if (!self || !own)
            co_return;
        const FootprintConfig config = FootprintConfig::fromJson(own->config);
        m_maxLocations = config.maxLocations;
        m_description = config.description;
        m_title = config.title;
        m_rows = config.locations;
        // An empty list gets one blank row, so the form has a field to type in and the minimum of
        // one row kept by removeRow() holds from the start.
        if (m_rows.isEmpty())
            m_rows.append(FootprintLocation{});
        m_frame->setProgress(own->progress);
        m_loading = false;
        rebuild();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = QString::fromUtf8(e.what());
        m_loading = false;
        rebuild();
    }
}

void OnboardingFootprintPage::addRow()
{
    // The same limit hides the button in rebuild(). With 2 rows and a limit of 3, the new row gets
    // index 2, m_focusRow becomes 2, and buildRow(2) puts the cursor there.
    if (m_rows.size() >= m_maxLocations)
        return;
    m_rows.append(FootprintLocation{});
    m_focusRow = int(m_rows.size()) - 1;
    rebuild();
}

void OnboardingFootprintPage::removeRow(int index)
{
    // The last row cannot be removed, so the form keeps a field. The rebuild() below gives the
    // rows after the removed one new indexes and fresh handlers.
    if (m_rows.size() <= 1 || index < 0 || index >= m_rows.size())
        return;
    m_rows.removeAt(index);
    rebuild();
}

void OnboardingFootprintPage::toggleHq(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    // Read before the loop clears the marks. With row 0 marked, a tap on row 2 leaves just row 2
    // marked; a second tap on row 2 leaves none.
    const bool was = m_rows.at(index).isHq;
    for (FootprintLocation &row : m_rows)
        row.isHq = false;
    if (!was)
        m_rows[index].isHq = true;
    rebuild();
}

QCoro::Task<void> OnboardingFootprintPage::onContinue()
{
    if (m_busy || !canContinue())
        co_return;
    const QJsonArray locations = footprintLocations(m_rows);
    auto task = commit(QJsonObject{{QStringLiteral("locations"), locations}});
    co_await std::move(task);
}

QCoro::Task<void> OnboardingFootprintPage::onSkip()
{
    if (m_busy)
        co_return;
    auto task = commit(QJsonObject{{QStringLiteral("skipped"), true}});
    co_await std::move(task);
}

QCoro::Task<void> OnboardingFootprintPage::commit(QJsonObject body)
{
    QPointer<OnboardingFootprintPage> self(this);
    // Set before the first suspension, so a second tap on Continue or on the skip button returns
    // early while the request is out. The rebuild() turns the button's text to "Saving...".
    m_busy = true;
    m_saveError.reset();
    rebuild();
    try {
        auto send = m_api.commitSubstep(body, kModule, kSubstep);
        co_await std::move(send);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_busy = false;
        // The form shows the fixed kSaveFailed line; the exception's text is kept for saveError().
        // m_rows is untouched, so the typed names come back with the rebuild.
        m_saveError = QString::fromUtf8(e.what());
        rebuild();
        co_return;
    }
    if (self)
        RoleBasedNavigation::go(self, proposal_parts::walkerRoute);
}

void OnboardingFootprintPage::rebuild()
{
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    // Loading and a failed load each take the place of the whole form, while a failed save keeps
    // the form and adds a line under the rows.
    if (m_loading) {
        column->addSpacing(AppTheme::space24);
        column->addWidget(new OnboardingSkeleton);
        column->addStretch(1);
        return;
    }
    if (m_error) {
        column->addWidget(errorView(QStringLiteral("We couldn't load your location details."), *m_error,
                                    [this] { runDetached(bootstrap(), this, kTag); }));
        column->addStretch(1);
        return;
    }
    column->addWidget(heroHeader(m_title, m_description.isEmpty()
                                              ? QStringLiteral("Add each location, site, or outlet. You can mark "
                                                               "one as your head office.")
                                              : m_description));
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i > 0)
            column->addSpacing(Style::cardGap);
        column->addWidget(buildRow(i));
    }
    if (m_rows.size() < m_maxLocations) {
        column->addSpacing(AppTheme::space12);
        auto *add = new TapSurface(Style::cardRadius, nullptr, [](const QWidget *w) { return AppTheme::bdrLight(w); });
        add->setObjectName(QStringLiteral("addLocationButton"));
        add->setText(QStringLiteral("Add location"));
        auto *row = new QHBoxLayout(add);
        row->setContentsMargins(Style::fieldPadH, Style::fieldPadV, Style::fieldPadH, Style::fieldPadV);
        row->setSpacing(AppTheme::space8);
        row->addStretch(1);
        QLabel *plus = tertiaryGlyph(Glyph::plus);
        row->addWidget(plus);
        QLabel *text = plain(QStringLiteral("Add location"), Style::label(), AppTheme::txtPrimary);
        text->setWordWrap(false);
        passTaps(text);
        row->addWidget(text);
        row->addStretch(1);
        connect(add, &QAbstractButton::clicked, this, [this] { addRow(); });
        column->addWidget(add);
    }
    if (m_saveError) {
        column->addSpacing(AppTheme::space12);
        auto *line = new QLabel(kSaveFailed);
        line->setObjectName(QStringLiteral("saveError"));
        line->setWordWrap(true);
        line->setFont(Style::body().applyTo(line->font()));
        QPalette pal = line->palette();
        pal.setColor(QPalette::WindowText, Style::errorRed());
        line->setPalette(pal);
        column->addWidget(line);
    }
    column->addSpacing(AppTheme::space24);
    column->addWidget(buildFooter());
    column->addStretch(1);
    refreshFooter();
}

QWidget *OnboardingFootprintPage::buildRow(int index)
{
    auto *card = new TapSurface(Style::cleanRadius, nullptr, nullptr);
    card->setCleanCard(true);
    // The card itself stays out of the tab order; the name field and the chip inside it take the
    // focus.
    card->setFocusPolicy(Qt::NoFocus);
    card->setObjectName(QStringLiteral("locationRow"));
    card->setAccessibleName(QStringLiteral("Location ") + QString::number(index + 1));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(Style::fieldPadH, Style::fieldPadV, Style::fieldPadH, Style::fieldPadV);
    column->setSpacing(AppTheme::space8);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space12);
    top->addWidget(tertiaryGlyph(Glyph::mapPin));
    auto *field = new QLineEdit(m_rows.at(index).name);
    field->setObjectName(QStringLiteral("locationName"));
    field->setFrame(false);
    const QString hint = index == 0 ? QStringLiteral("Main location name") : QStringLiteral("Location name");
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    field->setFont(Style::label().applyTo(field->font()));
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(field));
    field->setPalette(pal);
    // Typing changes the model and the Continue button but does not rebuild, as that would replace
    // the field under the cursor. The index is the row's position when it was built; the rebuild()
    // after an add or a removal makes new handlers with new positions.
    connect(field, &QLineEdit::textChanged, this, [this, index](const QString &text) {
        if (index < m_rows.size())
            m_rows[index].name = text;
        refreshFooter();
    });
    top->addWidget(field, 1);
    if (m_rows.size() > 1) {
        auto *remove = new GlyphButton(Glyph::x, QStringLiteral("Remove location"));
        remove->setObjectName(QStringLiteral("removeLocation"));
        connect(remove, &QAbstractButton::clicked, this, [this, index] { removeRow(index); });
        top->addWidget(remove);
    }
    column->addLayout(top);
    auto *chip = new HqChip(m_rows.at(index).isHq);
    // The chips all read "Head office", so the description tells them apart by location, falling
    // back to the field's hint while the name is blank.
    chip->setAccessibleDescription(m_rows.at(index).name.trimmed().isEmpty() ? hint : m_rows.at(index).name.trimmed());
    connect(chip, &QAbstractButton::clicked, this, [this, index] { toggleHq(index); });
    column->addWidget(chip, 0, Qt::AlignLeft);
    // Cleared on use, so a later rebuild, such as one for a theme change, does not pull the focus
    // back. The zero timer waits until the card has been added to the column, and having the field
    // as its context cancels the call if the field is deleted first.
    if (index == m_focusRow) {
        m_focusRow = -1;
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
    }
    return card;
}

QWidget *OnboardingFootprintPage::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("continueFooter"));
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    m_continue = new PrimaryButton(m_busy ? QStringLiteral("Saving...") : QStringLiteral("Continue"),
                                   [this] { runDetached(onContinue(), this, kTag); });
    m_continue->setObjectName(QStringLiteral("continueButton"));
    column->addWidget(m_continue, 0, Qt::AlignRight);
    auto *skip = new TextActionButton(QStringLiteral("I run from a single location"),
                                      [this] { runDetached(onSkip(), this, kTag); });
    skip->setObjectName(QStringLiteral("skipButton"));
    // Skipping needs no name, so it depends on m_busy alone and not on canContinue().
    skip->setEnabled(!m_busy);
    m_skip = skip;
    column->addWidget(skip, 0, Qt::AlignHCenter);
    return footer;
}

void OnboardingFootprintPage::refreshFooter()
{
    if (m_continue)
        m_continue->setEnabled(canContinue());
}

} // namespace solmek
