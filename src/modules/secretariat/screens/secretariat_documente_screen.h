#pragma once
// Where the secretariat issues a student's certificate or school situation:
// the classes of the selected school year, the students of the chosen class,
// and the two documents for the chosen student. While a document is being
// made a veil covers the screen and takes the input.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "ui/widgets/class_student_panels.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class WorkLayer;
struct AdeverintaInputs;
struct SituatieInputs;

class SecretariatDocumenteScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString route = QStringLiteral("/secretariat-documente");

    explicit SecretariatDocumenteScreen(AppContext &ctx, QWidget *parent = nullptr);

    // A document's writer: the student's data, where its notices go, the PDF holder.
    using Scriere = std::function<QCoro::Task<QString>(json::object date, std::function<void(const QString &)> mesaj, QString holder)>;

    bool incarcareClase() const { return m_incarcareClase; }
    bool incarcareElevi() const { return m_incarcareElevi; }
    bool generare() const { return m_generare; }
    int elevSelectat() const { return m_elev.value_or(-1); }
    std::optional<json::object> clasaSelectata() const { return m_clasa; }
    int numarElevi() const { return int(m_elevi.size()); }

    // Puts the selected class's full name into the student document data.
    static void _aplicaDenumireClasaCompleta(json::object &data, const std::optional<json::object> &clasa);
    // The student's CNP as a whole number: `cnp_elev`, else `cnp`; 0 when unreadable.
    static qint64 cnpElev(const json::object &elev);

    void _selectClasa(int index);
    void selecteazaElev(int row);
    void _genereazaAdeverinta();
    void _genereazaSituatie();

private:
    QCoro::Task<void> _loadClase();
    QCoro::Task<void> incarcaElevi(json::object clasa);
    // The classes and a class's students: the rows into `lista`, `incarcare`
    // cleared once the answer is in, a refusal shown after `eroare`.
    template<class Call>
    QCoro::Task<void> incarcaLista(bool &incarcare, QList<json::object> &lista, RequestGeneration *gen, Call call, QString eroare);
    // Asks a document's details in its dialog, then writes it.
    template<class Dialog>
    void cereDocument(QString mesaj, QString eroare);
    // Writes a document from the student's data; the veil stays up until it ends.
    QCoro::Task<void> ruleaza(QString mesaj, QString eroare, Scriere scrie);
    void _snack(const QString &text);
    void refresh();
    void refreshClase();
    void refreshElevi();
    void refreshActiuni();
    QWidget *_buildActiuni();
    qint64 idAn() const;

    AppContext &m_ctx;
    QList<json::object> m_clase;
    QList<json::object> m_elevi;
    std::optional<json::object> m_clasa;
    std::optional<int> m_elev; // the selected row: students without a CNP are told apart too
    bool m_incarcareClase = true;
    bool m_incarcareElevi = false;
    bool m_generare = false;
    QString m_mesaj;
    QString m_holder;
    RequestGeneration m_loadsElevi;

    QWidget *m_body = nullptr;
    MessageBar *m_bar = nullptr;
    ClassStudentPanels m_lists;
    QStandardItemModel *m_claseModel = nullptr;
    QStandardItemModel *m_eleviModel = nullptr;
    QStackedWidget *m_selectie = nullptr;
    QLabel *m_selNume = nullptr;
    QLabel *m_selCnp = nullptr;
    QPushButton *m_adeverinta = nullptr;
    QPushButton *m_situatie = nullptr;
    WorkLayer *m_veil = nullptr;
};
