/*
 * Shows a batch of proposed rows as a striped table in which a row can be kept or dropped and, if
 * it has detail lines, opened. The keep and open flags live in a model held by shared pointer, so
 * a caller that holds it can build a new table with the same flags. A toggle goes from the chip or
 * chevron to the row's signal and on to the table, which knows the row's index and updates the
 * model. Keep changes are then read back from the model into the row, whereas a row opens itself
 * first and the model records it.
 */
#include "features/chat/proposals/batch_proposal_table.h"

#include "features/chat/proposals/proposal_card_style.h"
#include "kit/asset_icon.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/provider_icons.h"

#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The monospace lines under an open row, tinted a shade deeper under a striped one.
class DetailSection : public QWidget {
public:
    DetailSection(const QStringList &lines, bool striped, QWidget *parent) : QWidget(parent), m_striped(striped)
    {
        setObjectName(QStringLiteral("batchDetailSection"));
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space12);
        col->setSpacing(AppTheme::space4);
        const QFont mono = BatchTableStyle::detail().applyTo(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        for (const QString &line : lines) {
            auto *label = new QLabel(line, this);
            label->setFont(mono);
            label->setWordWrap(true);
            // Markup-like characters in a detail line are shown literally instead of being read as
            // rich text.
            label->setTextFormat(Qt::PlainText);
            m_lines.append(label);
            col->addWidget(label);
        }
        recolour();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { recolour(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), BatchTableStyle::detailTint(m_striped));
    }

private:
    // The text colour is stored in each label's palette, so it must be set again on a theme
    // change. The background is looked up at every paint and needs only the update().
    void recolour()
    {
        for (QLabel *label : std::as_const(m_lines)) {
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, BatchTableStyle::detailText(this));
            label->setPalette(pal);
        }
        update();
    }

    bool m_striped;
    QList<QLabel *> m_lines;
};

// The icons of the known provider keys, in order; unknown keys leave no gap.
QWidget *platformMarks(const QStringList &keys, int &count, QWidget *parent)
{
    QStringList assets;
    for (const QString &key : keys) {
        if (const std::optional<QString> asset = providerIconAsset(key))
            assets.append(*asset);
    }
    // Set before the early return, so the caller gets 0 when no key is known. Three keys with one
    // unknown give 2.
    count = int(assets.size());
    if (assets.isEmpty())
        return nullptr;
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("batchPlatformMarks"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space6);
    for (const QString &asset : std::as_const(assets))
        layout->addWidget(new AssetIcon(asset, BatchTableStyle::markSize, &AppTheme::txtSecondary, row));
    layout->addStretch(1);
    return row;
}

} // namespace

// Sets how many rows count, with new ones starting kept and closed. The flag lists grow but are
// not cut: going from 5 rows to 3 and back to 5 brings back the old flags of the last two. The
// other methods therefore check against m_rows, not the list sizes.
void BatchProposalTableModel::followRows(qsizetype count)
{
    m_rows = qMax<qsizetype>(0, count);
    while (m_keep.size() < m_rows)
        m_keep.append(true);
    while (m_expanded.size() < m_rows)
        m_expanded.append(false);
}

// An index outside the rows counts as kept, so it is not mistaken for a dropped row.
bool BatchProposalTableModel::isKept(qsizetype index) const
{
    return index < 0 || index >= m_rows || m_keep.value(index, true);
}

void BatchProposalTableModel::toggleKeep(qsizetype index)
{
    if (index >= 0 && index < m_rows)
        m_keep[index] = !m_keep.at(index);
}

bool BatchProposalTableModel::isExpanded(qsizetype index) const
{
    return index >= 0 && index < m_rows && m_expanded.value(index, false);
}

void BatchProposalTableModel::setExpanded(qsizetype index, bool expanded)
{
    if (index >= 0 && index < m_rows)
        m_expanded[index] = expanded;
}

// Indices come in ascending order: flags of keep, drop, keep, drop give 1 and 3.
QList<int> BatchProposalTableModel::droppedIndices() const
{
    QList<int> dropped;
    for (qsizetype i = 0; i < m_rows; ++i) {
        if (!isKept(i))
            dropped.append(int(i));
    }
    return dropped;
}

// With no rows this is true, since 0 equals 0.
bool BatchProposalTableModel::allDropped() const { return droppedIndices().size() == m_rows; }

BatchKeepChip::BatchKeepChip(const QString &rowTitle, bool kept, QWidget *parent) : KitButton(parent)
{
    setObjectName(QStringLiteral("batchKeepChip"));
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Keep ") + rowTitle);
    m_chip = new ElegantToneChip(QString(), ElegantTone::success, false, this);
    // The inner chip draws the label; mouse events fall through it to this checkable button.
    m_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    DecorativeGlyph::mark(m_chip);
    setKept(kept);
}

// Brings the check state, label, tone and size in line with the flag. setChecked emits toggled
// when the state changes, which the owning row has to tell apart from a user's toggle. The fixed
// size is set again because the two labels can differ in width.
void BatchKeepChip::setKept(bool kept)
{
    setChecked(kept);
    m_chip->setLabel(kept ? QStringLiteral("Keep") : QStringLiteral("Drop"));
    m_chip->setTone(kept ? ElegantTone::success : ElegantTone::neutral);
    setText(m_chip->label());
    m_chip->move(0, 0);
    m_chip->resize(m_chip->sizeHint());
    setFixedSize(m_chip->sizeHint());
}

QString BatchKeepChip::label() const { return m_chip->label(); }

QSize BatchKeepChip::sizeHint() const { return m_chip->sizeHint(); }

// Paints just the focus ring; the child chip draws itself.
void BatchKeepChip::paintEvent(QPaintEvent *)
{
    if (showsFocusRing()) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        AppTheme::paintFocusRing(p, QRectF(rect()), 6, this);
    }
}

BatchTableRow::BatchTableRow(const BatchProposalRow &row, bool striped, bool kept, bool expanded, QWidget *parent)
    : QWidget(parent), m_striped(striped)
{
    setObjectName(QStringLiteral("batchTableRow"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(AppTheme::space12, AppTheme::space16, AppTheme::space12, AppTheme::space16);
    line->setSpacing(0);

    auto *text = new QVBoxLayout;
    text->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppTheme::space6);
    auto *title = new ElidedText(row.title, BatchTableStyle::title(), &AppTheme::txtPrimary, 1, this);
    title->setObjectName(QStringLiteral("batchRowTitle"));
    titleRow->addWidget(title, 1);
    if (row.chip) {
        auto *chip = new ElegantToneChip(*row.chip, ElegantTone::neutral, false, this);
        chip->setAccessibleName(*row.chip);
        titleRow->addWidget(chip, 0, Qt::AlignVCenter);
    }
    text->addLayout(titleRow);
    if (row.subtitle) {
        text->addSpacing(AppTheme::space2);
        auto *subtitle = new ElidedText(*row.subtitle, BatchTableStyle::subtitle(), &AppTheme::txtTertiary, 2, this);
        subtitle->setObjectName(QStringLiteral("batchRowSubtitle"));
        text->addWidget(subtitle);
    }
    // Also fills m_marks with the number of icons, which is 0 when there is no marks row.
    if (QWidget *marks = platformMarks(row.platforms, m_marks, this)) {
        text->addSpacing(AppTheme::space4);
        text->addWidget(marks);
    }
    line->addLayout(text, 1);
    line->addSpacing(AppTheme::space8);
    if (!row.detailLines.isEmpty()) {
        m_chevron = new GlyphButton(Glyph::chevronDown, QStringLiteral("Show details"), this);
        m_chevron->setObjectName(QStringLiteral("batchRowChevron"));
        m_chevron->setGlyphSize(BatchTableStyle::chevronSize);
        m_chevron->setTapRadius(BatchTableStyle::chevronSize / 2 + BatchTableStyle::chevronPadding);
        m_chevron->setColorToken(&AppTheme::txtTertiary);
        // Checked while open, so the state is read out with the name.
        m_chevron->setCheckable(true);
        line->addWidget(m_chevron, 0, Qt::AlignTop);
        // toggled, not clicked: assistive technology toggles a checkable button without a click.
        connect(m_chevron, &QAbstractButton::toggled, this, [this](bool open) {
            // setExpanded checks the chevron itself, which fires this handler again. By then
            // m_expanded already has the new value, so the echo stops here, and opening a row from
            // code emits no expandToggled.
            if (open == m_expanded)
                return;
            setExpanded(open);
            Q_EMIT expandToggled(m_expanded);
        });
    }
    line->addSpacing(AppTheme::space4);
    m_keep = new BatchKeepChip(row.title, kept, this);
    line->addWidget(m_keep, 0, Qt::AlignTop);
    // The chip has already flipped its check state here, while m_kept still holds the old value.
    // The row only reports the toggle; its label, tone and dimming change when the table calls
    // setKept with the model's answer.
    connect(m_keep, &QAbstractButton::toggled, this, [this](bool kept) {
        if (kept != m_kept)
            Q_EMIT keepToggled();
    });
    outer->addLayout(line);

    if (!row.detailLines.isEmpty()) {
        m_details = new DetailSection(row.detailLines, striped, this);
        outer->addWidget(m_details);
    }
    // These two calls come last because they use the chip, the chevron and the detail section
    // built above. The second also hides the details of a closed row.
    setKept(kept);
    setExpanded(expanded);
}

void BatchTableRow::setKept(bool kept)
{
    // Stored before the chip is touched, so the toggled signal that setKept may cause matches
    // m_kept and is not reported as a user's change.
    m_kept = kept;
    m_keep->setKept(kept);
    if (kept) {
        setGraphicsEffect(nullptr); // deletes the effect
        m_dim = nullptr;
    } else if (!m_dim) {
        // The widget takes ownership of the effect, which fades the whole row, chip and open
        // details included. Further calls with false keep the existing effect.
        m_dim = new QGraphicsOpacityEffect(this);
        m_dim->setOpacity(kDroppedOpacity);
        setGraphicsEffect(m_dim);
    }
}

void BatchTableRow::setExpanded(bool expanded)
{
    // A row without details stays closed whatever is asked. The chevron and the detail section are
    // created under the same condition, so the chevron check below covers both pointers.
    m_expanded = expanded && m_details;
    if (!m_chevron)
        return;
    m_chevron->setChecked(m_expanded);
    m_chevron->setGlyph(m_expanded ? Glyph::chevronUp : Glyph::chevronDown);
    m_details->setVisible(m_expanded);
}

qreal BatchTableRow::paintedOpacity() const { return m_dim ? m_dim->opacity() : 1.0; }

// The stripe fills the whole row, also behind an open detail section, which paints its own tint
// over it.
void BatchTableRow::paintEvent(QPaintEvent *)
{
    if (!m_striped)
        return;
    QPainter p(this);
    p.fillRect(rect(), BatchTableStyle::stripe());
}

namespace {

// The rows as one group with rounded corners.
class RowGroup : public QWidget {
public:
    explicit RowGroup(QWidget *parent) : QWidget(parent) {}

protected:
    // The rows paint square corners, so the group clips them with a mask. A mask does not follow
    // the widget's size and is rebuilt on each resize.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), BatchTableStyle::groupRadius, BatchTableStyle::groupRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

} // namespace

// Without a model the table makes its own, and the flags are then not shared with the caller.
BatchProposalTable::BatchProposalTable(const QString &title, QList<BatchProposalRow> rows,
                                       std::shared_ptr<BatchProposalTableModel> model, QWidget *parent)
    : QWidget(parent),
      m_title(title),
      m_rows(std::move(rows)),
      m_model(model ? std::move(model) : std::make_shared<BatchProposalTableModel>())
{
    setObjectName(QStringLiteral("batchProposalTable"));
    // Has to run before the rows are built: an index the model does not yet count reads as kept
    // and closed, which would hide stored choices.
    m_model->followRows(m_rows.size());
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *heading = new ElidedText(m_title, BatchTableStyle::title(), &AppTheme::txtPrimary, 0, this);
    heading->setObjectName(QStringLiteral("batchTableTitle"));
    col->addWidget(heading);
    col->addSpacing(AppTheme::space12);
    auto *group = new RowGroup(this);
    auto *rowsLayout = new QVBoxLayout(group);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Counting from 0, odd indices are striped, so the first row is plain and the second
        // tinted.
        auto *row = new BatchTableRow(m_rows.at(i), i % 2 == 1, m_model->isKept(i), m_model->isExpanded(i), group);
        connect(row, &BatchTableRow::keepToggled, this, [this, i] { toggleKeep(i); });
        // The row has already opened or closed itself, so the new state is just recorded.
        connect(row, &BatchTableRow::expandToggled, this, [this, i](bool open) { m_model->setExpanded(i, open); });
        rowsLayout->addWidget(row);
        m_rowWidgets.append(row);
    }
    col->addWidget(group);
}

// The model changes first, the row is then set from it, and the signal goes out last, so a
// listener that reads the model sees the new flags. For an index outside the rows the model and
// widgets stay as they are, but the signal is still emitted.
void BatchProposalTable::toggleKeep(qsizetype index)
{
    m_model->toggleKeep(index);
    if (BatchTableRow *row = m_rowWidgets.value(index))
        row->setKept(m_model->isKept(index));
    Q_EMIT keepFlagsChanged();
}

} // namespace solmek
