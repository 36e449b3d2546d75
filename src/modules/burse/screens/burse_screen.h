#pragma once
// The scholarship screen of route "/burse": one unit's scholarships by year
// and month in eight tabs. This is the frame: the year and month header, the
// tab bar and the rule that decides which tab loads when (tab 0 on every
// year or month choice, the others on a tap of their label while their data
// are not there), the busy layer over the body, the queue of message bars,
// and what every tab shares (questions, hints, saving and opening a
// downloaded document, the export of the awarded list and the absences).
#include "core/net/latest_request.h"
#include "modules/burse/screens/burse_state.h"

#include <QByteArray>
#include <QCoroTask>
#include <QQueue>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class AbsenteTab;
class AcordateTab;
class StatTab;
class ValoriTab;
class VerificareTab;
class XmlTab;
class DatePersonaleTab;
class IntroducereTab;
class MessageBar;
class QComboBox;
class QStackedWidget;
class QTabBar;
class AppContext;
class StatusView;
struct UserSession;

class BurseScreen : public QWidget {
    Q_OBJECT
public:
    explicit BurseScreen(AppContext &ctx, QWidget *parent = nullptr);
    ~BurseScreen() override;

    AppContext &ctx() const { return m_ctx; }
    BurseState &state() { return m_state; }
    QTabBar *tabBar() const { return m_tabBar; }
    AcordateTab *acordate() const { return m_acordate; }
    IntroducereTab *introducere() const { return m_intro; }
    DatePersonaleTab *datePersonale() const { return m_datePersonale; }
    AbsenteTab *absente() const { return m_absente; }
    ValoriTab *valori() const { return m_valori; }
    XmlTab *xml() const { return m_xml; }
    StatTab *statPlata() const { return m_stat; }
    VerificareTab *verificare() const { return m_verif; }

    // The signed-in session, read anew at every load and operation.
    std::optional<UserSession> session() const;

    // Loads the years, then the lookups and tab 0; also "Reîncearcă".
    void _initData() { initTask(); }
    // A tap on a tab's label: shows it and loads it when its data are not there.
    void tapTab(int index);
    void chooseYear(std::optional<qint64> an);
    void chooseMonth(int luna);

    // A message bar at the bottom, green when `ok`; one waits for the other.
    void _snack(const QString &text, bool ok = false);
    // Every message shown or waiting, oldest first (what the user was told).
    const QStringList &messages() const { return m_messages; }
    QString lastMessage() const { return m_messages.isEmpty() ? QString() : m_messages.last(); }
    // "Da" / "Nu"; true only for "Da".
    bool _confirm(const QString &text);
    // The last question asked through _confirm.
    QString lastQuestion() const { return m_lastQuestion; }
    // A centred grey hint.
    static QWidget *_info(const QString &text, const QString &name = QString());

    // Writes the bytes into Downloads (else the user's private folder) under
    // the name as a file of the user's alone (0600, no link followed), then
    // opens them; reports both. Throws when the file cannot be written.
    QCoro::Task<void> _saveSiDeschide(QByteArray bytes, QString fileName);
    // Export of the awarded list ("burse") or of the absences ("absente").
    QCoro::Task<void> _export(QString kind, QString format);
    // What every export does with the report script's answer: a failure,
    // empty bytes or bytes that are not the document asked for are reported
    // and nothing is written; else saved and opened. Clears the busy layer.
    QCoro::Task<void> saveExport(LatestRequest::Outcome<QByteArray> r, QString format, QString fileName);
    // The absences tab hands its filtered export rows and interval here.
    std::function<json::array()> absenteRows;

    // Where downloads go; tests point it elsewhere ("" = no Downloads folder).
    static std::function<QString()> &downloadsFolder();

Q_SIGNALS:
    void exportFinished();

private:
    QCoro::Task<void> initTask();
    QCoro::Task<void> loadLookups();
    void loadTab(int index);
    void refreshFrame();
    void refreshBusy();
    void showNextSnack();
    QWidget *buildHeader();
    bool eventFilter(QObject *o, QEvent *e) override;

    AppContext &m_ctx;
    BurseState m_state;
    RequestGeneration m_init;
    RequestGeneration m_lookups;
    StatusView *m_status = nullptr;
    QWidget *m_ready = nullptr;
    QWidget *m_busyLayer = nullptr;
    QComboBox *m_anCombo = nullptr;
    QComboBox *m_lunaCombo = nullptr;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_tabs = nullptr;
    MessageBar *m_bar = nullptr;
    QQueue<std::pair<QString, bool>> m_snacks;
    bool m_snackShown = false;
    QStringList m_messages;
    QString m_lastQuestion;
    AcordateTab *m_acordate = nullptr;
    IntroducereTab *m_intro = nullptr;
    DatePersonaleTab *m_datePersonale = nullptr;
    AbsenteTab *m_absente = nullptr;
    ValoriTab *m_valori = nullptr;
    XmlTab *m_xml = nullptr;
    StatTab *m_stat = nullptr;
    VerificareTab *m_verif = nullptr;
    bool m_filling = false;
};
