#pragma once
// Reads a finished PDF back through Qt PDF, the way a viewer would: page
// count, page sizes, the text of each page, metadata and rendered pixels.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

class PdfReader {
public:
    explicit PdfReader(const QByteArray &bytes) : bytes_(bytes), buffer_(&bytes_)
    {
        buffer_.open(QIODevice::ReadOnly);
        doc_.load(&buffer_);
    }
    bool ok() const { return doc_.status() == QPdfDocument::Status::Ready && doc_.pageCount() > 0; }
    int pages() const { return doc_.pageCount(); }
    QSizeF size(int page) const { return doc_.pagePointSize(page); }
    QString text(int page) const { return doc_.getAllText(page).text(); }
    // The page's text with every run of white space made one blank.
    QString flat(int page) const { return text(page).simplified(); }
    QString all() const
    {
        QStringList t;
        for (int i = 0; i < pages(); ++i)
            t << flat(i);
        return t.join(QLatin1Char(' '));
    }
    QString meta(QPdfDocument::MetaDataField f) const { return doc_.metaData(f).toString(); }
    // The page drawn at 72 dpi scaled by `scale` (one pixel per point at 1).
    QImage render(int page, qreal scale = 1) const
    {
        const QSizeF s = size(page) * scale;
        const QImage drawn = doc_.render(page, s.toSize());
        // Qt PDF leaves the paper transparent: lay the page on white paper.
        QImage paper(drawn.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter p(&paper);
        p.drawImage(0, 0, drawn);
        p.end();
        return paper;
    }
    QPdfDocument &document() { return doc_; }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    mutable QPdfDocument doc_;
};

// How many times `needle` occurs in `hay`.
inline int occurrences(const QString &hay, const QString &needle)
{
    int n = 0;
    for (qsizetype at = hay.indexOf(needle); at >= 0; at = hay.indexOf(needle, at + needle.size()))
        ++n;
    return n;
}

// True when `c` is within `tol` of `want` on every channel.
inline bool near(QColor c, QColor want, int tol = 40)
{
    return std::abs(c.red() - want.red()) <= tol && std::abs(c.green() - want.green()) <= tol
           && std::abs(c.blue() - want.blue()) <= tol;
}
