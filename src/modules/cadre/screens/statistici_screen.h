#pragma once
// Statistics of one class in one of the teacher's subjects: every student's
// grades, grade count, average and absences as the server counts them,
// filtered by an exact grade count and a comparison with an average. The
// subjects are listed first; choosing one loads its statistics.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"

#include <QColor>
#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class QDialog;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class VelatroAppBar;

class StatisticiClasaScreen : public QWidget {
    Q_OBJECT
public:
    StatisticiClasaScreen(AppContext &ctx, ClassRoom classRoom, QList<Subject> subjects, QWidget *parent = nullptr);

    const ClassRoom classRoom;
    const QList<Subject> subjects;

    // --- the rules of the view, without widgets ---
    struct Filtre {
        std::optional<qint64> nrNote;
        std::optional<double> media;
        QString operatorMedia = QStringLiteral("<=");
    };
    static QList<json::object> filtreaza(const QList<json::object> &elevi, const Filtre &f);
    // The row's average; none when it has none (or it does not read as a number).
    static std::optional<double> mediaOf(const json::object &row);
    static QStringList noteOf(const json::object &row);
    static QColor culoareMedie(double media);
    // 5 -> "5.0", 7.5 -> "7.5".
    static QString shortest(double v);
    // "Note: 2 | Media <= 5.0"
    static QString descriere(const Filtre &f);
    static std::optional<qint64> readNrNote(const QString &typed);
    static std::optional<double> readMedia(const QString &typed);

    // --- the screen's state ---
    const std::optional<Subject> &disciplinaSelectata() const { return _disciplinaSelectata; }
    const std::optional<QList<json::object>> &elevi() const { return _elevi; }
    const QString &disciplina() const { return _disciplina; }
    bool isLoading() const { return _isLoading; }
    const std::optional<QString> &error() const { return _error; }
    const Filtre &filtre() const { return m_filtre; }
    QList<json::object> _eleviFiltrati() const;
    VelatroAppBar *appBar() const { return m_appBar; }

    void _loadStatistici(Subject s) { loadTask(std::move(s)); }
    QDialog *_showFiltreDialog();
    void backToSubjects();

private:
    QCoro::Task<void> loadTask(Subject s);
    void rebuild();
    QWidget *_buildDisciplineList();
    QWidget *_buildStatistici();
    QWidget *_buildElevCard(const json::object &row, int number);

    std::optional<Subject> _disciplinaSelectata;
    std::optional<QList<json::object>> _elevi;
    QString _disciplina;
    bool _isLoading = false;
    std::optional<QString> _error;
    AppContext &m_ctx;
    Filtre m_filtre;

    RequestGeneration m_loads;
    VelatroAppBar *m_appBar;
    QToolButton *m_filterButton;
    QToolButton *m_backButton;
    QVBoxLayout *m_body;
    QWidget *m_current = nullptr;
};
