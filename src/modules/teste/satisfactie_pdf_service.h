#pragma once
// The psycho-pedagogical report of one launch of a satisfaction
// questionnaire, laid out here from the analysis the server made: a cover
// with the global score, then the analysis cards, the Likert bars, the
// students' voices and the recommendations, each section on pages of its
// own. Written under Documents/Rapoarte; the class keeps no state.
#include "core/json/json_read.h"
#include "documents/pdf/pdf_blocks.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class SatisfactiePdfService {
public:
    // Lays out the report, writes it as
    // Documents/Rapoarte/raport_psihopedagogic_yyyyMMdd_HHmmss.pdf (a file of
    // the same name is replaced) and gives its full path. `versiune` is
    // printed after "v"; `clase` and `profesor` on the cover; `data` is the
    // server's report data as it came. Fails with a std::runtime_error whose
    // text is the Romanian reason (bad report data, no font, a write error);
    // nothing is written unless the writing itself fails.
    static QCoro::Task<QString> genereaza(QString versiune, QString clase, json::object data, QString profesor);

    // The same document as bytes, generated at `generatLa`, without writing
    // anything; `pagini` receives the number of pages.
    static QByteArray raportPdf(const QString &versiune, const QString &clase, const json::object &data,
                                const QString &profesor, const QDateTime &generatLa, int *pagini = nullptr);

    // "raport_psihopedagogic_" + the time as yyyyMMdd_HHmmss + ".pdf".
    static QString numeFisier(const QDateTime &t);

    // The band of a global score in percent: its colour and its label.
    struct Banda {
        QColor culoare;
        QString eticheta;
    };
    static Banda bandaScor(double procent);
    // The colour of a mean on the 1-5 scale (also of the bar of score k).
    static QColor culoareMedie(double medie);

    // Free answers grouped by their question's statement, groups in the
    // order of their first answer; answers without a statement or a text
    // are left out.
    struct Grupa {
        QString intrebare;
        QStringList raspunsuri;
    };
    static QList<Grupa> grupeazaRaspunsuri(const QList<json::object> &raspunsuri);

    // The lengths of the five bars as shares of the track (0 to 1): each
    // count over the largest count, the largest being at least 1.
    static QList<double> lungimiBare(const QList<qint64> &numarari);

private:
    struct Date;
    static Date _citeste(const json::object &data);
    static pdf::BlockPtr _titluSectiune(const QString &titlu);
    static pdf::BlockPtr _header(const QString &titluChestionar);
    static pdf::BlockPtr _footer(int pagina, int pagini, const QString &versiune);
    static pdf::BlockPtr _metaRow(const QString &eticheta, const QString &valoare, bool bold = false);
    static pdf::BlockPtr _cardSectiune(const QColor &accent, const QString &textGol, const QString &simbol,
                                       const QStringList &elemente, const QString &titlu);
    static pdf::BlockPtr _blocRecomandari(const QString &titlu, const QStringList &elemente, const QColor &accent,
                                          const QString &subtitlu);
    static pdf::BlockPtr _citat(const json::object &citat);
    static pdf::BlockPtr _grafiIntrebare(const json::object &statistica);
    static pdf::BlockPtr _grupeazaRaspunsuri(const QList<json::object> &raspunsuri);
    static pdf::BlockPtr _coperta(const Date &d, const QString &versiune, const QString &clase, const QString &profesor,
                                  const QString &generatLa);
};
