#pragma once

#include "kit/kit_button.h"
#include "models/document.h"

#include <QWidget>

#include <functional>

namespace solmek {

class ElidedText;

// The status pill of a library document: its glyph and its name in capitals, in the status's
// colours.
class DocumentStatusBadge : public QWidget {
    Q_OBJECT
public:
    explicit DocumentStatusBadge(DocumentStatus status, QWidget *parent = nullptr);

    DocumentStatus status() const { return m_status; }
    // "READY", "PROCESSING", "FAILED", "QUEUED".
    static QString badgeText(DocumentStatus status);
    static char32_t glyph(DocumentStatus status);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DocumentStatus m_status;
    ElidedText *m_text = nullptr;
};

// One document of the library: its name, the panel hint when the panel can open it, the status,
// the description, up to three tags, the size and age, and a failed document's error. A tap
// anywhere on it calls `onTap`.
class DocumentCard : public KitButton {
    Q_OBJECT
public:
    static constexpr int maxTags = 3;

    DocumentCard(Document document, bool panelSupported, std::function<void()> onTap, QWidget *parent = nullptr);

    const Document &document() const { return m_document; }
    DocumentStatusBadge *statusBadge() const { return m_badge; }
    // Null when the panel cannot open the document.
    QWidget *panelHint() const { return m_panelHint; }
    // Null without a description or summary.
    ElidedText *descriptionText() const { return m_description; }
    QList<ElidedText *> tagTexts() const { return m_tags; }
    ElidedText *sizeText() const { return m_size; }
    ElidedText *ageText() const { return m_age; }
    // Null unless the document failed with an error text.
    ElidedText *errorText() const { return m_error; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Document m_document;
    DocumentStatusBadge *m_badge = nullptr;
    QWidget *m_panelHint = nullptr;
    ElidedText *m_description = nullptr;
    QList<ElidedText *> m_tags;
    ElidedText *m_size = nullptr;
    ElidedText *m_age = nullptr;
    ElidedText *m_error = nullptr;
};

// A grey stand-in of a card while the library loads.
class DocumentCardSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit DocumentCardSkeleton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// What the library shows without a document: a picture over a title and a line.
class DocumentsEmptyState : public QWidget {
    Q_OBJECT
public:
    static constexpr int pictureSize = 80;

    DocumentsEmptyState(const QString &title, const QString &line, QWidget *parent = nullptr);

    ElidedText *titleText() const { return m_title; }
    ElidedText *lineText() const { return m_line; }

private:
    ElidedText *m_title = nullptr;
    ElidedText *m_line = nullptr;
};

} // namespace solmek
