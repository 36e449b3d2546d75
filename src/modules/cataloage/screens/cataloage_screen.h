#pragma once
// The printed class catalogues of the selected school year: the classes,
// the students of the chosen class, and the catalogue the server renders
// and keeps in two formats (A4, and the A3 "bis"). The screen starts the
// generation, asks the server whether the stored file is up to date, and
// downloads either format to open it. While a generation or a download
// runs a dark layer covers the screen and takes the input.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/cataloage/cataloage_rules.h"
#include "ui/widgets/class_student_panels.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QPushButton;
class QStandardItemModel;
class Spinner;
class WorkLayer;

class CataloageScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString route = QStringLiteral("/cataloage");

    explicit CataloageScreen(AppContext &ctx, QWidget *parent = nullptr);

    bool loadingClase() const { return m_loadingClase; }
    bool loadingElevi() const { return m_loadingElevi; }
    bool checking() const { return m_checking; }
    bool working() const { return m_working; }
    const Cataloage::StareCatalog &stare() const { return m_stare; }
    std::optional<json::object> clasa() const { return m_clasa; }
    int numarClase() const { return int(m_clase.size()); }
    int numarElevi() const { return int(m_elevi.size()); }
    // The temporary folder the downloads are written to (tests).
    void setFolder(const QString &folder) { m_folder = folder; }
    // The path of the last downloaded file.
    QString ultimulFisier() const { return m_ultimulFisier; }

    void _selectClasa(int index);
    QCoro::Task<void> _genereazaTot();
    QCoro::Task<void> _vizualizeazaPdf(std::optional<QString> format = std::nullopt);

private:
    QCoro::Task<void> _loadClase();
    QCoro::Task<void> incarcaElevi(json::object clasa);
    QCoro::Task<void> _checkPdfStatus();
    QCoro::Task<bool> _doGenereaza(std::optional<QString> format);
    bool _showRegenerateDialog();
    void _snack(const QString &text, int level);
    void setWorking(bool on, const QString &text = QString());
    QWidget *buildDreapta();
    void refresh();
    qint64 idAn() const;
    QString numeClasa() const;

    AppContext &m_ctx;
    QList<json::object> m_clase;
    QList<json::object> m_elevi;
    std::optional<json::object> m_clasa;
    bool m_loadingClase = true;
    bool m_loadingElevi = false;
    bool m_checking = false;
    Cataloage::StareCatalog m_stare;
    bool m_working = false;
    QString m_workingText;
    QString m_folder;
    QString m_ultimulFisier;
    // Students and checks answer for the class selected when they started:
    // an answer for a class no longer selected is dropped.
    RequestGeneration m_eleviGen;
    RequestGeneration m_checkGen;

    MessageBar *m_bar = nullptr;
    ClassStudentPanels m_lists;
    QStandardItemModel *m_claseModel = nullptr;
    QStandardItemModel *m_eleviModel = nullptr;
    QWidget *m_card = nullptr;
    QLabel *m_cardNume = nullptr;
    QLabel *m_cardInfo = nullptr;
    QWidget *m_stareRand = nullptr;
    Spinner *m_stareSpinner = nullptr;
    QLabel *m_stareIcon = nullptr;
    QLabel *m_stareText = nullptr;
    QLabel *m_stareData = nullptr;
    QPushButton *m_genereaza = nullptr;
    Spinner *m_genereazaSpinner = nullptr;
    QPushButton *m_vizA4 = nullptr;
    QPushButton *m_vizA3 = nullptr;
    WorkLayer *m_layer = nullptr;
};
