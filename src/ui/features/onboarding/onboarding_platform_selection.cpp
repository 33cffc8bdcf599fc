/*
 * Shows two platform chips and, while LinkedIn is chosen, a box for the user name, with the
 * provider as the owner of both values. A click on a chip doesn't change the chip: it calls
 * togglePlatform(), the provider's changed signal runs sync(), and sync() checks the chips and
 * shows or hides the box. Typed text goes the other way, straight to setLinkedinUsername(), and
 * sync() leaves the editor's text alone. The provider is held through a QPointer, so a null or
 * destroyed one leaves the widget working, with taps and typing going nowhere.
 */
#include "features/onboarding/onboarding_platform_selection.h"

#include "features/onboarding/onboarding_step_style.h"
#include "kit/elegant_surface_label.h"
#include "kit/kit_button.h"
#include "kit/svg_asset.h"
#include "providers/onboarding_provider.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingStepStyle;

// The two ids are what the provider's list is searched for and what togglePlatform() receives, so
// they must match its spelling exactly, case included.
const QString kTwitter = QStringLiteral("twitter");
const QString kLinkedin = QStringLiteral("linkedin");
const QString kLinkedinIcon = QStringLiteral("assets/icons/linkedin.svg");

// A platform to analyze: a checkable chip whose chosen state the provider decides; chosen, it
// is filled with the flow's indigo and shows a check mark before its icon.
class PlatformChip : public KitButton {
public:
    // The button must be checkable although a click doesn't toggle it: setChecked() does nothing
    // on a button that isn't, and sync() would have no effect. The Fixed policy holds the chip at
    // its sizeHint().
    PlatformChip(const QString &label, QString asset, QWidget *parent) : KitButton(parent), m_asset(std::move(asset))
    {
        setCheckable(true);
        setText(label);
        setAccessibleName(label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // The width depends on the checked state: a chosen chip is wider by one icon and one gap,
        // the room paintEvent() needs for the check mark. Whoever changes the state must therefore
        // call updateGeometry(), as sync() does. The sum has to follow the steps of x in
        // paintEvent(), or the label is cut off.
        const QFontMetrics metrics(Style::chipText().font());
        const int mark = isChecked() ? Style::platformIcon + Style::platformGap : 0;
        return {2 * Style::platformChipPadH + mark + Style::platformIcon + Style::platformGap +
                    metrics.horizontalAdvance(text()),
                std::max(metrics.height(), Style::platformIcon) + 2 * Style::platformChipPadV};
    }

protected:
    // The provider keeps the choice: a press only reports the tap.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = isChecked();
        // Half a pixel inwards keeps a 1 pixel outline whole: on a chip 100 wide the path runs
        // from 0.5 to 99.5 and the pen covers 0 to 100.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(on ? QPen(Qt::NoPen) : QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(on ? Style::indigo() : AppTheme::bgSecondary(this));
        p.drawRoundedRect(box, Style::platformChipRadius, Style::platformChipRadius);
        // Painted after the fill and before the marks, so the overlay tints the box but not the
        // icon or the text. A disabled chip gets none.
        if ((isHovered() || isDown()) && isEnabled())
            paintHoverOverlay(p, Style::platformChipRadius);
        const QColor ink = on ? Style::onIndigo() : AppTheme::txtPrimary(this);
        const qreal icon = Style::platformIcon;
        // x is the left edge of the next part. Unchosen, the platform's icon starts at the
        // padding; chosen, the check mark takes that place and moves icon and text right by one
        // icon and one gap.
        qreal x = Style::platformChipPadH;
        const qreal top = (height() - icon) / 2;
        if (on) {
            LucideIcon::paint(p, QRectF(x, top, icon, icon), Glyph::check, Style::platformIcon, ink);
            x += icon + Style::platformGap;
        }
        SvgAsset::paint(p, QRectF(x, top, icon, icon), m_asset, ink);
        x += icon + Style::platformGap;
        p.setFont(Style::chipText().font());
        p.setPen(ink);
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box, Style::platformChipRadius, this);
    }

private:
    QString m_asset;
};

// The outlined box of the user name with the LinkedIn mark before the editor.
class UsernameBox : public QWidget {
public:
    explicit UsernameBox(QWidget *parent) : QWidget(parent) { setFixedHeight(Style::fieldHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(box, Style::fieldRadius, Style::fieldRadius);
        const qreal icon = Style::fieldIcon;
        SvgAsset::paint(p, QRectF(AppTheme::space12, (height() - icon) / 2, icon, icon), kLinkedinIcon,
                        AppTheme::txtSecondary(this));
    }
};

} // namespace

OnboardingPlatformSelection::OnboardingPlatformSelection(OnboardingProvider *provider, QWidget *parent)
    : QWidget(parent), m_provider(provider)
{
    setObjectName(QStringLiteral("onboardingPlatformSelection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *heading = new ElegantSurfaceLabel(
        QStringLiteral("Which platforms should we analyze?"), Style::label(),
        [](const QWidget *w) { return AppTheme::txtPrimary(w); }, this);
    heading->setTextFormat(Qt::PlainText);
    column->addWidget(heading);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(AppTheme::space8);
    m_twitter = new PlatformChip(QStringLiteral("Twitter / X"), QStringLiteral("assets/icons/x.svg"), this);
    m_twitter->setObjectName(QStringLiteral("platformTwitter"));
    m_linkedin = new PlatformChip(QStringLiteral("LinkedIn"), kLinkedinIcon, this);
    m_linkedin->setObjectName(QStringLiteral("platformLinkedin"));
    // Each lambda copies its platform id, so it outlives the loop, and m_provider is tested at the
    // click because the provider may be gone by then.
    for (auto [chip, platform] : {std::pair{m_twitter, kTwitter}, std::pair{m_linkedin, kLinkedin}}) {
        connect(chip, &QAbstractButton::clicked, this, [this, platform] {
            if (m_provider)
                m_provider->togglePlatform(platform);
        });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_usernameBox = new QWidget(this);
    auto *boxColumn = new QVBoxLayout(m_usernameBox);
    boxColumn->setContentsMargins(0, AppTheme::space4, 0, 0);
    boxColumn->setSpacing(AppTheme::space8);
    auto *field = new UsernameBox(m_usernameBox);
    auto *fieldRow = new QHBoxLayout(field);
    // The left margin clears the icon that UsernameBox paints at space12 with a width of
    // fieldIcon, plus a gap of space8. Change both places together, or the text runs into the
    // mark.
    fieldRow->setContentsMargins(AppTheme::space12 + Style::fieldIcon + AppTheme::space8, 0, AppTheme::space12, 0);
    m_username = new QLineEdit(field);
    m_username->setObjectName(QStringLiteral("linkedinUsername"));
    m_username->setFrame(false);
    m_username->setFont(Style::body().font());
    m_username->setPlaceholderText(QStringLiteral("LinkedIn username (e.g. johndoe)"));
    m_username->setAccessibleName(QStringLiteral("LinkedIn username"));
    m_username->setAccessibleDescription(QStringLiteral("LinkedIn username (e.g. johndoe)"));
    // The palette holds fixed colours, so they're set again at every theme change. The transparent
    // base lets the card colour and outline painted by UsernameBox show behind the text.
    const auto colours = [this] {
        QPalette palette = m_username->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, AppTheme::txtPrimary(this));
        palette.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(this));
        m_username->setPalette(palette);
    };
    colours();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, m_username, colours);
    // Filled in before textChanged is connected, so restoring the stored name isn't reported back
    // to the provider as an edit.
    if (m_provider && m_provider->linkedinUsername())
        m_username->setText(*m_provider->linkedinUsername());
    connect(m_username, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_provider)
            m_provider->setLinkedinUsername(text);
    });
    fieldRow->addWidget(m_username);
    boxColumn->addWidget(field);
    auto *note = new ElegantSurfaceLabel(
        QStringLiteral("Enter your LinkedIn username so we can analyze your profile"), Style::small(),
        [](const QWidget *w) { return AppTheme::txtTertiary(w); }, m_usernameBox);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    boxColumn->addWidget(note);
    column->addWidget(m_usernameBox);

    if (m_provider)
        connect(m_provider, &OnboardingProvider::changed, this, [this] { sync(); });
    // Sets the first state without waiting for a notification. It has to come after the chips and
    // m_usernameBox are created, since sync() uses them unchecked.
    sync();
}

QAbstractButton *OnboardingPlatformSelection::chip(const QString &platform) const
{
    if (platform == kTwitter)
        return m_twitter;
    if (platform == kLinkedin)
        return m_linkedin;
    return nullptr;
}

void OnboardingPlatformSelection::sync()
{
    // Without a provider Twitter is shown as chosen and the user name box stays hidden.
    const QStringList chosen = m_provider ? m_provider->onboardingPlatforms() : QStringList{kTwitter};
    for (QAbstractButton *chip : {m_twitter, m_linkedin}) {
        const bool on = chosen.contains(chip == m_twitter ? kTwitter : kLinkedin);
        // Chips whose state is unchanged are skipped, so a notification about something else
        // causes no new layout.
        if (chip->isChecked() != on) {
            chip->setChecked(on);
            chip->updateGeometry();
        }
    }
    // Hiding the box doesn't clear it: LinkedIn switched off and on again brings back the text
    // typed before.
    m_usernameBox->setVisible(chosen.contains(kLinkedin));
}

} // namespace solmek
