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
    explicit PdfReader(const QByteArray &bytes)
        : bytes_(bytes)
        , buffer_(&bytes_)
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

struct BarSeen {
    qreal height; // points
    qreal width;  // points
    QColor color;
};

// The chart bars on a rendered page (drawn at `scale` pixels a point), left
// to right, told apart by the pass and fail colours of the charts.
inline std::vector<BarSeen> barsOn(const QImage &img, qreal scale)
{
    const QColor pass("#42A5F5"), fail("#E57373");
    auto columnColour = [&](int cx, int &top, int &bottom) -> QColor {
        top = bottom = -1;
        QColor found;
        for (int y = 0; y < img.height(); ++y) {
            const QColor c(img.pixel(cx, y));
            if (near(c, pass, 12) || near(c, fail, 12)) {
                if (top < 0)
                    top = y;
                bottom = y;
                found = near(c, pass, 12) ? pass : fail;
            }
        }
        return found;
    };
    std::vector<BarSeen> bars;
    int x = 0;
    while (x < img.width()) {
        int top, bottom;
        const QColor c = columnColour(x, top, bottom);
        if (!c.isValid()) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < img.width() && columnColour(x, top, bottom).isValid())
            ++x;
        columnColour((start + x) / 2, top, bottom); // the middle avoids the rounded corners
        // Anti-aliased edges of text and lines can pass for bar colour: a bar is wider than 5 pt.
        if ((x - start) / scale >= 5)
            bars.push_back({(bottom - top + 1) / scale, (x - start) / scale, c});
    }
    return bars;
}
