// Draws the stand-in pictures of the blank forms that the layout editor shows
// under the placed fields: one landscape picture at 297:210 per side of the
// diploma and of the professional certificate, and one per competence
// certificate subtype. They are drawings made for this project (a frame,
// captions, rows of boxes and writing lines), not copies of real blanks;
// the output is committed under src/assets/forms/.
//   g++ -std=c++20 -fPIC make_form_pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_form_pictures
//   QT_QPA_PLATFORM=offscreen ./make_form_pictures <out-folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

constexpr double kPx = 4; // pixels per millimetre: 1188 x 840

// A row of n touching cells: pitch is both the cell width and the step to the next. y acts as a
// baseline, with cells reaching from 5 above it to 1 below. For example {90, 90, 13, 6} covers x
// 90 to 168 and y 85 to 91.
struct Box {
    double x, y;
    int n;
    double pitch;
};
struct Line {
    double x, y, w;
    const char *caption;
};
// Filled by position in main, so reordering the fields means reordering every entry there. file is
// relative to the output folder.
struct Sheet {
    const char *file;
    const char *title;
    const char *subtitle;
    QColor tint;
    QList<Line> lines;
    QList<Box> boxes;
    bool stub; // a counterfoil strip on the left
};

void draw(const Sheet &s, const QString &folder)
{
    QImage img(int(297 * kPx), int(210 * kPx), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the paper colour has to cover it before anything
    // is drawn.
    img.fill(QColor(0xFB, 0xF8, 0xEF));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates, pen widths and font sizes are in millimetres: a title size of 9
    // comes out 36 pixels high.
    p.scale(kPx, kPx);
    // A light guilloche-like band and a double frame.
    p.setPen(QPen(s.tint.lighter(160), 0.25));
    // Lines start at y 8, 11.2 and so on up to 200, each falling 1.5 towards the right, so the
    // last ends at 201.5.
    for (double y = 8; y < 202; y += 3.2)
        p.drawLine(QPointF(8, y), QPointF(289, y + 1.5));
    // Paints paper over the middle of the band, leaving it visible only along the margins. It has
    // to follow the band and precede all text, which it would otherwise cover.
    p.fillRect(QRectF(12, 12, 273, 186), QColor(0xFB, 0xF8, 0xEF));
    p.setPen(QPen(s.tint, 0.8));
    p.drawRect(QRectF(6, 6, 285, 198));
    p.setPen(QPen(s.tint, 0.35));
    p.drawRect(QRectF(9, 9, 279, 192));
    double left = 14;
    if (s.stub) {
        p.setPen(QPen(s.tint, 0.3, Qt::DashLine));
        p.drawLine(QPointF(72, 10), QPointF(72, 200));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(3);
        p.setFont(f);
        p.setPen(s.tint.darker(130));
        p.drawText(QRectF(12, 14, 58, 8), Qt::AlignCenter, QStringLiteral("COTOR"));
        for (int i = 0; i < 6; ++i) {
            p.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.25));
            p.drawLine(QPointF(16, 40 + i * 22), QPointF(68, 40 + i * 22));
        }
        // Moves the titles 4 past the dashed line at 72, so they centre on the main part of the
        // sheet.
        left = 76;
    }
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(9);
    title.setBold(true);
    p.setFont(title);
    p.setPen(s.tint.darker(120));
    // The right edge stays at 283 whatever left is: 14 + 269 without the strip, 76 + 207 with it.
    p.drawText(QRectF(left, 18, 287 - left - 4, 14), Qt::AlignCenter, QString::fromUtf8(s.title));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(3.6);
    p.setFont(sub);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(QRectF(left, 33, 287 - left - 4, 6), Qt::AlignCenter, QString::fromUtf8(s.subtitle));
    QFont cap(QStringLiteral("DejaVu Sans"));
    cap.setPixelSize(2.6);
    for (const Line &l : s.lines) {
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.25, Qt::DotLine));
        p.drawLine(QPointF(l.x, l.y), QPointF(l.x + l.w, l.y));
        p.setFont(cap);
        p.setPen(QColor(0x70, 0x70, 0x70));
        // The point given is the text's baseline, which puts the caption under its line.
        p.drawText(QPointF(l.x, l.y + 3.2), QString::fromUtf8(l.caption));
    }
    for (const Box &b : s.boxes) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.3));
        for (int i = 0; i < b.n; ++i)
            p.drawRect(QRectF(b.x + i * b.pitch, b.y - 5, b.pitch, 6));
    }
    // A seal placeholder.
    p.setPen(QPen(s.tint.lighter(130), 0.4));
    // No brush is set, so only the outline shows. It spans x 236 to 264 and y 158 to 186; the
    // writing lines at that height end at 210 or earlier.
    p.drawEllipse(QPointF(250, 172), 14, 14);
    p.end();
    img.save(QDir(folder).filePath(QString::fromUtf8(s.file)), "JPG", 55);
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts and text drawing need a QGuiApplication, so it is created before any sheet is drawn.
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QColor blue(0x2B, 0x4C, 0x8C), green(0x2E, 0x6B, 0x3A), violet(0x5E, 0x2B, 0x7E), teal(0x1E, 0x6E, 0x78);
    // Shared by both first sides. Lines start at 90 to clear the strip, and the gap between y 75
    // and 105 takes the row of boxes at 90.
    const QList<Line> fata1 = {{90, 60, 180, "Numele și prenumele"}, {90, 75, 120, "Data nașterii"},
                               {90, 105, 180, "Localitatea / județul nașterii"}, {90, 120, 180, "Unitatea de învățământ"},
                               {90, 135, 90, "Sesiunea"}, {200, 135, 70, "Media"}, {90, 170, 120, "Data eliberării"}};
    // Starts at x 20, where the strip would be, so it suits only sheets with stub false.
    const QList<Line> fata2 = {{20, 50, 160, "Proba"}, {190, 50, 80, "Nota"}, {20, 65, 160, "Proba"},
                               {190, 65, 80, "Nota"}, {20, 80, 160, "Proba"}, {190, 80, 80, "Nota"},
                               {20, 95, 160, "Proba"}, {190, 95, 80, "Nota"}, {20, 125, 160, "Media generală"},
                               {20, 150, 160, "Director"}, {20, 170, 160, "Secretar"}};
    const QList<Line> cert = {{30, 60, 230, "Numele și prenumele"}, {30, 90, 230, "Unitatea de învățământ"},
                              {30, 110, 110, "Nivelul"}, {160, 110, 100, "Punctaj"}, {30, 140, 110, "Nr. certificat"},
                              {30, 170, 110, "Data eliberării"}};
    // Where stub is true, the second box row {18, 60, 13, 4} ends at x 70, just inside the strip's
    // edge at 72.
    const QList<Sheet> sheets = {
        {"diplome/form_fata1_land.jpg", "DIPLOMĂ DE BACALAUREAT", "(imagine de lucru — fața 1)", blue, fata1,
         {{90, 90, 13, 6}, {18, 60, 13, 4}}, true},
        {"diplome/form_fata2_land.jpg", "SITUAȚIA LA EXAMENUL DE BACALAUREAT", "(imagine de lucru — fața 2)", blue,
         fata2, {}, false},
        {"atestat/form_fata1_land.jpg", "ATESTAT DE COMPETENȚE PROFESIONALE", "(imagine de lucru — fața 1)", violet,
         fata1, {{90, 90, 13, 6}, {18, 60, 13, 4}}, true},
        {"atestat/form_fata2_land.jpg", "SITUAȚIA LA EXAMENUL DE ATESTAT", "(imagine de lucru — fața 2)", violet,
         fata2, {}, false},
        {"cert_competente/form_oral_ro_land.jpg", "CERTIFICAT DE COMPETENȚĂ LINGVISTICĂ",
         "Comunicare orală — limba română (imagine de lucru)", blue, cert, {{30, 75, 13, 6}}, false},
        {"cert_competente/form_strain_land.jpg", "CERTIFICAT DE COMPETENȚĂ LINGVISTICĂ",
         "Limbă de circulație internațională (imagine de lucru)", teal, cert, {{30, 75, 13, 6}}, false},
        {"cert_competente/form_digital_land.jpg", "CERTIFICAT DE COMPETENȚE DIGITALE", "(imagine de lucru)", green,
         cert, {{30, 75, 13, 6}}, false},
    };
    // QImage::save does not create folders, so each subfolder used in a file name above must be
    // listed here.
    for (const char *d : {"diplome", "atestat", "cert_competente"})
        QDir(out).mkpath(QString::fromUtf8(d));
    for (const Sheet &s : sheets)
        draw(s, out);
    return 0;
}
