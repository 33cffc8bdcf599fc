/*
 * A clickable card for one artifact, made of child widgets for the chip and texts and of a painted
 * frame, shadow and side-panel glyph. The static helpers turn the artifact's kind, file name,
 * summary and link into what the card displays. The panel controller links the card to the side
 * panel in both directions: its changed signal runs refreshActive(), which updates the border and
 * the selected state, and a click runs open(), which asks the controller to load the artifact.
 * Layout margins and paintEvent() share the same measures and must be changed together.
 */
#include "features/chat/artifact_message_card.h"

#include "features/chat/chat_card_style.h"
#include "kit/box_painter.h"
#include "kit/elided_text.h"
#include "kit/selectable_button_accessible.h"
#include "platform/ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kChip = 32;
constexpr int kPanelGlyph = 16;

// The 32 px square with the kind's short label.
class KindChip : public QWidget {
public:
    KindChip(QString label, QWidget *parent) : QWidget(parent), m_label(std::move(label))
    {
        setFixedSize(kChip, kChip);
        setAccessibleName(m_label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ChatCardStyle style = ChatCardStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(p, QRectF(rect()), {.fill = style.artifactChipFill, .radius = AppTheme::radiusSmall});
        p.setFont(style.artifactChip.font());
        p.setPen(style.artifactChipText);
        p.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
};

// The rounded pill behind the file name.
class FileNamePill : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintRoundedBox(p, QRectF(rect()),
                        {.fill = ChatCardStyle::forWidget(this).artifactPillFill, .radius = AppTheme::radiusSmall});
    }
};

// Room around the box for its shadow; two stacked cards are twice this apart (8 px).
constexpr int shadowMargin() { return AppTheme::space4; }

} // namespace

ArtifactMessageCard::ArtifactMessageCard(BoundArtifact artifact, ArtifactPanelController *panel, QWidget *parent)
    : KitButton(parent), m_artifact(std::move(artifact)), m_panel(panel)
{
    SelectableButtonAccessible::mark(this);
    // Maximum makes the size hint the upper limit, so a lone card stays at its natural width.
    // ArtifactCardStack replaces this policy when it stretches several cards.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    const int m = shadowMargin();
    auto *row = new QHBoxLayout(this);
    // The outer part of each margin is the shadow's room and the inner part the padding, so the
    // content lies inside the box that paintEvent() insets by the same shadowMargin().
    row->setContentsMargins(m + AppTheme::space12, m + AppTheme::space12, m + AppTheme::space12, m + AppTheme::space12);
    row->setSpacing(AppTheme::space12);

    m_chip = new KindChip(kindLabel(m_artifact.kind), this);
    row->addWidget(m_chip, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    m_title = new ElidedText(primaryTitle(m_artifact), style.artifactTitle, &AppTheme::txtPrimary, 1, this);
    texts->addWidget(m_title);

    auto *second = new QHBoxLayout;
    second->setSpacing(AppTheme::space6);
    auto *pill = new FileNamePill(this);
    auto *pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(AppTheme::space6, AppTheme::space2, AppTheme::space6, AppTheme::space2);
    m_fileName = new ElidedText(m_artifact.fileName, style.artifactFileName, &AppTheme::txtSecondary, 1, pill);
    pillLayout->addWidget(m_fileName);
    second->addWidget(pill, 0);
    if (showsTemporaryLinkNote(m_artifact)) {
        m_note = new ElidedText(temporaryLinkNote, style.artifactNote, &AppTheme::txtTertiary, 1, this);
        second->addWidget(m_note, 1);
    } else {
        // Takes the note's place so that the pill stays at the left and does not widen. m_note
        // remains null in this case.
        second->addStretch(1);
    }
    texts->addLayout(second);
    row->addLayout(texts, 1);
    row->addSpacing(AppTheme::space4);
    row->addSpacing(kPanelGlyph); // the side-panel glyph is painted here

    setAccessibleName(primaryTitle(m_artifact));
    setAccessibleDescription(kindLabel(m_artifact.kind) + QStringLiteral(", ") + m_artifact.fileName);

    connect(this, &QAbstractButton::clicked, this, &ArtifactMessageCard::open);
    if (m_panel)
        connect(m_panel, &ArtifactPanelController::changed, this, &ArtifactMessageCard::refreshActive);
    // The panel may already show this artifact when the card is made, and the changed signal
    // reports only later changes.
    refreshActive();
}

// Several text kinds share one label, the listed document kinds show their own name, and what is
// not recognised falls through to "FILE". For example "Txt" gives "MD", "Xlsx" gives "XLSX" and
// "zip" gives "FILE".
QString ArtifactMessageCard::kindLabel(const QString &kind)
{
    const QString k = kind.toLower();
    if (k == u"markdown" || k == u"md" || k == u"txt")
        return QStringLiteral("MD");
    static const QStringList same = {QStringLiteral("csv"), QStringLiteral("xlsx"), QStringLiteral("pdf"),
                                     QStringLiteral("docx"), QStringLiteral("pptx")};
    if (same.contains(k))
        return k.toUpper();
    if (k == u"image")
        return QStringLiteral("IMG");
    if (k == u"video")
        return QStringLiteral("VID");
    if (k == u"audio")
        return QStringLiteral("AUD");
    return QStringLiteral("FILE");
}

QString ArtifactMessageCard::prettifyFileName(const QString &fileName)
{
    static const QRegularExpression extension(QStringLiteral(R"(\.[^.]+$)"));
    static const QRegularExpression separators(QStringLiteral("[-_]+"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    QString base = fileName;
    // Only the last extension goes. "q3_sales--report.final.pdf" becomes "q3_sales--report.final",
    // then "q3 sales report.final", and in the end "Q3 Sales Report.final".
    base.remove(extension);
    base = base.replace(separators, QStringLiteral(" ")).trimmed();
    // A name such as ".pdf" or "__.txt" has nothing left at this point, so the raw name is shown
    // instead of a blank title.
    if (base.isEmpty())
        return fileName;
    QStringList words = base.split(blanks, Qt::SkipEmptyParts);
    // SkipEmptyParts guarantees that each word has a first character to index. The other letters
    // keep their case, so "myFile" becomes "MyFile".
    for (QString &word : words)
        word[0] = word.at(0).toUpper();
    return words.join(QLatin1Char(' '));
}

QString ArtifactMessageCard::primaryTitle(const BoundArtifact &artifact)
{
    const QString summary = artifact.summary.value_or(QString()).trimmed();
    return summary.isEmpty() ? prettifyFileName(artifact.fileName) : summary;
}

bool ArtifactMessageCard::showsTemporaryLinkNote(const BoundArtifact &artifact)
{
    // Case-sensitive on purpose, unlike the chip.
    const bool documentKind = artifact.kind == u"pdf" || artifact.kind == u"docx" || artifact.kind == u"pptx";
    // The link is optional, so its presence is tested before it is dereferenced.
    return documentKind && artifact.downloadUrl && isSignedExpiringUrl(*artifact.downloadUrl);
}

void ArtifactMessageCard::refreshActive()
{
    bool active = false;
    // An artifact without an id never counts as active, since an empty id could otherwise match a
    // panel entry that has none either. The match is by backend id, not by file name or link.
    if (m_panel && m_panel->isShown() && !m_artifact.artifactId.isEmpty() && m_panel->current())
        active = m_panel->current()->backendArtifactId == m_artifact.artifactId;
    // The controller's signal reaches each card, and most of the time this card's state is the
    // same as before. Returning here saves the repaint and the accessibility update.
    if (active == m_active)
        return;
    m_active = active;
    SelectableButtonAccessible::setSelected(this, active);
    update();
}

void ArtifactMessageCard::open()
{
    // Checked before the panel, so a missing link is explained even when there is no panel.
    // Without a UiHost the click does nothing visible.
    if (!m_artifact.downloadUrl || m_artifact.downloadUrl->isEmpty()) {
        if (UiHost *host = UiHost::instance()) {
            ToastRequest toast;
            toast.title = missingLinkTitle;
            toast.message = missingLinkMessage;
            toast.variant = ToastVariant::info;
            host->showToast(toast);
        }
        return;
    }
    // m_panel is a QPointer, so this also covers a controller destroyed after the card was made.
    if (!m_panel)
        return;
    // Not awaited: the panel shows its own loading and failures.
    runDetached(m_panel->openFromBoundArtifact(m_artifact, m_panel->activeConversationId().value_or(QString())),
                m_panel, QStringLiteral("[ArtifactMessageCard] open"));
}

void ArtifactMessageCard::paintEvent(QPaintEvent *)
{
    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int m = shadowMargin();
    // Inset on all sides so that the shadow has room inside the widget; painting outside the
    // widget's own rectangle would be clipped.
    const QRectF box = QRectF(rect()).adjusted(m, m, -m, -m);
    BoxDecoration deco;
    deco.fill = AppTheme::bgCard(this);
    deco.borderColor = m_active ? style.artifactActiveBorder : style.artifactBorder;
    deco.borderWidth = 1;
    deco.setRadius(AppTheme::radiusControl);
    deco.shadows = isHovered() ? style.artifactShadowHovered : style.artifactShadow;
    AppTheme::paintDecoration(p, box, deco);
    // Measured from the box's right edge by the same padding and glyph width that the constructor
    // reserved in the row, so the title and note cannot run under the glyph.
    const QRectF glyph(box.right() - AppTheme::space12 - kPanelGlyph, box.top(), kPanelGlyph, box.height());
    LucideIcon::paint(p, glyph, Glyph::panelRightOpen, kPanelGlyph, AppTheme::txtTertiary(this));
    // Painted last so that the ring lies on top of the frame.
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, AppTheme::radiusControl, this);
}

} // namespace solmek
