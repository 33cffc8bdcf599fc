/*
 * Lets the user connect an outside account through the browser and then confirm it by hand. The
 * provider's name is looked up in a table; an unknown one gives a red notice and nothing else. For
 * a known one, launch() checks the address and opens it through the UI host, recording either an
 * error or that the browser was opened. sync() then redraws the texts, the error line and the
 * confirm row from that state. Nothing here learns whether the authorization went through: the
 * confirm button simply calls the host's callback.
 */
#include "features/onboarding/onboarding_oauth_connect_card.h"

#include "config/brand_config.h"
#include "features/onboarding/onboarding_busy_button.h"
#include "features/onboarding/onboarding_qa_style.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/substeps/substep_cards.h"
#include "kit/elegant_button_primary.h"
#include "platform/ui_host.h"
#include "services/records/auth_host_url.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingQAStyle;

// A rounded box: the hairline border, or the red tint of the unsupported notice.
class TileBox : public QWidget {
public:
    TileBox(bool warning, QWidget *parent) : QWidget(parent), m_warning(warning) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The warning box has a red border and a tinted fill, the ordinary one a border only, so
        // the card behind shows through.
        p.setPen(m_warning ? QPen(withAlpha(Style::errorRed(), 0.3)) : QPen(AppTheme::bdrLight(this)));
        if (m_warning)
            p.setBrush(Style::errorTint());
        else
            p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::boxRadius, Style::boxRadius);
    }

private:
    bool m_warning;
};

// The provider's square in its colour with its mark in white.
class ProviderSquare : public QWidget {
public:
    ProviderSquare(QColor colour, char32_t glyph, QWidget *parent) : QWidget(parent), m_colour(colour), m_glyph(glyph)
    {
        setFixedSize(Style::tileSize, Style::tileSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawRoundedRect(rect(), Style::tileRadius, Style::tileRadius);
        LucideIcon::paint(p, rect(), m_glyph, Style::tileIcon, Style::tileInk());
    }

private:
    QColor m_colour;
    char32_t m_glyph;
};

void colourRed(QLabel *label)
{
    // A label draws its text in the WindowText colour. The palette is copied and set back, so its
    // other colours stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Style::errorRed());
    label->setPalette(palette);
}

} // namespace

std::optional<QUrl> OnboardingOAuthConnectCard::connectUrlFor(const QString &provider)
{
    // A provider missing from the table gives no address, which launch() reports as an invalid
    // one.
    const std::optional<substeps::OauthProvider> row = substeps::OauthProvider::find(provider);
    if (!row)
        return std::nullopt;
    // Only the table's fixed path on the auth host: nothing the server sent enters the address.
    return QUrl(authHostUrl(row->connectPath), QUrl::StrictMode);
}

OnboardingOAuthConnectCard::OnboardingOAuthConnectCard(QString provider, std::function<void()> onConnected, bool busy,
                                                       QWidget *parent)
    : QWidget(parent), m_provider(std::move(provider)), m_onConnected(std::move(onConnected)), m_busy(busy)
{
    setObjectName(QStringLiteral("qaConnectTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    // Looks up the member, since the parameter has been moved from by now.
    const std::optional<substeps::OauthProvider> row = substeps::OauthProvider::find(m_provider);
    if (!row) {
        auto *box = new TileBox(true, this);
        box->setObjectName(QStringLiteral("qaConnectUnsupported"));
        auto *boxLayout = new QVBoxLayout(box);
        const int pad = Style::boxPadding;
        boxLayout->setContentsMargins(pad, pad, pad, pad);
        QLabel *line = research_ui::plain(QStringLiteral("Unsupported provider: ") + m_provider, Style::body(), box);
        colourRed(line);
        boxLayout->addWidget(line);
        column->addWidget(box);
        // Leaves before the buttons and lines are created and before m_name is set. sync() must
        // not run on such a card, as it uses those widgets.
        return;
    }
    // A set name also marks the card as complete, which setBusy() relies on.
    m_name = row->displayName;
    auto *box = new TileBox(false, this);
    box->setObjectName(QStringLiteral("qaConnectBox"));
    auto *boxRow = new QHBoxLayout(box);
    const int pad = Style::boxPadding;
    boxRow->setContentsMargins(pad, pad, pad, pad);
    boxRow->setSpacing(0);
    auto *square = new ProviderSquare(row->badge, row->glyph, box);
    square->setAccessibleName(*m_name);
    boxRow->addWidget(square, 0, Qt::AlignVCenter);
    boxRow->addSpacing(Style::tileGap);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    texts->addWidget(research_ui::plain(QStringLiteral("Connect with ") + *m_name, Style::label(), box));
    // Starts empty: sync() writes the text, which differs before and after the browser was opened.
    m_note = research_ui::plain(QString(), Style::small(), box);
    research_ui::setMuted(m_note, &AppTheme::txtTertiary);
    texts->addWidget(m_note);
    boxRow->addLayout(texts, 1);
    boxRow->addSpacing(Style::tileButtonGap);
    m_launch = new PrimaryButton(
        QStringLiteral("Connect"), [this] { launch(); }, box);
    m_launch->setObjectName(QStringLiteral("qaConnectLaunch"));
    boxRow->addWidget(m_launch, 0, Qt::AlignVCenter);
    column->addWidget(box);

    m_errorLine = research_ui::plain(QString(), Style::small(), this);
    m_errorLine->setObjectName(QStringLiteral("qaConnectError"));
    colourRed(m_errorLine);
    column->addWidget(m_errorLine);

    m_confirmRow = new QWidget(this);
    auto *confirmLayout = new QHBoxLayout(m_confirmRow);
    // The column's own space8 is taken off, so the gap above the button comes to tileButtonGap.
    confirmLayout->setContentsMargins(0, Style::tileButtonGap - AppTheme::space8, 0, 0);
    confirmLayout->addStretch(1);
    // The click checks the busy flag itself as well as relying on the disabled button, so a
    // confirmation under way is not sent twice.
    m_confirm = new OnboardingBusyButton(
        QStringLiteral("I've connected ") + *m_name,
        [this] {
            if (!m_busy && m_onConnected)
                m_onConnected();
        },
        Style::miniSpinner, Style::miniSpinnerAlpha, m_confirmRow);
    m_confirm->setObjectName(QStringLiteral("qaConnectConfirm"));
    confirmLayout->addWidget(m_confirm);
    column->addWidget(m_confirmRow);
    // Must come last, since it touches every widget made above. It also hides the error line and
    // the confirm row for a card that has not been launched.
    sync();
}

void OnboardingOAuthConnectCard::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    // An unsupported provider's card keeps the flag but has no widgets to update.
    if (m_name)
        sync();
}

void OnboardingOAuthConnectCard::launch()
{
    if (m_busy)
        return;
    // The address is worked out anew for each launch from the provider's name; none is stored.
    const std::optional<QUrl> url = connectUrlFor(m_provider);
    // Only a web address on a host reaches the browser.
    const QString scheme = url ? url->scheme().toLower() : QString();
    if (!url || !url->isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        url->host().isEmpty()) {
        m_error = QStringLiteral("Invalid auth URL");
        sync();
        return;
    }
    UiHost *host = UiHost::instance();
    bool opened = false;
    try {
        // Each step needs the one before: without a UI host, or when it says it cannot open the
        // address, no attempt is made.
        opened = host && host->canOpenExternalUrl(*url) && host->openExternalUrl(*url);
    } catch (...) {
        // An exception from the host counts as a refusal, so the user gets the same message and
        // can press the button again.
        opened = false;
    }
    // m_launched means that the browser was opened, not that access was granted. A later failed
    // attempt does not take it back, so the confirm row stays once it has appeared.
    if (!opened)
        m_error = QStringLiteral("Couldn't open your browser. Try again.");
    else
        m_launched = true;
    sync();
}

// Needs a supported provider, as the widgets exist only then. It sets everything from m_launched,
// m_error and m_busy, so it can be repeated after any change.
void OnboardingOAuthConnectCard::sync()
{
    const QString name = m_name.value_or(QString());
    m_note->setText(m_launched ? QStringLiteral("Authorize in your browser, then tap \"I've connected\" below.")
                               : QStringLiteral("Opens ") + name + QStringLiteral(" in your browser to authorize ") +
                                     BrandConfig::appName() + QLatin1Char('.'));
    // The accessible names follow the texts, so a screen reader does not announce the state before
    // the launch.
    m_note->setAccessibleName(m_note->text());
    m_launch->setText(m_launched ? QStringLiteral("Open again") : QStringLiteral("Connect"));
    m_launch->setAccessibleName(m_launch->text());
    m_launch->setEnabled(!m_busy);
    m_errorLine->setText(m_error.value_or(QString()));
    m_errorLine->setAccessibleName(m_errorLine->text());
    // Hidden rather than left blank, so that without an error the line takes no room in the
    // column.
    m_errorLine->setVisible(m_error.has_value());
    m_confirmRow->setVisible(m_launched);
    m_confirm->setBusy(m_busy);
    // While the host works, both buttons are off: neither a second launch nor a second
    // confirmation can start.
    m_confirm->setEnabled(!m_busy);
}

} // namespace solmek
