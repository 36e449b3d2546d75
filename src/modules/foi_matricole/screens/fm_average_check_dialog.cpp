// The average-difference warning: a modal dialog with an orange warning
// sign, the differing class-years in an amber box and two answers.
#include "modules/foi_matricole/screens/fm_average_check_dialog.h"

#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace FmVerificareMedii {

namespace {

// The theme's orange is read when the dialog is built, never at start-up.
QColor portocaliu() { return AppTheme::warning; }

// A warning triangle with an exclamation mark.
QPixmap triunghi(int size, const QColor &color, qreal dpr)
{
    // The backing store is in device pixels while the drawing uses logical units: size 48 at a
    // ratio of 1.5 gives 72 x 72 pixels. The ratio has to be set before the painter opens, or the
    // shapes would fill only part of the pixmap.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath tri;
    tri.moveTo(s * 0.5, s * 0.08);
    tri.lineTo(s * 0.96, s * 0.9);
    tri.lineTo(s * 0.04, s * 0.9);
    tri.closeSubpath();
    // The outline has the fill's colour and serves to round the corners. It reaches s * 0.02
    // beyond the path, so at size 48 the right corner ends near 46.08 + 0.96 = 47.04, still inside
    // the pixmap.
    p.setPen(QPen(color, s * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s * 0.455, s * 0.36, s * 0.09, s * 0.3), s * 0.04, s * 0.04);
    p.drawEllipse(QPointF(s * 0.5, s * 0.76), s * 0.055, s * 0.055);
    return pm;
}

// A check mark in a circle, for the confirming button.
QIcon bifaInCerc(int size, const QColor &color)
{
    // Drawn at a fixed ratio of 2 (size 18 gives 36 pixels), so no screen ratio has to be passed
    // in.
    QPixmap pm(QSize(size, size) * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    // The mark takes the same colour as the confirming button's background, so it looks cut out of
    // the disc; change both together.
    p.setPen(QPen(AppTheme::primary, s * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(s * 0.28, s * 0.52), QPointF(s * 0.44, s * 0.68), QPointF(s * 0.72, s * 0.36)}));
    return QIcon(pm);
}

// Wrapped plain text: markup characters in the text are shown as typed. The size is in points.
QLabel *eticheta(const QString &text, qreal pt, bool italic = false)
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSizeF(pt);
    f.setItalic(italic);
    l->setFont(f);
    return l;
}

} // namespace

QString linie(const DiferentaMedie &d)
{
    // The four-argument arg() substitutes in one pass, so a "%2" inside a class name or status is
    // kept as text.
    return QStringLiteral("• Clasa %1: calculat = %2, arhivă = %3 (%4)")
        .arg(d.clasa, FoaieMatricolaPdfService::_formatRO(d.calculat), FoaieMatricolaPdfService::_formatRO(d.arhiva), d.status);
}

// Builds the dialog without showing it. The answer comes back as the dialog's result: accepted to
// generate, rejected on the cancel button or Escape. An empty list would give an empty amber box,
// which avertizeazaDiferenteMedii avoids by returning early.
QDialog *dialogDiferente(QWidget *parent, const QList<DiferentaMedie> &diferente)
{
    auto *dlg = new QDialog(parent);
    dlg->setObjectName(QStringLiteral("fmDiferenteMediiDialog"));
    dlg->setWindowTitle(QStringLiteral("Diferențe de calcul medii"));
    dlg->setModal(true);
    auto *root = Layouts::vbox(dlg, {24, 24, 24, 16}, 16);

    auto *icon = new Label;
    icon->setPixmap(triunghi(48, portocaliu(), dlg->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignHCenter);
    root->addWidget(icon);

    // The heading reuses the window title, so the wording is kept in one place.
    auto *titlu = new Label(dlg->windowTitle());
    titlu->setObjectName(QStringLiteral("fmDiferenteTitlu"));
    titlu->setAlignment(Qt::AlignHCenter);
    QFont tf = titlu->font();
    tf.setPointSizeF(16);
    tf.setBold(true);
    titlu->setFont(tf);
    titlu->setStyleSheet(QStringLiteral("color: %1;").arg(portocaliu().name()));
    root->addWidget(titlu);

    auto *continut = new QWidget;
    // 500 units at the sizes of the texts below, which are points (4/3 of a pixel).
    continut->setMaximumWidth(667);
    auto *col = Layouts::vbox(continut, {0, 0, 0, 0}, 12);
    col->addWidget(eticheta(QStringLiteral("Mediile calculate din VELATRO diferă de mediile salvate în arhiva "
                                           "catalogului online (cele care apar în statusul „PROMOVAT X.YZ\"):"),
                            13));

    auto *cutie = new QFrame;
    cutie->setObjectName(QStringLiteral("fmDiferenteLista"));
    // The rule selects by object name because QLabel derives from QFrame: a plain QFrame selector
    // would draw the border around each line too.
    cutie->setStyleSheet(AppTheme::css(QStringLiteral("#fmDiferenteLista { background: {amberTint}; border: 1px solid {amberLight}; "
                                                      "border-radius: 6px; }")));
    auto *lista = Layouts::vbox(cutie, {8, 8, 8, 8}, 0);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(12);
    for (const DiferentaMedie &d : diferente) {
        auto *l = new Label(linie(d));
        // Class and status come from the data, so they must not be read as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setFont(mono);
        l->setContentsMargins(0, 3, 0, 3);
        l->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        // Lets the user select and copy the figures.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lista->addWidget(l);
    }
    col->addWidget(cutie);
    col->addWidget(eticheta(QStringLiteral("Diferențele apar de obicei când mediile pe discipline sunt rotunjite "
                                           "individual înainte de calcul, sau dacă unele discipline lipsesc din lista "
                                           "de medii. PDF-ul va folosi calculul curent VELATRO."),
                            11, true));
    // Keeps the text block at the left edge when the dialog is wider than the block's maximum
    // width.
    root->addWidget(continut, 0, Qt::AlignLeft);

    auto *butoane = new QHBoxLayout;
    butoane->addStretch(1);
    auto *renunta = new QPushButton(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("fmDiferenteRenunta"));
    // Without auto-default, Enter goes to the default button even while this one has the focus;
    // Space still presses this one.
    renunta->setAutoDefault(false);
    renunta->setFlat(true);
    // css() fills the names in braces first, then arg() fills %1 in its result.
    renunta->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px 14px; font-weight: 600; }"
                                                        "QPushButton:focus { background: {primaryTint}; border-radius: 4px; }"))
                               .arg(AppTheme::primary.name()));
    auto *genereaza = new QPushButton(bifaInCerc(18, Qt::white), QStringLiteral("Am luat la cunoștință — generează PDF"));
    genereaza->setObjectName(QStringLiteral("fmDiferenteGenereaza"));
    // Matches the size the icon was drawn for, instead of the style's own default.
    genereaza->setIconSize(QSize(18, 18));
    genereaza->setDefault(true);
    genereaza->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                                          "border-radius: 4px; padding: 8px 16px; font-weight: 600; }"
                                                          "QPushButton:focus { outline: none; border: 2px solid {primaryDark}; }"))
                                 .arg(AppTheme::primary.name()));
    butoane->addWidget(renunta);
    butoane->addWidget(genereaza);
    root->addLayout(butoane);

    QObject::connect(renunta, &QPushButton::clicked, dlg, &QDialog::reject);
    QObject::connect(genereaza, &QPushButton::clicked, dlg, &QDialog::accept);
    // The dialog is not visible yet; Qt remembers this focus and applies it once the window is
    // active.
    genereaza->setFocus();
    return dlg;
}

// True means the PDF may be generated. The list is taken by value so that the coroutine holds its
// own copy. With no differences the answer is true at once and no dialog is built.
QCoro::Task<bool> avertizeazaDiferenteMedii(QWidget *ecran, QList<DiferentaMedie> diferente)
{
    if (diferente.isEmpty())
        co_return true;
    // The dialog is deleted when the coroutine ends, so answered dialogs do not pile up as
    // children of ecran.
    std::unique_ptr<QDialog> dlg(dialogDiferente(ecran, diferente));
    co_return Dialogs::confirmDialog(dlg.get());
}

} // namespace FmVerificareMedii
