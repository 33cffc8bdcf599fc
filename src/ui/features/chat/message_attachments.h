#pragma once

#include "kit/kit_button.h"
#include "models/attachment.h"
#include "services/http/picture_loader.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace solmek {

// One attachment drawn inside the user's bubble: the large picture of a lone image, the file
// chip of a lone file, or an 80 px tile among several. A tap opens the file in the side panel
// (wide window, a format it shows) or through the UI host.
class AttachmentView : public KitButton {
    Q_OBJECT
public:
    enum class Shape { picture, chip, tile };

    AttachmentView(Attachment attachment, Shape shape, std::optional<QString> conversationId,
                   QWidget *parent = nullptr);

    const Attachment &attachment() const { return m_attachment; }
    Shape shape() const { return m_shape; }
    // The picture shown; null while it loads or when the document mark stands in.
    const QImage &picture() const { return m_picture; }
    bool showsDocumentMark() const;
    bool isLoading() const { return m_load != nullptr; }

    // The type table: colour and glyph; the extension is compared in lower case.
    static QColor documentColor(const Attachment &attachment, const QWidget *context = nullptr);
    static char32_t documentGlyph(const Attachment &attachment);

    // Opens in the panel when it takes the file, else through the UI host; nothing without a URL.
    static void openAttachment(QWidget *context, const Attachment &attachment,
                               const std::optional<QString> &conversationId);
    // Whether the panel took the file (it opens without being awaited).
    static bool tryOpenDocAttachmentInPanel(QWidget *context, const Attachment &attachment, const QString &url,
                                            const std::optional<QString> &conversationId);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void startPicture();
    void paintDocumentMark(QPainter &p, const QRectF &box, int glyphSize);

    Attachment m_attachment;
    Shape m_shape;
    std::optional<QString> m_conversationId;
    QImage m_picture;
    QPointer<PictureLoad> m_load;
    qint64 m_received = 0;
    qint64 m_total = 0;
    bool m_pictureFailed = false;
};

// The attachments block of a bubble: one attachment alone, or tiles in a wrapping row.
class MessageAttachments : public QWidget {
    Q_OBJECT
public:
    MessageAttachments(const QList<Attachment> &attachments, std::optional<QString> conversationId,
                       QWidget *parent = nullptr);

    const QList<AttachmentView *> &views() const { return m_views; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the tiles out in `width` and answers the height used.
    int place(int width, bool apply) const;

    QList<AttachmentView *> m_views;
};

} // namespace solmek
