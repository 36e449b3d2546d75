#pragma once
// The school's register of matriculation as one landscape A4 PDF: the
// header on page 1, then per cycle (primary, lower secondary, the combined
// I-VIII cycle, upper secondary) its title and one block per student (the
// student's sheet table and general average), a page-number footer on
// every page. Also the register's file name and the cycle rules of the
// register screen. No I/O except genereaza.
#include "modules/foi_matricole/foaie_matricola.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

struct RegistruElevPdf {
    DocumentComplet document;
    bool cuXIII = false;
    QString ciclu; // as received ("gim" when absent)
};

class RegistruMatricolPdfService {
public:
    struct Sectiune {
        QString cheie;
        QString titlu;
    };
    // In print order.
    static const QList<Sectiune> &sectiuni();
    // The section a cycle prints in: its own, or the lower-secondary one for
    // a cycle the register has no section for (it is built at that level).
    static QString sectiuneaCiclului(const QString &ciclu);
    // "primar", "lic", "combinat" give those levels; anything else gim.
    static NivelFM nivelCiclu(const QString &ciclu);

    // "Registru_matricol_<scope>_yyyyMMdd_HHmm.pdf"; scope: the class with
    // every character other than an ASCII letter, digit, "_" or "-" as "_",
    // else "filtrat" with a search, else "toata_scoala".
    static QString numeFisier(const QString &clasa, const QString &cautare, const QDateTime &cand);

    // The document's bytes; `tiparite` gets how many student blocks were printed.
    static QByteArray construieste(const QString &anScolar, const QList<RegistruElevPdf> &elevi, const QString &scoala,
                                   int *tiparite = nullptr, int *pagini = nullptr);
    // Writes it to Downloads (else the user's private folder) as a file of
    // the user's alone (PrivateFiles::writeFile) and yields the path.
    static QCoro::Task<QString> genereaza(QString anScolar, QList<RegistruElevPdf> elevi, QString numeFisier,
                                          QString scoala, int *tiparite = nullptr);
};
