/*
 * Sets the starting dates and months from one clock reading, and moves the shared state to another
 * year, month or busy flag, storing the new values before the signals go out.
 */
#include "modules/burse/screens/burse_state.h"

#include "core/clock.h"

BurseState::BurseState(QObject *parent)
    : QObject(parent)
{
    const QDateTime now = Clock::now();
    // On 17 March this gives 1 March, 00:00.
    dataStart = QDateTime(QDate(now.date().year(), now.date().month(), 1), QTime(0, 0));
    dataStop = now;
    lunaIntro = lunaStat = lunaXml = now.date().month();
}

void BurseState::chooseYear(std::optional<qint64> an)
{
    idAnul = an;
    luna = 0;
    burse.clear();
    absente.clear();
    absenteStart = absenteStop = QDate();
    elevi.clear();
    intro.clear();
    selIntro.clear();
    valoriNationale.clear();
    valoriLocale.clear();
    ordine.clear();
    xmlInfo.reset();
    xmlExista = false;
    stat.clear();
    verif.clear();
    absenteIncarcate = eleviIncarcati = valoriIncarcate = xmlIncarcat = statIncarcat = verifIncarcat = false;
    filtruTip.reset();
    filtruClasa.reset();
    clasaAbsente.reset();
    clasaElevi.reset();
    clasaStat.reset();
    // Rows, flags and filters are already empty here, so a slot run by either signal draws the
    // blank state.
    Q_EMIT frameChanged();
    Q_EMIT yearReset();
}

void BurseState::chooseMonth(int l)
{
    luna = l;
    filtruClasa.reset();
    Q_EMIT frameChanged();
    Q_EMIT burseChanged();
}

void BurseState::setBusy(bool b)
{
    // The flag is not a counter: a repeated value emits nothing.
    if (busy == b)
        return;
    busy = b;
    Q_EMIT busyChanged();
}
