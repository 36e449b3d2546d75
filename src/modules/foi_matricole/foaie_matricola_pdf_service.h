#pragma once
// The matriculation sheet ("FOAIE MATRICOLĂ") or certificate of studies
// ("ADEVERINȚĂ DE STUDII") of one student and level as a two-page A4 PDF:
// page 1 the unit, register entry, identity, parents and school history;
// page 2 the subjects against the class-years, the general average, the
// mentions and the signatures, its spacing shrunk until the document fits
// on two pages. Also builds the combined I-VIII sheet from the two stored
// levels and compares the yearly averages with the catalogue archive.
// Static operations; no state, no I/O except genereazaSiPreview.
#include "core/json/json_read.h"
#include "documents/pdf/pdf_blocks.h"
#include "modules/foi_matricole/foaie_matricola.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// One finished render.
struct FoaieMatricolaPdf {
    QByteArray bytes;
    int randari = 0;  // how many times the document was laid out (1 to 7)
    int pagini = 0;   // pages of the delivered render
    double scala = 1; // page 2's spacing scale of the delivered render
};

// One class-year whose computed yearly average differs from the archive's.
struct DiferentaMedie {
    QString clasa;   // Roman numeral, "V" to "XIII"
    double calculat; // the sheet's yearly average to two decimals
    double arhiva;   // the archived yearly average
    QString status;  // the archived status ("PROMOVAT 9.45")
};

class FoaieMatricolaPdfService {
public:
    // Page 2's spacing goes down by 0.07 a step from 1.00 to 0.62 while the
    // document needs three pages or more: at most seven renders.
    static constexpr double scalaMinima = 0.62;
    static constexpr double pasScala = 0.07;
    static constexpr int randariMaxime = 7;

    static QCoro::Task<FoaieMatricolaPdf> genereaza(DocumentComplet doc, bool cuXIII = true);
    // The same without waiting.
    static FoaieMatricolaPdf randeaza(const DocumentComplet &doc, bool cuXIII = true);
    // One render at a given scale, with its page count.
    static QByteArray randeazaLaScala(const DocumentComplet &doc, bool cuXIII, double scala, int *pagini = nullptr);

    // Renders, writes into the sheets' folder under `holder` (the user's
    // Documents when empty) and opens the file while `ecran` exists; `mesaj`
    // gets the text of a failed opening. Yields the file's path; rendering
    // and writing failures reach the caller.
    static QCoro::Task<QString> genereazaSiPreview(QPointer<QObject> ecran, DocumentComplet doc, bool cuXIII = true,
                                                   std::function<void(const QString &)> mesaj = {}, QString holder = QString());
    // "FOAIE_MATRICOLĂ_Popescu_Ion_20250101_120000.pdf"
    static QString numeFisier(const DocumentComplet &doc, const QDateTime &cand);

    // The combined I-VIII sheet from the data of "fm_obtine_combinat".
    // Throws ReplyShapeError when a member has the wrong shape.
    static DocumentComplet _construiesteDocumentCombinat(const json::object &data);

    // The class-years 5 to 13 whose computed average is more than one
    // hundredth away from the archived one; years without an archived average are skipped.
    static QList<DiferentaMedie> verificaDiferenteMedii(const DocumentComplet &doc);

    // Hundredths of a value rounded half away from zero, free of binary noise
    // (9.445 gives 945), so figures and words always agree.
    static qint64 _sutimi(double x);
    // 9.446 gives "9,45".
    static QString _formatRO(double x);
    // 9.45 gives "nouă 45%", 10 "zece", 12.5 "12 50%".
    static QString _inLitere(double x);
    // "2025-06-20" and "2025-06-20 10:00:00" give "20.06.2025"; absent, "null" or zero dates "-".
    static QString _formatDate(const std::optional<QString> &text);

    // A table cell by the sheet's rule: a centred text that is no number and
    // longer than two characters prints at 7.5 pt (under ten) or 6.5 pt.
    static pdf::TableCell _celula(const QString &text, qreal size, bool bold = false, bool centrat = false, double scala = 1.0);
    // The font size `_celula` uses for the text.
    static qreal _marimeCelula(const QString &text, qreal size, bool centrat);

    static pdf::BlockPtr _pagina1(const DocumentComplet &doc, bool cuXIII);
    static pdf::BlockPtr _tabelPag1(const DocumentComplet &doc);
    static pdf::BlockPtr _pagina2(const DocumentComplet &doc, bool cuXIII, double scala);
    static pdf::BlockPtr _tabelDiscipline(const DocumentComplet &doc, bool cuXIII, double scala);
    // The text of the general average box: "9,45 (nouă 45%)" on a sheet, else "-".
    static QString _textMedieGenerala(const DocumentComplet &doc, bool cuXIII);
    // One student's block of the matriculation register: a bordered box with
    // the name, the CNP and birth line, the subject table at scale 1 and the
    // general average of the years of study in figures and words ("—" without one).
    static pdf::BlockPtr registruIntrare(const DocumentComplet &doc, bool cuXIII);
    // "9,45 (nouă 45%)", or "—".
    static QString _textMedieAniStudii(const DocumentComplet &doc, bool cuXIII);
    // How an average is printed in table b).
    static QString _textMedie(const std::optional<QString> &stored);
};
