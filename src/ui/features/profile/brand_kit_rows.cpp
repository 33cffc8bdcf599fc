/*
 * Builds small rows for uploading assets, listing font files, confirming font rights and choosing
 * the default kit, and maps file names to MIME types. The rows take their state and callbacks in
 * the constructor and lay themselves out from it once, so a zone that was built idle does not turn
 * busy by itself. User actions go out through the callbacks; the rows store and upload nothing. An
 * upload runs from a tap through an asynchronous file dialog to the owner's callback, which gets
 * path, name and MIME type. The two toggle rows set their initial value before connecting signals,
 * so building them reports no change.
 */
#include "features/profile/brand_kit_rows.h"

#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/shown_loop.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("UploadZone");
constexpr int kZoneIcon = 14;
constexpr int kClearIcon = 14;
// Milliseconds for one pass of the stripe across the bar.
constexpr int kBarMs = 1400;
constexpr int kFontSpinner = 18;

// Lower-cases what follows the last dot: "Logo.PNG" gives "png" and "a.tar.gz" gives "gz". A name
// without a dot comes back whole, so a file called just "png" counts as a PNG, and a trailing dot
// gives an empty string.
QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
}

ElegantSurfaceLabel *label(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                           QWidget *parent)
{
    auto *l = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    l->setWordWrap(true);
    return l;
}

// Ignores the widget; the parameter is there so that the function fits
// ElegantSurfaceLabel::ColorFn.
QColor uploadedGreen(const QWidget *) { return AppTheme::toneSuccess(); }

} // namespace

// Goes by the name alone and never opens the file. An extension missing from the table becomes
// application/octet-stream, so the result is never empty.
QString kitAssetMime(const QString &fileName)
{
    static const QHash<QString, QString> table{
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("pptx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation")},
        {QStringLiteral("svg"), QStringLiteral("image/svg+xml")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
    };
    return table.value(extensionOf(fileName), QStringLiteral("application/octet-stream"));
}

// For otf, woff and woff2 the extension is also the subtype, so "a.woff2" gives "font/woff2".
// Everything else, including ttf and unknown extensions, is reported as font/ttf.
QString kitFontMime(const QString &fileName)
{
    const QString ext = extensionOf(fileName);
    if (ext == QLatin1String("otf") || ext == QLatin1String("woff") || ext == QLatin1String("woff2"))
        return QStringLiteral("font/") + ext;
    return QStringLiteral("font/ttf");
}

// ---- ThinProgressBar ----

ThinProgressBar::ThinProgressBar(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Uploading"));
    m_anim = new QVariantAnimation(this);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setDuration(kBarMs);
    // A count of -1 repeats until the animation is stopped. The constructor does not start it but
    // hands it to the ShownLoop below.
    m_anim->setLoopCount(-1);
    connect(m_anim, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    new ShownLoop(this, m_anim);
}

void ThinProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), withAlpha(AppTheme::accent(), 0.2));
    const qreal t = m_anim->currentValue().toReal();
    const qreal stripe = width() * 0.35;
    // The stripe starts fully left of the bar and ends fully right of it, so the jump back at each
    // loop is not seen. With a width of 200 the stripe is 70 wide and x runs from -70 to 200.
    const qreal x = -stripe + t * (width() + stripe);
    p.fillRect(QRectF(x, 0, stripe, height()), AppTheme::accent());
}

// ---- UploadZone ----

UploadZone::UploadZone(Config config, QWidget *parent) : ElegantCard(parent), m_config(std::move(config))
{
    // The parameter was moved into m_config, so everything from here on must read m_config and not
    // config.
    setObjectName(QStringLiteral("uploadZone"));
    setPadding(QMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space6);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    top->addWidget(new PaintedGlyph(m_config.icon, kZoneIcon, &AppTheme::txtSecondary, this));
    top->addWidget(label(m_config.label, AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, this), 1);
    // The clear button needs a stored file, an enabled zone and a callback. A locked zone still
    // shows "Uploaded" but offers no way to remove the file.
    if (m_config.fileId && m_config.enabled && m_config.onClear) {
        m_clear = new GlyphButton(Glyph::x, QStringLiteral("Clear ") + m_config.label, this);
        m_clear->setObjectName(QStringLiteral("uploadZoneClear"));
        m_clear->setGlyphSize(kClearIcon);
        connect(m_clear, &QAbstractButton::clicked, this, [action = m_config.onClear] { action(); });
        top->addWidget(m_clear);
    }
    // Until now top had no parent. Adding it to column hands over its ownership and moves its
    // widgets, created under the zone, into content.
    column->addLayout(top);
    // Busy is tested before fileId, so a zone with a stored file shows the bar while an upload
    // runs.
    if (m_config.busy) {
        // The bar takes the line the state text would, so the zone keeps its height.
        auto *line = new QWidget(content);
        line->setFixedHeight(QFontMetrics(AppTheme::labelSmall().font()).height());
        auto *holder = new QVBoxLayout(line);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(new ThinProgressBar(line), 0, Qt::AlignVCenter);
        column->addWidget(line);
    } else if (m_config.fileId) {
        column->addWidget(label(stateText(), AppTheme::labelSmallStrong(), &uploadedGreen, this));
    } else {
        column->addWidget(label(stateText(), AppTheme::labelSmall(), &AppTheme::txtSecondary, this));
    }
    setChild(content);
    // stateText() is empty while busy because the bar replaces the text, so the accessible name
    // needs its own word here.
    const QString state = m_config.busy ? QStringLiteral("Uploading") : stateText();
    setAccessibleName(m_config.label + QStringLiteral(", ") + state);
    // Decided once, at construction: a busy, disabled or filled zone gets no tap handler at all. A
    // stored file therefore has to be cleared before another can be picked.
    if (isTappable()) {
        QPointer<UploadZone> self(this);
        setOnTap([self] {
            if (self)
                runDetached(self->pick(), self.data(), kTag);
        });
    }
}

QString UploadZone::stateText() const
{
    if (m_config.busy)
        return {};
    if (m_config.fileId)
        return QStringLiteral("Uploaded");
    if (m_config.enabled)
        return QStringLiteral("Tap to upload  |  ") + m_config.hint;
    return m_config.hint;
}

bool UploadZone::isTappable() const { return m_config.enabled && !m_config.busy && !m_config.fileId; }

// Runs as a coroutine that is suspended while the dialog is open. After the co_await it must use
// locals only, since this may be gone by then.
QCoro::Task<void> UploadZone::pick()
{
    // The owner's action outlives this zone, which a rebuild may replace while the dialog is open.
    const auto action = m_config.onUpload;
    std::optional<PickedFile> file;
    try {
        auto picking = FilePicker::instance().pickFile(this, m_config.extensions);
        file = co_await std::move(picking);
    } catch (const std::exception &) {
        // A dialog that failed picked nothing.
    }
    // A cancelled dialog, a failed one, an empty path and a missing callback all end here without
    // a message.
    if (!file || file->path.isEmpty() || !action)
        co_return;
    action(file->path, file->name, kitAssetMime(file->name));
}

// ---- FontFileRow ----

FontFileRow::FontFileRow(int position, bool editable, std::function<void()> onRemove, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fontFileRow"));
    const QString text = QStringLiteral("Font ") + QString::number(position + 1) + QStringLiteral("  (uploaded)");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
    row->setSpacing(AppTheme::space8);
    row->addWidget(new PaintedGlyph(Glyph::type, kZoneIcon, &AppTheme::txtSecondary, this));
    row->addWidget(label(text, AppTheme::labelMedium(), &AppTheme::txtPrimary, this), 1);
    if (editable && onRemove) {
        m_remove = new GlyphButton(Glyph::x, QStringLiteral("Remove font ") + QString::number(position + 1), this);
        m_remove->setObjectName(QStringLiteral("fontFileRemove"));
        m_remove->setGlyphSize(kClearIcon);
        connect(m_remove, &QAbstractButton::clicked, this, [onRemove] { onRemove(); });
        row->addWidget(m_remove);
    }
    setAccessibleName(text);
}

// ---- FontAttestationRow ----

const QString FontAttestationRow::statement =
    QStringLiteral("I have the right to use these fonts in commercial documents.");

FontAttestationRow::FontAttestationRow(bool attested, bool editable, bool busy, std::function<void(bool)> onChanged,
                                       std::function<void()> onPick, QWidget *parent)
    : QWidget(parent), m_editable(editable), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("fontAttestationRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    m_box = new QCheckBox(statement, this);
    m_box->setObjectName(QStringLiteral("fontAttestationBox"));
    m_box->setChecked(attested);
    m_box->setEnabled(editable);
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Highlight, AppTheme::accent());
    m_box->setPalette(palette);
    // Connected after setChecked, so the initial value is not reported as a user's change.
    connect(m_box, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_editable && m_onChanged)
            m_onChanged(checked);
    });
    column->addWidget(m_box);
    auto *line = new QHBoxLayout;
    line->setSpacing(AppTheme::space8);
    // While fonts upload, the spinner takes the button's place, so no second pick can start from
    // this row.
    if (busy) {
        auto *spinner = new CircularLoader(this);
        spinner->setFixedSize(kFontSpinner, kFontSpinner);
        spinner->setAccessibleName(QStringLiteral("Uploading fonts"));
        line->addWidget(spinner);
    } else {
        m_add = new TextActionButton(QStringLiteral("Add font files"), onPick, this);
        m_add->setObjectName(QStringLiteral("addFontFiles"));
        m_add->setGlyph(Glyph::upload);
        // Only the colour depends on attested and editable; onPick is passed to the button in
        // either case.
        if (attested && editable)
            m_add->setContentTone(AppTheme::accent());
        else
            followTheme(m_add, [add = m_add] { add->setContentColor(AppTheme::txtTertiary(add)); });
        line->addWidget(m_add);
        if (editable && !attested) {
            auto *hint = label(QStringLiteral("Check the box above first"), AppTheme::labelSmall(),
                               &AppTheme::txtTertiary, this);
            hint->setObjectName(QStringLiteral("attestFirstHint"));
            line->addWidget(hint);
        }
    }
    line->addStretch(1);
    column->addLayout(line);
}

// A button keeps its own left clicks, so a click on the box does not flip it twice. toggle() emits
// toggled, so a tap beside it reaches m_onChanged by the same route. The rect() test drops a press
// that was dragged off the row before release.
void FontAttestationRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap beside the box flips it too.
    if (m_editable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_box->toggle();
    QWidget::mouseReleaseEvent(event);
}

// ---- KitSwitch, DefaultToggle ----

KitSwitch::KitSwitch(const QString &accessibleName, QWidget *parent) : KitButton(parent)
{
    // setChecked() and toggle() do nothing on a button that is not checkable, and DefaultToggle
    // relies on both.
    setCheckable(true);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
}

void KitSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    const qreal r = track.height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? withAlpha(AppTheme::accent(), 0.45) : withAlpha(AppTheme::txtTertiary(this), 0.45));
    p.drawRoundedRect(track, r, r);
    const qreal knob = track.height() + AppTheme::space4;
    // The knob overhangs the track by 2 at either end, which brings it to the widget's edge. In a
    // switch 40 wide the track spans 2 to 38; the knob starts at 0 when off and ends at 40 when
    // on.
    const qreal x = isChecked() ? track.right() - knob + 2 : track.left() - 2;
    p.setBrush(isChecked() ? AppTheme::accent() : AppTheme::bgCard(this));
    // When off, the knob has the card's own colour, so it needs an outline to stand out.
    p.setPen(isChecked() ? Qt::NoPen : QPen(AppTheme::bdrMedium(this), 1));
    p.drawEllipse(QRectF(x, track.center().y() - knob / 2.0, knob, knob));
    if (hasFocus())
        AppTheme::paintFocusRing(p, track, r, this);
}

DefaultToggle::DefaultToggle(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("defaultToggle"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
    row->setSpacing(AppTheme::space12);
    m_switch = new KitSwitch(QStringLiteral("Default kit"), this);
    m_switch->setObjectName(QStringLiteral("defaultKitSwitch"));
    // Must come before the connect below, or building the row with value true would call
    // m_onChanged.
    m_switch->setChecked(value);
    m_switch->setAccessibleDescription(QStringLiteral("Ivra uses this kit unless you pick another."));
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        if (m_onChanged)
            m_onChanged(on);
    });
    row->addWidget(m_switch, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    texts->addWidget(label(QStringLiteral("Default kit"), AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, this));
    texts->addWidget(label(QStringLiteral("Ivra uses this kit unless you pick another."), AppTheme::labelSmall(),
                           &AppTheme::txtSecondary, this));
    row->addLayout(texts, 1);
}

// Makes the whole row a target for the switch. The change is reported through the switch's toggled
// signal, so m_onChanged must not be called here as well.
void DefaultToggle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_switch->toggle();
    QWidget::mouseReleaseEvent(event);
}

} // namespace solmek
