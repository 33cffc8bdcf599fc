/*
 * Shows one shed on a scaffold page: a camera tile, three key figures, the current activity,
 * observations, alerts and suggested actions. The data is a fixed table in memory, looked up by
 * shed id, with a stand-by record for ids it does not hold. Everything is built once in the
 * constructor from the page's own copy of that record, and nothing here refreshes it later.
 * Severity travels as a tone name, which is chosen by thresholds or stored in the record, and
 * becomes a colour in toneColor.
 */
#include "features/home/farm_shed_detail_page.h"

#include "config/env_config.h"
#include "features/home/floor_columns_body.h"
#include "features/home/floor_pages_style.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/live_camera_tile.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace fs = floor_style;
namespace ss = floor_style::shed;

namespace {

// The label widget asks for its colour through a function that receives the widget. These two
// ignore it, because the card surface is light in both themes and the text on it must not follow
// the theme.
QColor cardText(const QWidget *) { return ss::cardText(); }
QColor cardSecondaryText(const QWidget *) { return ss::cardSecondaryText(); }

// The page's card: the same light surface in both themes, a 1 px border.
class ShedCard : public QWidget {
public:
    // Adding the child to the layout makes the card its parent, so the card deletes it. Without a
    // border colour the faint one is used.
    explicit ShedCard(QWidget *child, std::optional<QColor> border = std::nullopt, QWidget *parent = nullptr)
        : QWidget(parent), m_border(border)
    {
        auto *layout = new QVBoxLayout(this);
        const int pad = fs::cardPadding;
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A stroke is centred on its path, so half of it would fall outside the widget and be cut
        // off. Moving the path in by half the border width, 0.5 for a 1 px border, keeps the whole
        // line visible.
        const qreal half = ss::borderWidth / 2;
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), ss::cardRadius, ss::cardRadius);
        p.fillPath(path, ss::cardSurface());
        p.setPen(QPen(m_border.value_or(ss::faintBorder()), ss::borderWidth));
        p.drawPath(path);
    }

private:
    std::optional<QColor> m_border;
};

// Returns a widget without a parent; the caller must put it in a layout, which then takes
// ownership.
QWidget *column(int spacing = 0)
{
    auto *w = new QWidget;
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return w;
}

// The cast is unchecked, so pass only widgets made by column(), whose layout is known to be a
// QVBoxLayout.
QVBoxLayout *vbox(QWidget *w) { return static_cast<QVBoxLayout *>(w->layout()); }

ElegantSurfaceLabel *cardBody(const QString &text)
{
    auto *label = new ElegantSurfaceLabel(text, ss::body(), &cardText);
    // Wrapping lets a long sentence grow downwards in a narrow column instead of widening the
    // card.
    label->setWordWrap(true);
    return label;
}

class BulletLine : public QWidget {
public:
    explicit BulletLine(const QString &text, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *h = new QHBoxLayout(this);
        // The left margin holds the painted dot and the gap after it. A larger dot therefore
        // pushes the text along by itself.
        h->setContentsMargins(ss::dot + fs::itemGap, 0, 0, 0);
        h->addWidget(cardBody(text));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ss::cardText());
        // Measured from the top, not from the middle, so the dot stays beside the first line when
        // the text wraps.
        const int top = fs::itemGap - 1;
        p.drawEllipse(QRectF(0, top, ss::dot, ss::dot));
    }
};

class ToneChip : public QWidget {
public:
    ToneChip(const QString &text, QColor color, QWidget *parent = nullptr) : QWidget(parent), m_color(color)
    {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(ss::chipPadding);
        auto *label = new ElegantSurfaceLabel(text, ss::chip(), [](const QWidget *) { return AppTheme::onAccent(); });
        h->addWidget(label);
        // Fixed in both directions keeps the chip as large as its text and padding, even next to a
        // tall wrapped paragraph.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), ss::chipRadius, ss::chipRadius);
        p.fillPath(path, m_color);
    }

private:
    QColor m_color;
};

ShedConfig shed(const char *title, const char *site, const char *batch, const char *video, int people,
                const char *activity, std::optional<int> mortality, QStringList alerts, const char *status,
                QStringList observations, QList<AdvisoryAction> advisories)
{
    ShedConfig c;
    c.title = QString::fromUtf8(title);
    c.siteName = QString::fromUtf8(site);
    c.batchLabel = QString::fromUtf8(batch);
    c.cameraVideoId = QString::fromUtf8(video);
    c.peopleInShed = people;
    c.activity = QString::fromUtf8(activity);
    c.mortality24h = mortality;
    // Must be read before the list is moved from on the next line. Deriving the count here keeps
    // it equal to the number of alert texts.
    c.activeAlertCount = int(alerts.size());
    c.alerts = std::move(alerts);
    c.status = QString::fromUtf8(status);
    c.observations = std::move(observations);
    c.advisories = std::move(advisories);
    return c;
}

// The first text is the chip's caption, the second the advice itself, and the tone is a name that
// toneColor turns into a colour.
AdvisoryAction advice(const char *when, const char *text, const char *tone)
{
    return {QString::fromUtf8(when), QString::fromUtf8(text), QString::fromUtf8(tone)};
}

// Created on the first call and read-only afterwards, so lookups share one table. A mortality of
// std::nullopt means there is no figure, which is shown differently from a count of 0. When adding
// a shed, give it a key of its own, as a repeated key would leave just one of the entries.
const QHash<QString, ShedConfig> &sheds()
{
    static const QHash<QString, ShedConfig> table{
        {QStringLiteral("site-1-shed-a"),
         shed("Shed A — Site 1", "Site 1", "Shed A · Batch 24, day 18", "demo1", 2,
              "Two workers are topping up the feed lines along the east wall.", 1, {}, "success",
              {QStringLiteral("Birds are spread evenly across the floor."),
               QStringLiteral("Feed lines are full and drinkers are running."),
               QStringLiteral("Litter looks dry near the doors.")},
              {advice("Today", "Keep the current ventilation setting through the afternoon.", "success"),
               advice("This week", "Weigh a sample of 50 birds before Friday.", "info")})},
        {QStringLiteral("site-1-shed-b"),
         shed("Shed B — Site 1", "Site 1", "Shed B · Batch 24, day 18", "demo1", 0,
              "Nobody is in the shed; the birds are resting.", 3, {QStringLiteral("Drinker line 3 pressure is low.")},
              "warning",
              {QStringLiteral("Birds crowd around drinker line 2."), QStringLiteral("Line 3 looks dry at its far end."),
               QStringLiteral("Three birds were found dead since yesterday.")},
              {advice("Today", "Send someone to check the pressure valve of drinker line 3.", "warning"),
               advice("Today", "Record the three losses and watch for more tonight.", "info"),
               advice("This week", "Flush every drinker line after the valve is fixed.", "neutral")})},
        {QStringLiteral("site-1-shed-c"),
         shed("Shed C — Site 1", "Site 1", "Shed C · Batch 25, day 6", "demo1", 1,
              "One worker is checking the brooders.", std::nullopt, {}, "info",
              {QStringLiteral("Chicks gather under the brooders as expected for their age."),
               QStringLiteral("Temperature holds steady at the set point.")},
              {advice("This week", "Raise the brooders a notch as the chicks grow.", "info")})},
        {QStringLiteral("site-2-shed-d"),
         shed("Shed D — Site 2", "Site 2", "Shed D · Batch 11, day 32", "demo2", 0,
              "Nobody is in the shed; the fans are on full.", 6,
              {QStringLiteral("Temperature above 30 °C for two hours."), QStringLiteral("Fan 4 is not turning."),
               QStringLiteral("Six losses in the last 24 hours.")},
              "critical",
              {QStringLiteral("Birds pant and spread their wings near the west wall."),
               QStringLiteral("Fan 4 stands still while the others run."),
               QStringLiteral("Losses are higher than in any shed this week.")},
              {advice("Now", "Send someone to restart fan 4 and open the side vents.", "critical"),
               advice("Today", "Call the vet if the losses continue past this evening.", "warning"),
               advice("This week", "Have the fans of site 2 serviced before the next heat.", "info")})},
        {QStringLiteral("site-2-shed-e"),
         shed("Shed E — Site 2", "Site 2", "Shed E · Batch 11, day 32", "demo2", 3,
              "Three workers are loading birds for the morning collection.", 0, {}, "success",
              {QStringLiteral("Loading goes steadily from the north door."),
               QStringLiteral("No birds are left in the back pens.")},
              {advice("Today", "Clean and dry the shed once the last crate leaves.", "success"),
               advice("This week", "Book the litter delivery for the next batch.", "neutral")})},
    };
    return table;
}

// An empty shed is worth a warning only while it has alerts. Shed B has nobody inside and one
// alert, so it gives "warning"; Shed A has two people and gives "neutral".
QString peopleTone(const ShedConfig &c)
{
    return c.peopleInShed == 0 && c.activeAlertCount > 0 ? QStringLiteral("warning") : QStringLiteral("neutral");
}

// The higher limit is tested first, since a value of 6 would also pass the test for 3. Three
// losses give "warning" and six give "critical". A missing figure counts as 0 and gives "success".
QString mortalityTone(std::optional<int> mortality)
{
    const int value = mortality.value_or(0);
    if (value >= 5)
        return QStringLiteral("critical");
    if (value >= 3)
        return QStringLiteral("warning");
    return QStringLiteral("success");
}

// Limits differ from those for mortality: a single alert is already a warning, and three are
// critical.
QString alertsTone(int alerts)
{
    if (alerts >= 3)
        return QStringLiteral("critical");
    if (alerts >= 1)
        return QStringLiteral("warning");
    return QStringLiteral("success");
}

// The shed's feed is shown once: no reload or expand; a failed feed stays failed while the page
// is open.
LiveCameraTile::Options cameraOptions()
{
    LiveCameraTile::Options options;
    options.reloads = false;
    options.expands = false;
    options.guardsOpenAndCopy = true;
    options.failureText = ss::cameraFailed();
    options.buttonTapRadius = std::nullopt;
    options.barSpacing = -1;
    return options;
}

} // namespace

// Returns a copy, so the page can keep it without holding on to the table.
ShedConfig ShedConfig::forId(const QString &shedId)
{
    const auto it = sheds().constFind(shedId);
    if (it != sheds().constEnd())
        return *it;
    // An unknown id still yields a complete record, so the page can be built without a special
    // case. It has no alerts, which drops that section, and no advisories, which leaves the last
    // heading without cards.
    return shed("Unknown shed", "—", "—", "demo1", 0, "No data for this shed.", std::nullopt, {}, "neutral",
                {QStringLiteral("No data available for this shed.")}, {});
}

// Names are compared exactly, including case. A name that matches none of the three tests gets the
// warning colour, so the function returns a colour for any input.
QColor FarmShedDetailPage::toneColor(const QString &tone)
{
    if (tone == QLatin1String("critical"))
        return ss::critical();
    if (tone == QLatin1String("success"))
        return ss::success();
    if (tone == QLatin1String("info"))
        return ss::info();
    return ss::warning();
}

// The order is people, mortality, alerts. buildLeft picks the tones by index, so both places must
// change together. Shed D, with no people, six losses and three alerts, gives warning, critical,
// critical.
QStringList FarmShedDetailPage::statTones(const ShedConfig &config)
{
    return {peopleTone(config), mortalityTone(config.mortality24h), alertsTone(config.activeAlertCount)};
}

ShedStatTile::ShedStatTile(const QString &label, const QString &value, const QString &tone, QWidget *parent)
    : QWidget(parent), m_label(label), m_value(value), m_tone(tone)
{
    auto *inner = column();
    // The colour is worked out now and captured by value, so the label does not refer back to the
    // tile. valueColor() reads m_tone, which the initialiser list has already set.
    auto *valueLabel =
        new ElegantSurfaceLabel(value, ss::statValue(), [color = valueColor()](const QWidget *) { return color; });
    vbox(inner)->addWidget(valueLabel);
    vbox(inner)->addWidget(new ElegantSurfaceLabel(label, ss::statLabel(), &cardSecondaryText));
    auto *card = new ShedCard(inner);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // Joins both labels into one phrase for screen readers, such as "Active alerts: 1".
    setAccessibleName(label + QStringLiteral(": ") + value);
}

QColor ShedStatTile::valueColor() const { return FarmShedDetailPage::toneColor(m_tone); }

// Draws nothing, as the card inside covers the tile and paints the surface and border.
void ShedStatTile::paintEvent(QPaintEvent *) {}

// The record is looked up twice because the base class is constructed before m_config exists and
// needs the title at that point.
FarmShedDetailPage::FarmShedDetailPage(const QString &shedId, QWidget *parent)
    : AppScaffold(floorPageInputs(ShedConfig::forId(shedId).title), parent),
      m_shedId(shedId),
      m_config(ShedConfig::forId(shedId))
{
    // Without a demo host the address is empty, but the camera tile is still created, so the page
    // keeps its layout.
    const std::optional<DemoFloorHost> host = EnvConfig::demoFloorHost();
    m_cameraUrl = host ? host->cameraUrl(m_config.cameraVideoId) : QString();
    // The tile's caption joins the site and batch, as in "Site 1 · Shed A · Batch 24, day 18", and
    // its colour comes from the shed's overall status.
    m_camera = new LiveCameraTile(m_cameraUrl, m_config.siteName + QStringLiteral(" · ") + m_config.batchLabel,
                                  toneColor(m_config.status), cameraOptions());
    // Both builders read m_config, so they can run only after the initialiser list has filled it.
    QWidget *left = buildLeft();
    m_columns = new FloorColumnsBody(m_camera, left, buildRight(), fs::blockGap);
    inputs().body->layout()->addWidget(m_columns);
}

FarmShedDetailPage::~FarmShedDetailPage() = default;

QWidget *FarmShedDetailPage::buildLeft()
{
    auto *left = column(fs::blockGap);
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(fs::itemGap);
    // Tests whether a figure is present, not whether it is above zero: Shed E shows "0", while
    // Shed C, which has no figure, shows a dash.
    const QString mortality = m_config.mortality24h ? QString::number(*m_config.mortality24h) : QStringLiteral("—");
    const QStringList tones = statTones(m_config);
    m_stats = {
        new ShedStatTile(QStringLiteral("People in shed"), QString::number(m_config.peopleInShed), tones.at(0)),
        new ShedStatTile(QStringLiteral("Mortality / 24h"), mortality, tones.at(1)),
        new ShedStatTile(QStringLiteral("Active alerts"), QString::number(m_config.activeAlertCount), tones.at(2))};
    // Equal stretch shares the row's spare width evenly among the tiles, however long their labels
    // are.
    for (ShedStatTile *tile : std::as_const(m_stats))
        h->addWidget(tile, 1);
    vbox(left)->addWidget(row);

    auto *activity = column(fs::itemGap / 2);
    vbox(activity)->addWidget(new ElegantSurfaceLabel(QStringLiteral("Activity"), ss::caption(), &cardSecondaryText));
    vbox(activity)->addWidget(cardBody(m_config.activity));
    vbox(left)->addWidget(new ShedCard(activity));
    return left;
}

QWidget *FarmShedDetailPage::buildRight()
{
    auto *right = column();
    QVBoxLayout *r = vbox(right);
    r->addWidget(new ElegantSectionLabel(QStringLiteral("What I am seeing")));
    r->addSpacing(fs::labelGap);
    auto *bullets = column(fs::itemGap);
    // std::as_const keeps the loop from detaching, and so copying, Qt's implicitly shared list.
    // The loops further down do the same.
    for (const QString &line : std::as_const(m_config.observations))
        vbox(bullets)->addWidget(new BulletLine(line));
    r->addWidget(new ShedCard(bullets));

    // The section brings its own gap above the heading, so a shed without alerts leaves neither an
    // empty heading nor extra space.
    if (!m_config.alerts.isEmpty()) {
        m_alertsSection = column();
        QVBoxLayout *a = vbox(m_alertsSection);
        a->addSpacing(fs::sectionGap);
        a->addWidget(new ElegantSectionLabel(QStringLiteral("Active alerts")));
        a->addSpacing(fs::labelGap);
        for (const QString &text : std::as_const(m_config.alerts)) {
            auto *line = new QWidget;
            auto *h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(fs::itemGap);
            // Top alignment keeps the icon at the first line when the alert text wraps.
            h->addWidget(new PaintedGlyph(Glyph::triangleAlert, ss::alertIcon, ss::critical()), 0, Qt::AlignTop);
            h->addWidget(cardBody(text), 1);
            // The border is the critical colour at reduced opacity, which ties it to the icon
            // without competing with it.
            a->addWidget(new ShedCard(line, withAlpha(ss::critical(), ss::alertBorderOpacity)));
            a->addSpacing(fs::itemGap);
        }
        r->addWidget(m_alertsSection);
    }

    // After an alerts section this gap adds to the item gap that follows the last alert card.
    r->addSpacing(fs::sectionGap);
    r->addWidget(new ElegantSectionLabel(QStringLiteral("What I would do next")));
    r->addSpacing(fs::labelGap);
    for (const AdvisoryAction &action : std::as_const(m_config.advisories)) {
        // One tone colours both the chip and the card's border, so the two cannot drift apart.
        const QColor color = toneColor(action.tone);
        auto *line = new QWidget;
        auto *h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(fs::itemGap);
        // The text beside the chip takes the remaining width through its stretch of 1, and the
        // chip stays level with the first line.
        h->addWidget(new ToneChip(action.when, color), 0, Qt::AlignTop);
        h->addWidget(cardBody(action.text), 1);
        r->addWidget(new ShedCard(line, withAlpha(color, ss::advisoryBorderOpacity)));
        r->addSpacing(fs::itemGap);
        // Counts the cards as they are added: three for Shed B, none for an unknown shed. It adds
        // to the member without resetting it, so the number holds as long as this method runs once
        // per page, as it does from the constructor.
        ++m_advisoryCount;
    }
    return right;
}

} // namespace solmek
