#pragma once
// The scholarship screen's whole state: the frame (years, the chosen year
// and month, busy), the lookups, and each tab's rows, flags and filters. The
// tabs read it and redraw on its change signals; the frame's year reset
// empties every tab here in one step.
#include "core/json/json_read.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class BurseState : public QObject {
    Q_OBJECT
public:
    explicit BurseState(QObject *parent = nullptr);

    enum Tab { TabBurse = 0, TabAbsente, TabDatePersonale, TabIntroducere, TabValori, TabXml, TabStat, TabVerificare };
    static constexpr int tabCount = 8;

    // --- frame ---
    bool loading = true;
    std::optional<QString> error;
    bool busy = false;
    QList<json::object> ani;
    std::optional<qint64> idAnul;
    int luna = 0;

    // --- awarded list (tab 0) ---
    QList<json::object> burse;
    double totalAn = 0;
    bool loadingBurse = false;
    QString searchBurse;
    std::optional<qint64> filtruTip;
    std::optional<QString> filtruClasa;

    // --- absences (tab 1) ---
    QList<json::object> absente;
    bool absenteIncarcate = false;
    std::optional<QString> clasaAbsente;
    QString searchAbsente;
    QDateTime dataStart;
    QDateTime dataStop;
    bool loadingAbsente = false;
    bool doarNemotivate = false;
    int minNemotivate = 0;
    qint64 totalAbsente = 0, totalMotivate = 0, totalNemotivate = 0;
    // The interval the rows shown were loaded for (exports and the summary use it).
    QDate absenteStart, absenteStop;

    // --- personal data (tab 2) ---
    QList<json::object> elevi;
    bool loadingElevi = false;
    bool eleviIncarcati = false;
    QString searchNume, searchPrenume, searchCnp;
    std::optional<QString> clasaElevi;

    // --- treasury (tab 5) ---
    QList<json::object> ordine;
    std::optional<json::object> xmlInfo;
    bool xmlExista = false;
    bool xmlIncarcat = false;
    bool loadingXml = false;
    int lunaXml = 1;
    qint64 nrSugerat = 1;

    // --- payment statement (tab 6) ---
    QList<json::object> stat;
    bool statIncarcat = false;
    bool loadingStat = false;
    int lunaStat = 1;
    QString searchStat;
    std::optional<QString> clasaStat;

    // --- verification (tab 7) ---
    QList<json::object> verif;
    bool verifIncarcat = false;
    bool loadingVerif = false;

    // --- values (tab 4) ---
    QList<json::object> valoriNationale, valoriLocale;
    bool valoriIncarcate = false;
    bool loadingValori = false;

    // --- lookups ---
    QList<json::object> banci;
    QList<json::object> tipBurse;

    // --- data entry (tab 3) ---
    QList<json::object> intro;
    bool loadingIntro = false;
    std::optional<int> zileLucratoare;
    int lunaIntro = 1;
    std::optional<qint64> tipIntro;
    std::optional<QString> clasaIntro;
    QSet<qint64> selIntro;

    // The year chosen in the header: every tab's rows, loaded flags and
    // listed filters go; searches, months and the interval stay.
    void chooseYear(std::optional<qint64> an);
    // The month chosen in the header: only the awarded list's class filter goes.
    void chooseMonth(int luna);

    void setBusy(bool b);

Q_SIGNALS:
    void frameChanged(); // loading, error, years, year, month
    void busyChanged();
    void lookupsChanged();
    void burseChanged();
    void introChanged();
    void eleviChanged();
    void absenteChanged();
    void valoriChanged();
    void xmlChanged();
    void statChanged();
    void verifChanged();
    // A year reset: every tab redraws.
    void yearReset();
};
