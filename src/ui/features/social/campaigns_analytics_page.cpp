/*
 * Shows a static page that holds an icon, a heading and a note in one centred column. makeBody
 * builds the column, and the constructor passes it to the scaffold together with the title and the
 * intro card. No state is kept and no signal is connected here.
 */
#include "features/social/campaigns_analytics_page.h"

#include "features/social/analytics_style.h"
#include "kit/elided_text.h"
#include "kit/page_intro_card.h"
#include "kit/painted_glyph.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The circle in the secondary background holding the placeholder's icon.
class PlaceholderBadge : public QWidget {
public:
    // Width and height must stay equal, because the ellipse is drawn into the full rectangle and
    // is a circle only in a square.
    PlaceholderBadge() { setFixedSize(AnalyticsStyle::placeholderCircle, AnalyticsStyle::placeholderCircle); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::bgSecondary(this));
        p.drawEllipse(QRectF(rect()));
        LucideIcon::paint(p, QRectF(rect()), Glyph::megaphone, AnalyticsStyle::placeholderGlyph,
                          AppTheme::txtSecondary(this));
    }
};

// The body is returned without a parent and goes to the scaffold through its inputs. The widgets
// inside need no parent either, since the layouts they are added to give them one.
QWidget *makeBody()
{
    const AnalyticsStyle style = AnalyticsStyle::get();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("campaignsAnalyticsBody"));
    auto *outer = new QVBoxLayout(body);
    const int pad = AnalyticsStyle::placeholderPadding;
    outer->setContentsMargins(pad, pad, pad, pad);
    auto *inner = new QWidget;
    // Caps the line length of the note on wide windows; below 520 the column simply takes the
    // width there is.
    inner->setMaximumWidth(AnalyticsStyle::placeholderMaxWidth);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PlaceholderBadge, 0, Qt::AlignHCenter);
    column->addSpacing(AnalyticsStyle::placeholderTitleGap);
    const QString title = QStringLiteral("Campaign reporting is on the way");
    auto *heading = new ElidedText(title, style.placeholderTitle, &AppTheme::txtPrimary);
    heading->setObjectName(QStringLiteral("campaignsAnalyticsTitle"));
    heading->setAlignment(Qt::AlignHCenter);
    heading->setAccessibleName(title);
    column->addWidget(heading);
    column->addSpacing(AnalyticsStyle::placeholderTextGap);
    const QString text = QStringLiteral(
        "Performance for your email, WhatsApp, SMS, and in-app broadcasts will surface here. The backend is "
        "mid-overhaul; this page activates as soon as the per-channel reporting pipeline lands.");
    auto *note = new ElidedText(text, style.placeholderText, &AppTheme::txtSecondary);
    note->setAlignment(Qt::AlignHCenter);
    note->setAccessibleName(text);
    column->addWidget(note);
    // Centred by stretches, not by alignment: an aligned item is measured at the full width,
    // and the wrapped note would then be given too little height at its own.
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    // The large stretch lets the column win the width until its cap is reached. In 400 it gets 400
    // * 1000 / 1002, about 399; in 1000 it stops at 520 and the two side stretches share the other
    // 480, 240 each. With equal stretches a narrow window would give it only a third.
    centred->addWidget(inner, 1000);
    centred->addStretch(1);
    outer->addLayout(centred);
    // Takes the spare height below, so the column stays at the top.
    outer->addStretch(1);
    return body;
}

} // namespace

// The lambda runs before the base class is constructed, so it must not touch this page; it only
// makes new widgets and returns them in the inputs.
CampaignsAnalyticsPage::CampaignsAnalyticsPage(QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Campaigns Analytics");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("analytics.campaigns"), QStringLiteral("Campaigns"),
                  QStringLiteral("Performance for the email / WhatsApp / SMS / in-app campaigns I've run."),
                  QStringLiteral("What are your"),
                  QStringLiteral("the Diwali outreach SMS hit 88% delivery, 14% click-through."));
              inputs.showBack = true;
              inputs.scrollable = true;
              return inputs;
          }(),
          parent)
{
    setObjectName(QStringLiteral("campaignsAnalyticsPage"));
}

} // namespace solmek
