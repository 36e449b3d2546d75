#pragma once
// The class master's tabs, each kept only while it is shown: unexcused
// absences, a student's record book, addresses, register data, parents'
// contacts and remarks. Every request goes without a class: the server
// answers for the signed-in teacher's own class.
#include "core/records/cadre_models.h"
#include "modules/cadre/diriginte_records.h"
#include "modules/cadre/screens/diriginte/diriginte_common.h"

#include <QByteArray>
#include <optional>

class AppContext;
class BottomSheet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace Diriginte {

// "Motivare Absențe": the class's unexcused absences, ticked and excused
// together with one request.
class AbsenteTab : public Tab {
    Q_OBJECT
public:
    AbsenteTab(AppContext &ctx, MessageBar *bar, QWidget *parent = nullptr);
    void reload() override { _load(); }
    void _load() { loadTask(); }
    void _motiveaza() { motiveazaTask(); }
    void selecteazaTot();
    void deselecteaza();
    void toggle(qint64 id, bool on);

    const Selectie &selectie() const { return m_sel; }
    StatusView *status() const { return m_status; }
    const json::object &reply() const { return m_reply; }

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> motiveazaTask();
    void render();
    void syncTicks();
    QWidget *tickLine(const QString &title, qint64 id, const QString &name);

    StatusView *m_status;
    QVBoxLayout *m_column = nullptr;
    json::object m_reply;
    Selectie m_sel;
    QList<QPair<qint64, QCheckBox *>> m_ticks;
    QLabel *m_selCount = nullptr;
    QPushButton *m_motiveaza = nullptr;
    bool m_sending = false;
    RequestGeneration m_loads;
};

// "Carnet Elev": the class's students on the left, the chosen one's record
// book on the right, and its PDF.
class CarnetTab : public Tab {
    Q_OBJECT
public:
    CarnetTab(AppContext &ctx, MessageBar *bar, QWidget *parent = nullptr);
    void reload() override { _loadElevi(); }
    void _loadElevi() { loadEleviTask(); }
    void _loadCarnet(const json::object &elev) { loadCarnetTask(elev); }
    void _generateCarnetPdf(const QString &nume, const json::array &discipline) { pdfTask(nume, discipline); }

    StatusView *status() const { return m_status; }
    const QList<json::object> &elevi() const { return m_elevi; }
    std::optional<qint64> alesId() const { return m_ales; }
    const std::optional<json::object> &carnet() const { return m_carnet; }
    bool carnetLoading() const { return m_carnetLoading; }
    // The temporary copy of the last PDF ("" before one is made).
    const QString &lastCopy() const { return m_lastCopy; }

private:
    QCoro::Task<void> loadEleviTask();
    QCoro::Task<void> loadCarnetTask(json::object elev);
    QCoro::Task<void> pdfTask(QString nume, json::array discipline);
    void renderList();
    void renderRight();
    QWidget *_buildCarnet(const json::object &c);
    QWidget *_statBox(const QString &value, const QString &label, const QColor &color, const QString &name);
    QWidget *subjectCard(const json::object &d, int index);

    StatusView *m_status;
    QVBoxLayout *m_list = nullptr;
    QLabel *m_listHeader = nullptr;
    QStackedWidget *m_right = nullptr;
    QVBoxLayout *m_view = nullptr;
    QList<json::object> m_elevi;
    std::optional<qint64> m_ales;
    std::optional<json::object> m_carnet;
    bool m_carnetLoading = false;
    QString m_lastCopy;
    RequestGeneration m_loads;
    RequestGeneration m_carnetLoads;
};

// "Adrese": home address, birth place and parents' names.
class AdreseTab : public ListTab {
    Q_OBJECT
public:
    AdreseTab(AppContext &ctx, MessageBar *bar, QWidget *parent = nullptr);
    QDialog *_editAdresa(const json::object &elev);
    // The body of a save: cnp, then the sixteen fields trimmed, in order.
    static json::object body(const json::object &elev, const QList<QLineEdit *> &fields);

protected:
    void build(QVBoxLayout *column) override;
};

// "Matricol": number, volume and page in the matriculation register.
class RegistruTab : public ListTab {
    Q_OBJECT
public:
    RegistruTab(AppContext &ctx, MessageBar *bar, QWidget *parent = nullptr);
    QDialog *_editRegistru(const json::object &elev);

protected:
    void build(QVBoxLayout *column) override;
};

// "Contact Părinți": a parent's phone, e-mail and the notification switch.
class ContacteTab : public ListTab {
    Q_OBJECT
public:
    ContacteTab(AppContext &ctx, MessageBar *bar, QWidget *parent = nullptr);
    QDialog *_editContact(const json::object &elev);

protected:
    void build(QVBoxLayout *column) override;
};

// "Mențiuni": remarks with their end markers and the individual
// specialisation.
class MentiuniTab : public Tab {
    Q_OBJECT
public:
    MentiuniTab(AppContext &ctx, MessageBar *bar, QWidget *parent = nullptr);
    void reload() override { _load(); }
    void _load() { loadTask(); }
    BottomSheet *_showEditDialog(const json::object &elev);
    // Opens the picker; `chosen` gets (id, name) of the row taken, (0, "")
    // for "— fără / ca a clasei —"; it is not called when the sheet closes
    // otherwise.
    BottomSheet *_pickSpecializare(QWidget *parent, std::function<void(qint64, QString)> chosen);

    StatusView *status() const { return m_status; }
    const QList<json::object> &elevi() const { return m_elevi; }
    const QList<json::object> &specializari() const { return m_spec; }

    static inline const QString loadError = QStringLiteral("Nu s-au putut încărca mențiunile. Verificați conexiunea.");

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> saveTask(json::object body, QPointer<QDialog> from);
    void render();

    StatusView *m_status;
    QVBoxLayout *m_column = nullptr;
    QList<json::object> m_elevi;
    QList<json::object> m_spec;
    RequestGeneration m_loads;
};

// "Statistici": finds the class master's class, unit, year and county and
// shows the record-book report fixed to that class.
class StatisticiTab : public QWidget {
    Q_OBJECT
public:
    explicit StatisticiTab(AppContext &ctx, QWidget *parent = nullptr);
    void _load() { loadTask(); }
    bool isLoading() const { return m_loading; }
    // The report's arguments once found.
    struct Tinta {
        std::optional<qint64> idUnitate;
        std::optional<qint64> anScolarId;
        std::optional<qint64> idJudet;
        std::optional<QString> idClasa;
        QString clasaNume;
    };
    const std::optional<Tinta> &tinta() const { return m_tinta; }
    QString message() const { return m_message; }
    // What the two replies give the report (the walk over the classes).
    static Tinta tintaDin(const json::object &diriginte, const QList<ClassRoom> &classes);
    static inline const QString notDiriginte =
        QStringLiteral("Nu sunteți diriginte — statisticile sunt disponibile doar dirigintelui clasei.");

private:
    QCoro::Task<void> loadTask();
    void show(QWidget *w);

    AppContext &m_ctx;
    bool m_loading = true;
    QString m_message;
    std::optional<Tinta> m_tinta;
    QPointer<QWidget> m_content;
    RequestGeneration m_loads;
};

// "Catalog": the catalogue's header and its columns (subject and teacher,
// 1 to 25, 25 being conduct), and the catalogue PDF the secretariat
// generated on the server.
class CatalogTab : public Tab {
    Q_OBJECT
public:
    CatalogTab(AppContext &ctx, MessageBar *bar, QWidget *parent = nullptr);
    void reload() override { _load(); }
    void _load() { loadTask(); }
    QDialog *_showProfesorForm(const std::optional<json::object> &row);
    void _deleteProfesor(const json::object &row);
    QDialog *_showHeaderForm(const std::optional<json::object> &header);
    void _downloadPdf() { pdfTask(); }

    StatusView *status() const { return m_status; }
    const std::optional<json::object> &catalogue() const { return m_catalog; }
    const QString &lastPdf() const { return m_lastPdf; }

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> saveTask(json::object body, int kind, QPointer<QDialog> from);
    QCoro::Task<void> deleteTask(qint64 id);
    QCoro::Task<void> pdfTask();
    void render();
    const json::object *header() const;

    StatusView *m_status;
    QVBoxLayout *m_column = nullptr;
    std::optional<json::object> m_catalog;
    json::object m_lookups;
    QList<json::object> m_cadre;
    QString m_lastPdf;
    RequestGeneration m_loads;
};

} // namespace Diriginte
